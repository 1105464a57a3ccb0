#pragma once

#include <QDialog>
#include <QSet>
#include <QTextBrowser>
#include <QUrl>

namespace admin {
class NewsLoader;
}

// A light viewer of the news page: HTML and pictures only, nothing from the page
// runs. Pictures are fetched as the page asks for them.
class NewsViewer : public QTextBrowser {
    Q_OBJECT
public:
    explicit NewsViewer(admin::NewsLoader& loader, QWidget* parent = nullptr);

    // Shows `html` with its pictures relative to `base`.
    void showPage(const QString& html, const QUrl& base);

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    admin::NewsLoader& loader_;
    QSet<QUrl> requested_;
};

// "Novidades do Calyndra": the maker's news page inside the program; links open
// in the user's browser.
class TfrmNews : public QDialog {
    Q_OBJECT
public:
    // `address` is the news page's address as stored (checked here); `timeout` in
    // milliseconds.
    explicit TfrmNews(const QString& address, QWidget* parent = nullptr, int timeout = 10000);

    void btnSairClick();
    NewsViewer* viewer() const { return WebBrowser1_; }

private:
    void FormCreate(const QString& address);
    void showText(const QString& text);
    void WebBrowser1AnchorClicked(const QUrl& link);

    admin::NewsLoader* loader_;
    NewsViewer* WebBrowser1_ = nullptr;
};
