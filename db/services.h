#pragma once

#include <QString>

namespace db {

// The Firebird services API for one engine: the embedded engine of this process
// (an empty host) or the server named by `host` ("127.0.0.1", "server/3051").
// Every call attaches, runs one service to its end and detaches. Failures throw
// db::Error with the engine's own text.
class Services {
public:
    Services(const QString& host, const QString& user, const QString& password);

    // Copies `database` into `backupFile` with nbackup level 0 (online: other
    // attachments keep working).
    void nbackup(const QString& database, const QString& backupFile) const;
    // Rebuilds an ordinary database `database` (which must not exist) from the
    // level-0 file `backupFile`.
    void nrestore(const QString& backupFile, const QString& database) const;
    // Full validation of `database` (which nobody else may have open); returns the
    // engine's report, empty when it found nothing wrong.
    QString validate(const QString& database) const;

private:
    QString run(const QByteArray& request) const;

    QString host_;
    QString user_;
    QString password_;
};

}  // namespace db
