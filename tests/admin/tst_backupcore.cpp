/*
 * Tests the backup and restore core. runBackup writes a ZIP archive named from an injected clock,
 * and runRestore replaces the live database file from an archive, calling hooks that close and
 * reopen the test's connection. init gives each test a fresh database, an open connection and an
 * empty temporary destination, and cleanup tears them down. Failing restores go through
 * restoreFailure, which requires the live file's bytes and its folder listing to stay unchanged
 * and the connection to stay open. Archives are also inspected directly with libzip and an
 * external unzip.
 */
#include <zip.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

#include "admin/archive.h"
#include "admin/backupjob.h"
#include "admin/backuptexts.h"
#include "admin/databasecopy.h"
#include "admin/databaselocation.h"
#include "admin/paralleldeflate.h"
#include "admin/restorejob.h"
#include "archivefixtures.h"
#include "db/connection.h"
#include "db/query.h"
#include "db/transaction.h"
#include "testdb.h"

using namespace admin;
using namespace testsupport;

namespace {

// Every backup takes its time from this fixed value, so archive names are predictable.
const QDateTime kWhen(QDate(2025, 12, 11), QTime(14, 30, 15));

void exec(db::Connection& c, const QString& sql) {
    db::Transaction t(c);
    db::Query q(t);
    q.setSql(sql);
    q.exec();
    t.commit();
}

// The name is inserted into the SQL text as is; the birth date literal is written month first.
void addPatient(db::Connection& c, int code, const QString& name) {
    exec(c, QStringLiteral("INSERT INTO PACIENTES (PAC_COD__, PAC_INC__, PAC_NOM__, PAC_SEX__, "
                           "PAC_COR__, PAC_NAS__) VALUES (%1, CAST('TODAY' AS DATE), '%2', 'F', "
                           "'BRANCO', '03/15/2015')")
                .arg(code)
                .arg(name));
}

// Names come in code order, so comparisons with expected lists are stable.
QStringList patientNames(db::Connection& c) {
    db::Transaction t(c);
    db::Query q(t);
    q.setSql(QStringLiteral("SELECT PAC_NOM__ FROM PACIENTES ORDER BY PAC_COD__"));
    QStringList names;
    for (q.open(); !q.eof(); q.next()) names << q.field(0).asText();
    q.close();
    t.commit();
    return names;
}

// Fills PACIENTES with `hundreds` × 100 patients in one statement, so that the file spans
// many of the archive writer's blocks.
void addManyPatients(db::Connection& c, int hundreds) {
    // D counts from 0 to max(hundreds, 100) − 1. Joining A below hundreds with B below 100 gives
    // hundreds × 100 rows with codes A × 100 + B + 1. For 400, D runs to 399, giving 40000 rows
    // with codes 1 to 40000. For 3, D still runs to 99, so B takes all 100 values. The MOD
    // expressions vary sex, birth date and address from row to row.
    exec(c, QStringLiteral(
                "INSERT INTO PACIENTES (PAC_COD__, PAC_INC__, PAC_NOM__, PAC_SEX__, "
                "PAC_COR__, PAC_NAS__, PAC_END__) "
                "WITH RECURSIVE D AS (SELECT 0 AS N FROM RDB$DATABASE UNION ALL "
                "SELECT N + 1 FROM D WHERE N < %2) "
                "SELECT A.N * 100 + B.N + 1, CURRENT_DATE, 'PACIENTE ' || (A.N * 100 + B.N), "
                "IIF(MOD(B.N, 2) = 0, 'F', 'M'), 'BRANCO', "
                "DATEADD(-MOD(A.N * 37 + B.N, 5000) DAY TO CURRENT_DATE), "
                "'RUA ' || MOD((A.N * 100 + B.N) * 7919, 100000) "
                "FROM D A JOIN D B ON A.N < %1 AND B.N < 100")
                .arg(hundreds)
                .arg(qMax(hundreds, 100) - 1));
}

QStringList filesIn(const QString& folder) {
    // Hidden files count too, sorted by name, so any leftover file beside the database shows in
    // comparisons.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

}  // namespace

class TestBackupCore : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void archiveNameComesFromTheClock_data();
    void archiveNameComesFromTheClock();
    void databaseLocation_data();
    void databaseLocation();
    void programTablesComeFromTheSchema();
    void roundTripRestoresTheSavedFile();
    void encryptedRoundTrip();
    void largeDatabaseRoundTripsByteForByte_data();
    void largeDatabaseRoundTripsByteForByte();
    void wrongOrMissingPasswordLeavesTheDatabase_data();
    void wrongOrMissingPasswordLeavesTheDatabase();
    void badArchivesLeaveTheDatabase_data();
    void badArchivesLeaveTheDatabase();
    void otherEntriesAreNeverWritten();
    void removedDestinationIsRefused();
    void existingArchiveIsNeverOverwritten();
    void inUseByAnotherProcessIsRefused();

private:
    Engine engine() const;
    QString backup(const QString& password = {});
    RestoreHooks hooks();
    QString restoreFailure(const QString& archive, const QString& password = {});

