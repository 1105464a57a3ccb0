#include "singleinstance.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSettings>
#include <QThread>
#include <QWidget>

namespace {

const QByteArray kRequest = "raise\n";
const QByteArray kAnswer = "ok\n";

// Socket names are global to the computer: the settings folder (one per user and
// session) tells the sessions apart.
QString serverNameFor(const QString& folder) {
    const QByteArray hash =
        QCryptographicHash::hash(QDir(folder).absolutePath().toUtf8(), QCryptographicHash::Sha1);
    return QStringLiteral("calyndra20-") + QString::fromLatin1(hash.toHex().left(16));
}

}  // namespace

SingleInstance::SingleInstance(const QString& settingsFolder, QObject* parent)
    : QObject(parent),
      serverName_(serverNameFor(settingsFolder)),
      lock_(QDir(settingsFolder).filePath(QStringLiteral("Calyndra20.lock"))) {
    QDir().mkpath(settingsFolder);
    lock_.setStaleLockTime(0);  // a lock is stale only when its program is gone
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::settingsFolder() {
    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope,
                             QStringLiteral("Calyndra"), QStringLiteral("Calyndra20"));
    return QFileInfo(settings.fileName()).absolutePath();
}

bool SingleInstance::claim(bool* answered) {
    if (!lock_.tryLock(0)) {
        const bool ok = askFirstProgram();
        if (answered) *answered = ok;
        return false;
    }
    // The lock is ours: a socket left by a program that ended abnormally is stale.
    QLocalServer::removeServer(serverName_);
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    server_->listen(serverName_);
    connect(server_.get(), &QLocalServer::newConnection, this, &SingleInstance::serveRequest);
    return true;
}

void SingleInstance::serveRequest() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) return;
            if (socket->readLine() != kRequest) return;
            emit activationRequested();
            socket->write(kAnswer);
            socket->flush();
        });
    }
}

// The first program may still be starting (between its lock and its socket):
// a few tries over some seconds.
bool SingleInstance::askFirstProgram() const {
    QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(serverName_);
        if (socket.waitForConnected(1000)) {
            socket.write(kRequest);
            socket.waitForBytesWritten(2000);
            while (!socket.canReadLine() &&
                   socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
                ;
            return socket.canReadLine() && socket.readLine() == kAnswer;
        }
        QThread::msleep(200);
    }
    return false;
}

void bringToFront(QWidget* mainWindow) {
    QWidget* window = QApplication::activeModalWidget();
    if (!window) window = mainWindow;
    if (window->isMinimized()) window->showNormal();
    window->raise();
    window->activateWindow();
}
