/*
 * Shows a remote news page in a text browser that runs nothing from the page. TfrmNews checks the
 * address, shows a loading text and asks NewsLoader for the page. On the answer it shows either
 * the failure text or the HTML, with the final URL as base. The viewer then meets each picture in
 * loadResource, starts one fetch per web URL and inserts the image when it arrives. Its own link
 * opening is off, so every click reaches the anchor handler.
 */
#include "frmnews.h"

#include <QHBoxLayout>
#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "admin/newsloader.h"
#include "common/dialogs.h"
#include "common/helpkey.h"
#include "common/opener.h"

NewsViewer::NewsViewer(admin::NewsLoader& loader, QWidget* parent)
    : QTextBrowser(parent), loader_(loader) {
    setOpenLinks(false);
    setOpenExternalLinks(false);
}

void NewsViewer::showPage(const QString& html, const QUrl& base) {
    requested_.clear();
    document()->setBaseUrl(base);
    setHtml(html);
}

// Only pictures of the page over the web; each is asked for once and shown when
// it arrives.
QVariant NewsViewer::loadResource(int type, const QUrl& name) {
    // Relative picture names are resolved against the base that showPage set.
    const QUrl url = document()->baseUrl().resolved(name);
    const QString scheme = url.scheme();
    if (type != QTextDocument::ImageResource ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    // An empty QVariant is returned while the picture loads. The set stops a second fetch when the
    // document asks again for the same URL; showPage clears it for each new page.
    if (requested_.contains(url)) return {};
    requested_.insert(url);
    loader_.fetchResource(url, [this, url, name](const admin::NewsLoader::Result& result) {
        if (!result.ok) return;
        QImage image;
        if (!image.loadFromData(result.body)) return;
        // Stored under both the name as written and the resolved URL, so either lookup finds it.
        // Marking the whole document dirty makes the layout redraw with the picture.
        document()->addResource(QTextDocument::ImageResource, name, image);
        document()->addResource(QTextDocument::ImageResource, url, image);
        document()->markContentsDirty(0, document()->characterCount());
    });
    return {};
}

TfrmNews::TfrmNews(const QString& address, QWidget* parent, int timeout)
    : QDialog(parent, kFixedDialogFlags), loader_(new admin::NewsLoader(this)) {
    loader_->setTimeout(timeout);
    setObjectName(QStringLiteral("frmNews"));
    setWindowTitle(QStringLiteral("Novidades do Calyndra"));
    setFixedSize(750, 500);
    auto* column = new QVBoxLayout(this);
    WebBrowser1_ = new NewsViewer(*loader_);
    WebBrowser1_->setObjectName(QStringLiteral("WebBrowser1"));
    connect(WebBrowser1_, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& link) { WebBrowser1AnchorClicked(link); });
    column->addWidget(WebBrowser1_, 1);
    auto* btnSair = new QPushButton(QStringLiteral("Voltar ao Menu Principal"));
    btnSair->setObjectName(QStringLiteral("btnSair"));
    connect(btnSair, &QPushButton::clicked, this, [this] { btnSairClick(); });
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(btnSair);
    column->addLayout(row);
    installHelpKey(this, QStringLiteral("TfrmNews"));
    FormCreate(address);
}

void TfrmNews::btnSairClick() {
    accept();
}

void TfrmNews::FormCreate(const QString& address) {
    // An invalid result is reported in the text area with the address as typed, and nothing is
    // fetched.
    const QUrl url = webAddress(address);
    if (!url.isValid()) {
        showText(QStringLiteral("O endereço ") + address + QStringLiteral(" não é válido."));
        return;
    }
    showText(admin::kCarregandoNovidades);
    loader_->fetchPage(url, [this](const admin::NewsLoader::Result& result) {
        if (!result.ok) {
            showText(admin::newsFailure(result.reason));
            return;
        }
        WebBrowser1_->showPage(QString::fromUtf8(result.body), result.url);
    });
}

void TfrmNews::showText(const QString& text) {
    // The base is cleared so the message is not tied to the previous page.
    WebBrowser1_->document()->setBaseUrl({});
    WebBrowser1_->setPlainText(text);
}

// Links of the page open in the user's browser, web addresses only (a page from
// outside never gets a file or a program opened); a link within the page scrolls.
void TfrmNews::WebBrowser1AnchorClicked(const QUrl& link) {
    const QUrl target = WebBrowser1_->document()->baseUrl().resolved(link);
    if (link.isRelative() && link.path().isEmpty() && !link.fragment().isEmpty()) {
        WebBrowser1_->scrollToAnchor(link.fragment());
        return;
    }
    openWebAddress(target.toString());
}