    std::unique_ptr<TestDatabase> database_;
    std::unique_ptr<db::Connection> connection_;
    std::unique_ptr<QTemporaryDir> destination_;
    int closes_ = 0;
};

// Each test starts with a new database, an open connection to it, an empty destination folder and
// the close counter at zero.
void TestBackupCore::init() {
    database_ = std::make_unique<TestDatabase>();
    connection_ = database_->connection();
    connection_->open();
    destination_ = std::make_unique<QTemporaryDir>();
    closes_ = 0;
}

void TestBackupCore::cleanup() {
    // The connection is dropped before the database it is attached to.
    connection_.reset();
    database_.reset();
    destination_.reset();
}

Engine TestBackupCore::engine() const {
    return Engine{QString(), testUser(), testPassword()};
}

QString TestBackupCore::backup(const QString& password) {
    BackupRequest request{database_->path(), engine(), destination_->path(), password,
                          [] { return kWhen; }};
    // No progress callback is passed.
    return runBackup(request, {});
}

RestoreHooks TestBackupCore::hooks() {
    // The restore runs the first hook when it needs the live file closed, and the hook counts
    // those calls; the second hook reopens the connection afterwards.
    return RestoreHooks{[this] {
                            ++closes_;
                            connection_->forceClose();
                        },
                        [this] { connection_->open(); }};
}

// Runs a restore that must fail; checks that the live file is byte-identical and
// that nothing was left beside it. The connection stays attached throughout (an
// attach or a detach alone writes to the file). Returns the failure's text.
QString TestBackupCore::restoreFailure(const QString& archive, const QString& password) {
    const QByteArray before = hashOf(database_->path());
    const QStringList files = filesIn(database_->folder());
    QString text;
    try {
        // Only OperationFailed is caught; if the restore succeeds, the returned text stays empty.
        runRestore({database_->path(), engine(), archive, password}, hooks(), {});
    } catch (const OperationFailed& e) {
        text = e.text();
    }
    // The checks run in a lambda because QVERIFY and QCOMPARE return from the function they are
    // in; here they leave only the lambda, so the failure is recorded and the text is still
    // returned.
    [&] {
        QVERIFY(connection_->isOpen());
        QCOMPARE(hashOf(database_->path()), before);
        QCOMPARE(filesIn(database_->folder()), files);
    }();
    return text;
}

void TestBackupCore::archiveNameComesFromTheClock_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("expected");
    // The rows cover a plain folder, one ending in a separator (which must not be doubled) and the
    // root.
    QTest::newRow("folder") << "/media/pen"
                            << "/media/pen/CalyndraBK_11122025_143015.ZIP";
    QTest::newRow("ends with separator") << "/media/pen/"
                                         << "/media/pen/CalyndraBK_11122025_143015.ZIP";
    QTest::newRow("root") << "/"
                          << "/CalyndraBK_11122025_143015.ZIP";
}

void TestBackupCore::archiveNameComesFromTheClock() {
    QFETCH(QString, folder);
    QFETCH(QString, expected);
    QCOMPARE(archiveFileName(folder, kWhen), expected);
}

void TestBackupCore::databaseLocation_data() {
    QTest::addColumn<QString>("caminhoBD");
    QTest::addColumn<bool>("here");
    QTest::addColumn<QString>("host");
    const QString file = QStringLiteral("/opt/calyndra/DADOS.FDB");
    // A plain path and the loopback, localhost-with-port and own-host-name forms point at the
    // program's DADOS.FDB on this computer; another host, another file, the URL form and a blank
    // path do not.
    QTest::newRow("plain path") << file << true << "";
    QTest::newRow("loopback") << "127.0.0.1:" + file << true << "127.0.0.1";
    QTest::newRow("localhost with port") << "localhost/3051:" + file << true << "localhost/3051";
    QTest::newRow("this host") << "consultorio:" + file << true << "consultorio";
    QTest::newRow("another host") << "servidor:" + file << false << "servidor";
    QTest::newRow("another file") << "/opt/outro/DADOS.FDB" << false << "";
    QTest::newRow("another file on loopback") << "127.0.0.1:/srv/DADOS.FDB" << false << "127.0.0.1";
    QTest::newRow("url form") << "inet://127.0.0.1/" + file << false << "";
    QTest::newRow("blank") << "" << false << "";
}

