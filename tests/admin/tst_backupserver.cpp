/*
 * Exercises backup and restore against a database reached through the local Firebird server, with
 * a second server connection acting as another station. The backup test commits a new patient from
 * each progress report, then checks that the live database holds all of them while the extracted
 * copy holds only an unbroken leading run, so the copy reflects one moment. The restore test
 * expects a refusal while another station is attached, with the caller's own connection closed and
 * reopened once, and then a success after that station disconnects. init runs REQUIRE_SERVER and
 * then builds a fresh database and destination folder for each test.
 */
#include <QDir>
#include <QtTest>

#include "admin/archive.h"
#include "admin/backupjob.h"
#include "admin/backuptexts.h"
#include "admin/databaselocation.h"
#include "admin/restorejob.h"
#include "archivefixtures.h"
#include "db/connection.h"
#include "db/query.h"
#include "db/transaction.h"
#include "testdb.h"

using namespace admin;
using namespace testsupport;

namespace {

// Fixed moment returned by the clock lambda of every BackupRequest, so each run produces the same
// archive.
const QDateTime kWhen(QDate(2025, 12, 11), QTime(14, 30, 15));

// Each call commits its own transaction, so the new row is visible to the other connections as
// soon as the call returns.
void addPatient(db::Connection& c, int code) {
    db::Transaction t(c);
    db::Query q(t);
    q.setSql(
        QStringLiteral("INSERT INTO PACIENTES (PAC_COD__, PAC_INC__, PAC_NOM__, PAC_SEX__, "
                       "PAC_COR__, PAC_NAS__) VALUES (:C, CAST('TODAY' AS DATE), :N, 'F', "
                       "'BRANCO', '03/15/2015')"));
    q.param("C").setInteger(code);
    q.param("N").setText(QStringLiteral("PACIENTE %1").arg(code));
    q.exec();
    t.commit();
}

// Reads the codes in ascending order, so the result compares directly with a list built as 1..n.
QList<qint64> patientCodes(db::Connection& c) {
    db::Transaction t(c);
    db::Query q(t);
    q.setSql(QStringLiteral("SELECT PAC_COD__ FROM PACIENTES ORDER BY PAC_COD__"));
    QList<qint64> codes;
    for (q.open(); !q.eof(); q.next()) codes << q.field(0).asInteger();
    q.close();
    t.commit();
    return codes;
}

}  // namespace

// Backup and restore of a database that stations reach through the Firebird
// server on this computer.
class TestBackupServer : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void backupWhileAnotherStationCommits();
    void restoreRefusedWhileAStationIsConnected();

private:
    // Connects through the server path, as a station would, rather than the plain file path; the
    // caller owns the result.
    std::unique_ptr<db::Connection> serverConnection() const;
    Engine engine() const;

    std::unique_ptr<TestDatabase> database_;
    std::unique_ptr<QTemporaryDir> destination_;
};

void TestBackupServer::init() {
    REQUIRE_SERVER();
    database_ = std::make_unique<TestDatabase>();
    destination_ = std::make_unique<QTemporaryDir>();
}

void TestBackupServer::cleanup() {
    database_.reset();
    destination_.reset();
}

std::unique_ptr<db::Connection> TestBackupServer::serverConnection() const {
    auto c = std::make_unique<db::Connection>();
    c->setDatabaseName(database_->serverPath());
    c->setUser(testUser());
    c->setPassword(testPassword());
    c->open();
    return c;
}

// The host comes from locateDatabase on the server path and test folder, and is paired with the
// test credentials.
Engine TestBackupServer::engine() const {
    const DatabaseLocation location =
        locateDatabase(database_->serverPath(), database_->folder(), QString());
    return Engine{location.host, testUser(), testPassword()};
}

void TestBackupServer::backupWhileAnotherStationCommits() {
    auto station = serverConnection();
    int committed = 0;
    addPatient(*station, ++committed);
    const BackupRequest request{
        database_->path(), engine(), destination_->path(), {}, [] { return kWhen; }};
    // Every progress report commits one more patient while the copy is being taken; committed > 2
    // means at least two reports came after the first insert.
    const QString archive = runBackup(request, [&](double) { addPatient(*station, ++committed); });
    QVERIFY(committed > 2);
    QList<qint64> all;
    for (int code = 1; code <= committed; ++code) all << code;
    QCOMPARE(patientCodes(*station), all);

    const QString copy = destination_->path() + "/DADOS.FDB";
    // The database inside the archive is extracted, then proved with an empty host, that is, as a
    // local file.
    extractEntry(archive, {}, copy, {});
    const CopyCheck check = proveDatabase(Engine{{}, testUser(), testPassword()}, copy, true);
    QCOMPARE(int(check.fault), int(CopyCheck::None));
    db::Connection saved;
    saved.setDatabaseName(copy);
    saved.setUser(testUser());
    saved.setPassword(testPassword());
    saved.open();
    // The copy must hold 1..k for some k below committed: with committed 5 and k 2 the copy is {1,
    // 2}, never a gap such as {1, 3}.
    const QList<qint64> prefix = patientCodes(saved);
    QVERIFY(!prefix.isEmpty());
    QVERIFY(prefix.size() < committed);
    QCOMPARE(prefix, all.mid(0, prefix.size()));
}

void TestBackupServer::restoreRefusedWhileAStationIsConnected() {
    auto own = serverConnection();
    addPatient(*own, 1);
    const QString archive = runBackup(
        {database_->path(), engine(), destination_->path(), {}, [] { return kWhen; }}, {});
    // Opened after the backup and kept open, so the first restore finds another station attached.
    auto station = serverConnection();
    int reopened = 0;
    QString text;
    try {
        // The callbacks close the caller's own connection before the restore and reopen it after;
        // reopened counts the reopen calls.
        runRestore({database_->path(), engine(), archive, {}},
                   {[&] { own->forceClose(); }, [&] { ++reopened, own->open(); }}, {});
    } catch (const OperationFailed& e) {
        text = e.text();
    }
    // A refusal must report kEmUso, still reopen the own connection exactly once, and leave only
    // the database file in the folder.
    QCOMPARE(text, texts::kEmUso);
    QCOMPARE(reopened, 1);
    QVERIFY(own->isOpen());
    QCOMPARE(QDir(database_->folder()).entryList(QDir::Files), QStringList{"DADOS.FDB"});
    // Both connections still use the untouched database: the row added by station is read through
    // own.
    addPatient(*station, 2);
    QCOMPARE(patientCodes(*own), (QList<qint64>{1, 2}));

    // With the other station gone the restore succeeds and brings back the backed-up state, which
    // held only patient 1.
    station.reset();
    runRestore({database_->path(), engine(), archive, {}},
               {[&] { own->forceClose(); }, [&] { own->open(); }}, {});
    QCOMPARE(patientCodes(*own), QList<qint64>{1});
}

QTEST_GUILESS_MAIN(TestBackupServer)
#include "tst_backupserver.moc"
