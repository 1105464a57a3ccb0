#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;
class QWidget;

// One program per user session. The first program takes a lock file beside the
// settings and listens on a local socket named after that folder; a later start
// finds the lock taken, asks the first program to bring its window forward and
// ends without touching the settings or the database.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // `settingsFolder`: the folder of the settings file (the session's own).
    explicit SingleInstance(const QString& settingsFolder, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this is the first program of the session (it now listens for later
    // starts). False when another program holds the session: that program has
    // been asked to come forward (`answered` tells whether it confirmed).
    bool claim(bool* answered = nullptr);

    // The folder of this user's settings file.
    static QString settingsFolder();

signals:
    // A later start asked this program to bring its window forward.
    void activationRequested();

private:
    void serveRequest();
    bool askFirstProgram() const;

    QString serverName_;
    QLockFile lock_;
    std::unique_ptr<QLocalServer> server_;
};

// Brings the program's window forward: the open modal window when there is one,
// else `mainWindow` (restored when minimised).
void bringToFront(QWidget* mainWindow);