void TestBackupCore::databaseLocation() {
    QFETCH(QString, caminhoBD);
    QFETCH(bool, here);
    QFETCH(QString, host);
    const DatabaseLocation location =
        locateDatabase(caminhoBD, QStringLiteral("/opt/calyndra/"), QStringLiteral("consultorio"));
    QCOMPARE(location.onThisComputer, here);
    // Every row expects the program folder's DADOS.FDB as the file; the host is compared only for
    // rows on this computer.
    QCOMPARE(location.file, QStringLiteral("/opt/calyndra/DADOS.FDB"));
    if (here) QCOMPARE(location.host, host);
}

void TestBackupCore::programTablesComeFromTheSchema() {
    // Each listed table must be present; extra tables do not fail the test.
    const QStringList tables = programTables();
    for (const char* name :
         {"PACIENTES", "CONSULTAS", "CONSULTAS_PLANO", "REFERENCIAS", "REFERENCIAS_ITENS", "DIETAS",
          "DIETAS_ITENS", "DIETAS_GRUPOS", "CONFIG_RELATORIOS"})
        QVERIFY2(tables.contains(QLatin1String(name)), name);
}

void TestBackupCore::roundTripRestoresTheSavedFile() {
    addPatient(*connection_, 1, QStringLiteral("ANA CLARA"));
    QVector<double> seen;
    BackupRequest request{
        database_->path(), engine(), destination_->path() + "/", {}, [] { return kWhen; }};
    const QString archive = runBackup(request, [&](double f) { seen.append(f); });
    QCOMPARE(archive, destination_->path() + "/CalyndraBK_11122025_143015.ZIP");
    QCOMPARE(filesIn(destination_->path()), QStringList{"CalyndraBK_11122025_143015.ZIP"});
    QVERIFY(!seen.isEmpty());
    // Progress values never decrease and end at exactly 1.
    QVERIFY(std::is_sorted(seen.begin(), seen.end()));
    QCOMPARE(seen.last(), 1.0);

    int code = 0;
    zip_t* za = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &code);
    QVERIFY(za);
    QCOMPARE(zip_get_num_entries(za, 0), zip_int64_t(1));
    zip_stat_t st;
    QCOMPARE(zip_stat_index(za, 0, 0, &st), 0);
    QCOMPARE(QString::fromUtf8(st.name), QStringLiteral("DADOS.FDB"));
    // The archive holds one entry named DADOS.FDB, deflated and not encrypted.
    QCOMPARE(int(st.comp_method), int(ZIP_CM_DEFLATE));
    QCOMPARE(int(st.encryption_method), int(ZIP_EM_NONE));
    zip_discard(za);
    QProcess unzip;
    // An external unzip must accept the archive; this test needs unzip installed.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-t"), archive});
    QVERIFY(unzip.waitForFinished(60000));
    QCOMPARE(unzip.exitCode(), 0);

    // A patient added after the backup must be gone after the restore.
    addPatient(*connection_, 2, QStringLiteral("BRUNO SOUZA"));
    QCOMPARE(patientNames(*connection_).size(), 2);
    runRestore({database_->path(), engine(), archive, {}}, hooks(), {});
    // After the restore the live connection was closed once and is open again, with no .bak file
    // and no other file beside the database.
    QCOMPARE(closes_, 1);
    QVERIFY(connection_->isOpen());
    QCOMPARE(patientNames(*connection_), QStringList{"ANA CLARA"});
    QVERIFY(!QFileInfo::exists(database_->path() + ".bak"));
    QCOMPARE(filesIn(database_->folder()), QStringList{"DADOS.FDB"});
}

void TestBackupCore::encryptedRoundTrip() {
    addPatient(*connection_, 1, QStringLiteral("ANA CLARA"));
    const QString archive = backup(QStringLiteral("s3nh@ forte"));
    // inspectArchive reports encryption without being given the password.
    QVERIFY(inspectArchive(archive).encrypted);
    int code = 0;
    zip_t* za = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &code);
    zip_stat_t st;
    zip_stat_index(za, 0, 0, &st);
    // Password-protected entries use AES-256.
    QCOMPARE(int(st.encryption_method), int(ZIP_EM_AES_256));
    zip_discard(za);

    addPatient(*connection_, 2, QStringLiteral("BRUNO SOUZA"));
    runRestore({database_->path(), engine(), archive, QStringLiteral("s3nh@ forte")}, hooks(), {});
    QCOMPARE(patientNames(*connection_), QStringList{"ANA CLARA"});
}

