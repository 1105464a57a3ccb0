/*
 * Keeps the current URL opener behind a pointer that starts at a fallback which logs and opens
 * nothing. openAddress() tells the user when opening failed, and webAddress() lets through only
 * http or https addresses with a host.
 */
#include "opener.h"

#include <QDebug>

#include "common/messages.h"

namespace {

// Used before the program or a test installs an opener: nothing is started.
class NoOpener final : public UrlOpener {
public:
    bool open(const QUrl& url) override {
        qWarning().noquote() << "address not opened:" << url.toDisplayString();
        return false;
    }
};

NoOpener fallback;
UrlOpener* current = &fallback;

}  // namespace

UrlOpener& urlOpener() {
    return *current;
}

void setUrlOpener(UrlOpener* opener) {
    current = opener ? opener : &fallback;
}

bool openAddress(const QUrl& url) {
    if (urlOpener().open(url)) return true;
    // A local file is named by its path in the message rather than as a file URL.
    const QString address = url.isLocalFile() ? url.toLocalFile() : url.toDisplayString();
    messages().information(QStringLiteral("Não foi possível abrir ") + address +
                           QStringLiteral(": nenhum navegador foi encontrado neste computador."));
    return false;
}

QUrl webAddress(const QString& text) {
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    const bool web = scheme == QLatin1String("http") || scheme == QLatin1String("https");
    if (!url.isValid() || !web || url.host().isEmpty()) return {};
    return url;
}

bool openWebAddress(const QString& text) {
    const QUrl url = webAddress(text);
    if (!url.isValid()) {
        messages().information(QStringLiteral("O endereço ") + text +
                               QStringLiteral(" não é válido."));
        return false;
    }
    return openAddress(url);
}
