#pragma once

#include <QByteArray>
#include <QObject>
#include <QUrl>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

namespace admin {

// The texts of the news window.
inline const QString kCarregandoNovidades = QStringLiteral("Carregando as novidades…");
// What the viewer says when the page could not be loaded, with the reason.
QString newsFailure(const QString& reason);

// Fetches the news page and the pictures it shows: a GET that follows redirects
// and gives up after a timeout. Each fetch answers exactly once, through its
// callback: the body and the final address, or a reason in Portuguese.
class NewsLoader : public QObject {
    Q_OBJECT
public:
    struct Result {
        bool ok = false;
        QByteArray body;
        QUrl url;        // after redirects
        QString reason;  // why it failed
    };
    using Callback = std::function<void(const Result&)>;

    explicit NewsLoader(QObject* parent = nullptr);

    void setTimeout(int milliseconds) { timeout_ = milliseconds; }
    // The page: only an HTML answer counts.
    void fetchPage(const QUrl& url, Callback done);
    // A picture of the page: any answer with a body.
    void fetchResource(const QUrl& url, Callback done);

private:
    void fetch(const QUrl& url, bool page, Callback done);
    static Result resultOf(QNetworkReply* reply, bool page, bool timedOut);

    QNetworkAccessManager* network_;
    int timeout_ = 10000;
};

}  // namespace admin