void TestBackupCore::largeDatabaseRoundTripsByteForByte_data() {
    QTest::addColumn<QString>("password");
    QTest::newRow("plain") << QString();
    QTest::newRow("password") << QStringLiteral("s3nh@ forte");
}

// The archive's entry is deflated in blocks on several threads and joined into
// one stream: a database of many blocks must come back exactly.
void TestBackupCore::largeDatabaseRoundTripsByteForByte() {
    QFETCH(QString, password);
    // 400 hundreds make 40000 patients; the connection is closed so the file is complete and does
    // not change while it is measured and archived.
    addManyPatients(*connection_, 400);
    connection_->forceClose();
    const qint64 size = QFileInfo(database_->path()).size();
    // The file must exceed four of ParallelDeflate's default blocks, so several blocks are
    // compressed and joined.
    QVERIFY2(size > 4 * ParallelDeflate::Options{}.blockSize, qPrintable(QString::number(size)));

    const QString archive = destination_->path() + "/grande.zip";
    QVector<double> seen;
    writeArchive(database_->path(), archive, password, [&](double f) { seen.append(f); });
    // More than four progress reports, never decreasing, ending at 1.
    QVERIFY(seen.size() > 4);
    QVERIFY(std::is_sorted(seen.begin(), seen.end()));
    QCOMPARE(seen.last(), 1.0);
    // verifyArchive checks against the expected uncompressed size; the extracted copy must hash
    // the same as the live file.
    verifyArchive(archive, size, password, {});
    const QString copy = destination_->path() + "/DADOS.FDB";
    extractEntry(archive, password, copy, {});
    QCOMPARE(hashOf(copy), hashOf(database_->path()));

    int code = 0;
    zip_t* za = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &code);
    QVERIFY(za);
    QCOMPARE(zip_get_num_entries(za, 0), zip_int64_t(1));
    zip_stat_t st;
    const int statted = zip_stat_index(za, 0, 0, &st);
    // st.name points into memory owned by the archive, so it is copied before zip_discard; the
    // stat result is checked only after the discard, so a failing check does not leave the archive
    // open.
    const QString name = statted == 0 ? QString::fromUtf8(st.name) : QString();
    zip_discard(za);
    QCOMPARE(statted, 0);
    QCOMPARE(name, QStringLiteral("DADOS.FDB"));
    QCOMPARE(int(st.comp_method), int(ZIP_CM_DEFLATE));
    QCOMPARE(int(st.encryption_method), int(password.isEmpty() ? ZIP_EM_NONE : ZIP_EM_AES_256));
    QCOMPARE(qint64(st.size), size);
    // Compression must at least halve the file.
    QVERIFY(qint64(st.comp_size) < size / 2);

    if (!password.isEmpty()) return;  // unzip reads no AES
    if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty())
        QSKIP("unzip is not installed: the archive was not tested by another reader");
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-t"), archive});
    QVERIFY(unzip.waitForFinished(120000));
    QVERIFY2(unzip.exitCode() == 0, unzip.readAllStandardOutput().constData());
}

void TestBackupCore::wrongOrMissingPasswordLeavesTheDatabase_data() {
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("expected");
    // A wrong password gives the incorrect-password text; a missing one gives the text saying the
    // archive is protected and no password was given.
    QTest::newRow("wrong") << "errada" << texts::kSenhaIncorreta;
    QTest::newRow("none") << ""
                          << "Impossível Continuar. A Cópia de Segurança é protegida por senha e "
                             "a senha não foi informada. O Banco de Dados atual não foi alterado.";
}

void TestBackupCore::wrongOrMissingPasswordLeavesTheDatabase() {
    QFETCH(QString, password);
    QFETCH(QString, expected);
    // The archive is made with one password, and the patient added afterwards must survive the
    // failed restore.
    const QString archive = backup(QStringLiteral("certa"));
    addPatient(*connection_, 7, QStringLiteral("DEPOIS"));
    QCOMPARE(restoreFailure(archive, password), expected);
    // Zero closes: the password is rejected before the live connection is closed.
    QCOMPARE(closes_, 0);
    QCOMPARE(patientNames(*connection_), QStringList{"DEPOIS"});
}

