#pragma once

#include <QString>
#include <QStringList>
#include <memory>

namespace db {
class Connection;
}

namespace admin {

// The engine that reaches the database: embedded (empty host) or a server on
// this computer, with the program's credentials.
struct Engine {
    QString host;
    QString user;
    QString password;
    QString connectionString(const QString& file) const;
    std::unique_ptr<db::Connection> connect(const QString& file) const;
};

// Names of the tables the program's schema creates.
QStringList programTables();

// A new, unused file name in `folder` starting with `stem`. Nothing is created.
QString freshName(const QString& folder, const QString& stem);

// Ends a backup lock left by an interrupted copy (backup state "stalled"), so
// that a new copy can start.
void endStaleBackupLock(const Engine& engine, const QString& file);

// A consistent copy of `file` taken while others keep working: a level-0 nbackup
// restored into `snapshot` (a new file beside `file`). The intermediate file is
// removed whatever happens.
void takeSnapshot(const Engine& engine, const QString& file, const QString& snapshot);

// What is wrong with a database file the program is asked to trust.
struct CopyCheck {
    enum Fault { None, DoesNotOpen, Damaged, NotProgram } fault = None;
    QString detail;  // the engine's text, when it gave one
};

// Attaches `file`, checks it holds every table of the program and, when
// `validate` is set, runs the engine's full validation over it.
CopyCheck proveDatabase(const Engine& engine, const QString& file, bool validate);

// The outcome of asking whether anyone else has `file` open.
struct UseProbe {
    enum State { Free, InUse, Unreachable } state = Free;
    QString detail;
    // While free: an attachment that keeps the file from other processes.
    std::unique_ptr<db::Connection> hold;
};

// Another process attaching the file makes our attach fail (error 335544344);
// another connection through the same server shows in the attachments table.
UseProbe probeInUse(const Engine& engine, const QString& file);

}  // namespace admin
