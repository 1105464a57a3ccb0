/*
 * Gathers the database operations behind backup and restore. It connects through an Engine's host
 * and credentials, and makes temporary file names that do not collide. It takes a snapshot with
 * nbackup followed by nrestore, and proves a copy by checking its tables against the schema
 * script, with optional validation. It also checks whether other connections hold a database. Each
 * query runs in its own short transaction that is committed at once.
 */
#include "databasecopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

#include "db/connection.h"
#include "db/error.h"
#include "db/query.h"
#include "db/script.h"
#include "db/services.h"
#include "db/transaction.h"

namespace admin {
namespace {

// probeInUse treats a connection failure with this engine error code as "in use" rather than
// "unreachable".
constexpr long kOpenedByAnotherEngine = 335544344;

// The result is the first column of the first row, read as an integer.
qint64 countOf(db::Connection& connection, const QString& sql) {
    db::Transaction transaction(connection);
    db::Query query(transaction);
    query.setSql(sql);
    query.open();
    const qint64 value = query.field(0).asInteger();
    query.close();
    transaction.commit();
    return value;
}

QSet<QString> tablesOf(db::Connection& connection) {
    db::Transaction transaction(connection);
    db::Query query(transaction);
    query.setSql(
        QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE "
                       "COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    QSet<QString> names;
    for (query.open(); !query.eof(); query.next()) names.insert(query.field(0).asText());
    query.close();
    transaction.commit();
    return names;
}

}  // namespace

QString Engine::connectionString(const QString& file) const {
    // For example, host "srv" and file "C:\D.FDB" give "srv:C:\D.FDB". An empty host leaves the
    // path as is.
    return host.isEmpty() ? file : host + QLatin1Char(':') + file;
}

std::unique_ptr<db::Connection> Engine::connect(const QString& file) const {
    auto connection = std::make_unique<db::Connection>();
    connection->setDatabaseName(connectionString(file));
    connection->setUser(user);
    connection->setPassword(password);
    connection->open();
    return connection;
}

QStringList programTables() {
    static const QRegularExpression createTable(QStringLiteral("CREATE\\s+TABLE\\s+(\\w+)"),
                                                QRegularExpression::CaseInsensitiveOption);
    QStringList names;
    auto it = createTable.globalMatch(db::schemaScript());
    while (it.hasNext()) names.append(it.next().captured(1).toUpper());
    return names;
}

QString freshName(const QString& folder, const QString& stem) {
    for (;;) {
        // A random 32-bit number is formatted as 8 hex digits padded with zeros, for example
        // "DADOS.snapshot.0000abcd.tmp". The loop retries until the name is unused.
        const QString name = QDir(folder).filePath(
            stem + QStringLiteral(".%1.tmp").arg(QRandomGenerator::global()->generate(), 8, 16,
                                                 QLatin1Char('0')));
        if (!QFileInfo::exists(name)) return name;
    }
}

void endStaleBackupLock(const Engine& engine, const QString& file) {
    auto connection = engine.connect(file);
    // Only when the backup state reads 1 is END BACKUP run, in its own transaction.
    if (countOf(*connection, QStringLiteral("SELECT MON$BACKUP_STATE FROM MON$DATABASE")) == 1) {
        db::Transaction transaction(*connection);
        db::Query query(transaction);
        query.setSql(QStringLiteral("ALTER DATABASE END BACKUP"));
        query.exec();
        transaction.commit();
    }
    connection->close();
}

void takeSnapshot(const Engine& engine, const QString& file, const QString& snapshot) {
    const db::Services services(engine.host, engine.user, engine.password);
    const QString level0 =
        freshName(QFileInfo(snapshot).absolutePath(), QStringLiteral("DADOS.nbk"));
    try {
        // nbackup writes a level-0 file, and nrestore turns it into the snapshot. On any failure
        // both files are removed; on success only the level-0 file is.
        services.nbackup(file, level0);
        services.nrestore(level0, snapshot);
    } catch (...) {
        QFile::remove(level0);
        QFile::remove(snapshot);
        throw;
    }
    QFile::remove(level0);
}

CopyCheck proveDatabase(const Engine& engine, const QString& file, bool validate) {
    CopyCheck check;
    try {
        auto connection = engine.connect(file);
        const QSet<QString> present = tablesOf(*connection);
        connection->close();
        // The first schema table that is missing is reported, and the check stops there.
        for (const QString& table : programTables()) {
            if (!present.contains(table)) {
                check.fault = CopyCheck::NotProgram;
                check.detail = table;
                return check;
            }
        }
    } catch (const db::Error& e) {
        check.fault = CopyCheck::DoesNotOpen;
        check.detail = e.message();
        return check;
    }
    if (!validate) return check;
    try {
        const QString report =
            db::Services(engine.host, engine.user, engine.password).validate(file);
        // A non-empty validation report, or a validation error, marks the copy as damaged.
        if (!report.isEmpty()) {
            check.fault = CopyCheck::Damaged;
            check.detail = report;
        }
    } catch (const db::Error& e) {
        check.fault = CopyCheck::Damaged;
        check.detail = e.message();
    }
    return check;
}

UseProbe probeInUse(const Engine& engine, const QString& file) {
    UseProbe probe;
    try {
        probe.hold = engine.connect(file);
        // The count leaves out this connection and system attachments.
        const qint64 others =
            countOf(*probe.hold, QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS "
                                                "WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
                                                "AND MON$SYSTEM_FLAG = 0"));
        if (others > 0) {
            // The connection is dropped when others are attached. Otherwise it stays open in
            // `hold` for the caller.
            probe.hold.reset();
            probe.state = UseProbe::InUse;
        }
    } catch (const db::Error& e) {
        probe.hold.reset();
        probe.state =
            e.errorCode() == kOpenedByAnotherEngine ? UseProbe::InUse : UseProbe::Unreachable;
        probe.detail = e.message();
    }
    return probe;
}

}  // namespace admin