void TestBackupCore::badArchivesLeaveTheDatabase_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("expectedStart");
    const QString invalid = QStringLiteral(
        "Impossível Continuar. O arquivo escolhido não é uma Cópia de Segurança válida");
    const QString noEntry = QStringLiteral(
        "Impossível Continuar. O arquivo escolhido não contém o Banco de Dados (DADOS.FDB). O "
        "Banco de Dados atual não foi alterado.");
    // The rows are corruptions of a real archive, files that are not ZIP archives, archives whose
    // DADOS.FDB is random bytes or a database of other tables, and archives holding the live
    // database under names that are not a plain DADOS.FDB.
    QTest::newRow("flipped byte") << "flipped" << invalid;
    QTest::newRow("truncated") << "truncated" << invalid;
    QTest::newRow("not a zip") << "text" << invalid;
    QTest::newRow("empty file") << "empty" << invalid;
    QTest::newRow("random bytes as DADOS.FDB")
        << "random"
        << "Impossível Continuar. O DADOS.FDB da Cópia de Segurança não é um Banco de Dados válido";
    QTest::newRow("database of other tables")
        << "foreign"
        << "Impossível Continuar. O Banco de Dados da Cópia de Segurança não é do Calyndra";
    QTest::newRow("parent folder") << "../DADOS.FDB" << noEntry;
    QTest::newRow("absolute path") << "/tmp/x/DADOS.FDB" << noEntry;
    QTest::newRow("sub folder") << "sub/DADOS.FDB" << noEntry;
}

void TestBackupCore::badArchivesLeaveTheDatabase() {
    QFETCH(QString, kind);
    QFETCH(QString, expectedStart);
    const QString bad = destination_->path() + "/bad.zip";
    if (kind == "flipped" || kind == "truncated") {
        QByteArray bytes = readAll(backup());
        if (kind == "flipped") {
            // The middle byte is changed; the truncated kind keeps only the first half.
            bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x5a);
        } else {
            bytes.truncate(bytes.size() / 2);
        }
        writeAll(bad, bytes);
    } else if (kind == "text") {
        writeAll(bad, "isto não é um arquivo zip\n");
    } else if (kind == "empty") {
        writeAll(bad, {});
    } else if (kind == "random") {
        QByteArray noise(256 * 1024, '\0');
        // A fixed seed makes the 256 KiB of noise the same on every run.
        QRandomGenerator rng(42);
        for (auto& b : noise) b = char(rng.generate());
        writeZip(bad, {{"DADOS.FDB", noise}});
    } else if (kind == "foreign") {
        QTemporaryDir other;
        const QString path = other.path() + "/OUTRO.FDB";
        // A real database file with only a table of another name, so the restore must reject it
        // for its contents, not its format.
        db::createDatabaseFile(path, testUser(), testPassword());
        db::Connection c;
        c.setDatabaseName(path);
        c.setUser(testUser());
        c.setPassword(testPassword());
        exec(c, "CREATE TABLE CLIENTES (ID INTEGER)");
        c.close();
        writeZip(bad, {{"DADOS.FDB", readAll(path)}});
    } else {
        // For the path kinds the live file is read while the connection is closed, then the
        // connection is reopened because restoreFailure expects it open.
        connection_->forceClose();
        writeZip(bad, {{kind, readAll(database_->path())}});
        connection_->open();
    }
    const QString text = restoreFailure(bad);
    QVERIFY2(text.startsWith(expectedStart), qPrintable(text));
    QVERIFY2(text.endsWith(texts::kNaoAlterado), qPrintable(text));
    // No case gets as far as closing the live database.
    QCOMPARE(closes_, 0);
    // Nothing was written at the absolute path or in the database folder's parent.
    QVERIFY(!QFileInfo::exists("/tmp/x/DADOS.FDB"));
    QVERIFY(!QFileInfo::exists(QFileInfo(database_->folder() + "../DADOS.FDB").absoluteFilePath()));
}

