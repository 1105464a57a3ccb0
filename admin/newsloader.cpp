/*
 * Runs GET requests for the news window and turns each reply into exactly one Result. fetchPage
 * and fetchResource both go through fetch, which starts the request with a single-shot timer.
 * resultOf classifies the finished reply. A shared flag lets the timer's lambda tell resultOf that
 * an abort came from the timeout, so the reason reads "tempo esgotado" rather than a generic
 * failure.
 */
#include "newsloader.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <memory>

namespace admin {

QString newsFailure(const QString& reason) {
    return QStringLiteral("Não foi possível carregar as novidades (") + reason +
           QStringLiteral("). Verifique a conexão com a internet.");
}

namespace {

// The common connection errors get short phrases. Any other error gets a generic prefix plus Qt's
// own error text.
QString networkReason(QNetworkReply::NetworkError error, const QString& text) {
    switch (error) {
        case QNetworkReply::ConnectionRefusedError:
            return QStringLiteral("conexão recusada");
        case QNetworkReply::HostNotFoundError:
            return QStringLiteral("servidor não encontrado");
        case QNetworkReply::RemoteHostClosedError:
            return QStringLiteral("conexão encerrada pelo servidor");
        case QNetworkReply::TimeoutError:
            return QStringLiteral("tempo esgotado");
        case QNetworkReply::SslHandshakeFailedError:
            return QStringLiteral("falha na conexão segura");
        default:
            return QStringLiteral("falha de rede: ") + text;
    }
}

}  // namespace

NewsLoader::NewsLoader(QObject* parent)
    : QObject(parent), network_(new QNetworkAccessManager(this)) {}

void NewsLoader::fetchPage(const QUrl& url, Callback done) {
    fetch(url, true, std::move(done));
}

void NewsLoader::fetchResource(const QUrl& url, Callback done) {
    fetch(url, false, std::move(done));
}

void NewsLoader::fetch(const QUrl& url, bool page, Callback done) {
    QNetworkRequest request(url);
    // NoLessSafeRedirectPolicy follows redirects except those from HTTPS down to HTTP.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = network_->get(request);
    // The flag is held by a shared_ptr because both lambdas capture it and outlive this call.
    auto timedOut = std::make_shared<bool>(false);
    // Parented to the reply, the timer is destroyed along with it.
    auto* timer = new QTimer(reply);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, reply, [reply, timedOut] {
        *timedOut = true;
        reply->abort();
    });
    // timeout_ is read when the fetch starts, so setTimeout only affects later fetches.
    timer->start(timeout_);
    connect(reply, &QNetworkReply::finished, this, [reply, page, timedOut, done] {
        // deleteLater, not delete, because this runs inside the reply's own finished signal.
        reply->deleteLater();
        done(resultOf(reply, page, *timedOut));
    });
}

// The order of checks matters. Timeout comes first, and an HTTP status of 400 or more comes before
// the generic error, so a 404 reads "erro HTTP 404". The status is 0 when no HTTP answer arrived.
NewsLoader::Result NewsLoader::resultOf(QNetworkReply* reply, bool page, bool timedOut) {
    Result result;
    result.url = reply->url();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (timedOut) {
        result.reason = QStringLiteral("tempo esgotado");
    } else if (status >= 400) {
        result.reason = QStringLiteral("erro HTTP %1").arg(status);
    } else if (reply->error() != QNetworkReply::NoError) {
        result.reason = networkReason(reply->error(), reply->errorString());
    } else if (page && !reply->header(QNetworkRequest::ContentTypeHeader)
                            .toString()
                            .contains(QLatin1String("text/html"), Qt::CaseInsensitive)) {
        // The check uses contains, so "text/html; charset=utf-8" passes. fetchResource skips this
        // check.
        result.reason = QStringLiteral("a página recebida não é HTML");
    } else {
        result.ok = true;
        result.body = reply->readAll();
    }
    return result;
}

}  // namespace admin