void TestBackupCore::otherEntriesAreNeverWritten() {
    addPatient(*connection_, 1, QStringLiteral("ANA CLARA"));
    connection_->forceClose();
    // The file is copied while closed, when it holds only the first patient.
    const QByteArray saved = readAll(database_->path());
    connection_->open();
    addPatient(*connection_, 2, QStringLiteral("BRUNO SOUZA"));
    const QString archive = destination_->path() + "/extra.zip";
    // The extra entry comes first in the archive; the restore must use only DADOS.FDB and add
    // nothing else to the folder.
    writeZip(archive, {{"calyndra", "#!/bin/sh\necho trocado\n"}, {"DADOS.FDB", saved}});
    runRestore({database_->path(), engine(), archive, {}}, hooks(), {});
    QCOMPARE(patientNames(*connection_), QStringList{"ANA CLARA"});
    QCOMPARE(filesIn(database_->folder()), QStringList{"DADOS.FDB"});
}

void TestBackupCore::removedDestinationIsRefused() {
    const QString folder = destination_->path() + "/pen";
    QVERIFY(QDir().mkpath(folder));
    // canWriteIn succeeds on a folder that exists and leaves no file behind; once the folder is
    // removed it fails.
    QVERIFY(canWriteIn(folder, archiveFileName(folder, kWhen)));
    QVERIFY(filesIn(folder).isEmpty());
    QVERIFY(QDir(folder).removeRecursively());
    QVERIFY(!canWriteIn(folder, archiveFileName(folder, kWhen)));
}

void TestBackupCore::existingArchiveIsNeverOverwritten() {
    const QString archive = backup();
    const QByteArray first = hashOf(archive);
    try {
        // The same clock gives the same name, so the second backup must throw with text saying the
        // file already exists.
        backup();
        QFAIL("a second archive of the same name was written");
    } catch (const OperationFailed& e) {
        QVERIFY2(e.text().contains(QStringLiteral("já existe")), qPrintable(e.text()));
    }
    // The first archive is unchanged and is the only file in the destination.
    QCOMPARE(hashOf(archive), first);
    QCOMPARE(filesIn(destination_->path()), QStringList{QFileInfo(archive).fileName()});
    // With the connection closed, the database folder holds only DADOS.FDB.
    connection_->forceClose();
    QCOMPARE(filesIn(database_->folder()), QStringList{"DADOS.FDB"});
}

void TestBackupCore::inUseByAnotherProcessIsRefused() {
    if (QStandardPaths::findExecutable(QStringLiteral("isql-fb")).isEmpty())
        QSKIP("isql-fb is not installed: no second process can hold the database");
    const QString archive = backup();
    connection_->forceClose();
    QProcess holder;
    holder.setProcessChannelMode(QProcess::MergedChannels);
    // isql-fb attaches to the live file as a second process; an empty test password is passed as a
    // placeholder value.
    holder.start(
        QStringLiteral("isql-fb"),
        {QStringLiteral("-q"), QStringLiteral("-user"), testUser(), QStringLiteral("-password"),
         testPassword().isEmpty() ? QStringLiteral("x") : testPassword(), database_->path()});
    QVERIFY(holder.waitForStarted());
    // The marker appearing in the output shows the attach has completed before the restore is
    // tried.
    holder.write("SELECT 'HOLDING' FROM RDB$DATABASE;\n");
    while (!holder.readAll().contains("HOLDING")) QVERIFY(holder.waitForReadyRead(30000));
    const QByteArray before = hashOf(database_->path());

    QString text;
    try {
        // These hooks count the close but do not reopen, so the live connection stays closed.
        runRestore({database_->path(), engine(), archive, {}}, {[this] { ++closes_; }, [] {}}, {});
    } catch (const OperationFailed& e) {
        text = e.text();
    }
    // The restore closed its own connection once, then refused with the in-use text and left the
    // folder unchanged.
    QCOMPARE(text, texts::kEmUso);
    QCOMPARE(closes_, 1);
    QCOMPARE(filesIn(database_->folder()), QStringList{"DADOS.FDB"});

    // The holder then writes a patient and exits. A changed hash shows it was still attached and
    // writing, and reading back only its patient shows the file was not replaced.
    holder.write(
        "INSERT INTO PACIENTES (PAC_COD__, PAC_INC__, PAC_NOM__, PAC_SEX__, PAC_COR__, "
        "PAC_NAS__) VALUES (9, CURRENT_DATE, 'DO OUTRO', 'M', 'NEGRO', '01/02/2010');\n"
        "COMMIT;\nEXIT;\n");
    QVERIFY(holder.waitForFinished(30000));
    QVERIFY(hashOf(database_->path()) != before);
    connection_->open();
    QCOMPARE(patientNames(*connection_), QStringList{"DO OUTRO"});
}

// Runs the tests without creating a GUI application.
QTEST_GUILESS_MAIN(TestBackupCore)
#include "tst_backupcore.moc"
