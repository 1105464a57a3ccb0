/*
 * Creates and opens database files in folders with accented names, both locally and through a
 * server, and checks the new file's settings and that its text is still stored as Windows-1252.
 * init makes a temporary directory holding a Nutrição folder and sets the DADOS.FDB path that the
 * server case uses, while the data-driven case builds its own folder for each row. cleanup
 * releases the temporary directory, which removes everything created in it.
 */
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include "db/connection.h"
#include "db/query.h"
#include "db/script.h"
#include "db/transaction.h"
#include "testdb.h"

// Database files under folders whose names carry accents: the name travels in the
// file system's encoding, whatever the character set of the data.
class TestPaths : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void createsAndOpensUnderAccentedFolder_data();
    void createsAndOpensUnderAccentedFolder();
    void stationsMeetThroughTheServer();

private:
    QString path_;
    std::unique_ptr<QTemporaryDir> dir_;
};

void TestPaths::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    const QString folder = dir_->path() + QString::fromUtf8("/Nutrição");
    QVERIFY(QDir().mkpath(folder));
    path_ = folder + QStringLiteral("/DADOS.FDB");
}

void TestPaths::cleanup() {
    dir_.reset();
}

void TestPaths::createsAndOpensUnderAccentedFolder_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("Nutrição") << QString::fromUtf8("Nutrição");
    QTest::newRow("Consultório São José") << QString::fromUtf8("Consultório São José");
}

void TestPaths::createsAndOpensUnderAccentedFolder() {
    QFETCH(QString, name);
    const QString folder = dir_->path() + QLatin1Char('/') + name;
    // Each data row makes its folder under the same temporary directory, and mkpath also succeeds
    // for the Nutrição folder that init already made.
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/DADOS.FDB");
    db::createDatabase(path, testsupport::testUser(), testsupport::testPassword());
    // The file is where the name says, not under a name spelled in another encoding.
    QVERIFY(QFileInfo::exists(path));
    // The folder holds exactly one file with the expected name, so no copy under a name spelled in
    // another encoding sits beside it.
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("DADOS.FDB")});

    db::Connection connection;
    connection.setDatabaseName(path);
    connection.setUser(testsupport::testUser());
    connection.setPassword(testsupport::testPassword());
    connection.open();
    db::Transaction t(connection);
    db::Query q(t);
    q.setSql(
        QStringLiteral("SELECT MON$SQL_DIALECT AS DIALETO, RDB$CHARACTER_SET_NAME AS CONJUNTO, "
                       "MON$PAGE_SIZE AS PAGINA FROM MON$DATABASE CROSS JOIN RDB$DATABASE"));
    q.open();
    // createDatabase yields dialect 3, the WIN1252 character set and 8192-byte pages.
    QCOMPARE(q.field("DIALETO").asInteger(), 3);
    // The name is trimmed because the stored value can come back padded with spaces.
    QCOMPARE(q.field("CONJUNTO").asText().trimmed(), QStringLiteral("WIN1252"));
    QCOMPARE(q.field("PAGINA").asInteger(), 8192);
    q.close();
    // Text still travels as Windows-1252: one byte for each accented letter.
    q.setSql(QStringLiteral(
        "INSERT INTO PACIENTES (PAC_COD__, PAC_INC__, PAC_NOM__, PAC_SEX__, PAC_COR__) "
        "VALUES (1, CAST('TODAY' AS DATE), :NOME, 'F', 'BRANCO')"));
    q.param("NOME").setText(QString::fromUtf8("JOÃO CONCEIÇÃO"));
    q.exec();
    q.setSql(QStringLiteral(
        "SELECT PAC_NOM__, OCTET_LENGTH(PAC_NOM__) AS BYTES FROM PACIENTES WHERE PAC_COD__ = 1"));
    q.open();
    QCOMPARE(q.field("PAC_NOM__").asText(), QString::fromUtf8("JOÃO CONCEIÇÃO"));
    // "JOÃO CONCEIÇÃO" is 14 characters, space included, and takes 14 bytes.
    QCOMPARE(q.field("BYTES").asInteger(), 14);
}

void TestPaths::stationsMeetThroughTheServer() {
    REQUIRE_SERVER();
    db::createDatabase(path_, testsupport::testUser(), testsupport::testPassword());
    // The server runs under its own account: it must reach the new file.
    QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                     QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther);
    {
        // The inner scope ends the server connection before the file is opened directly below.
        db::Connection station;
        // The name is the server address, a colon, then the file path, so the file is reached
        // through the server.
        station.setDatabaseName(testsupport::serverAddress() + QLatin1Char(':') + path_);
        station.setUser(testsupport::testUser());
        station.setPassword(testsupport::testPassword());
        station.open();
        db::Transaction t(station);
        db::Query q(t);
        q.setSql(QStringLiteral(
            "INSERT INTO PACIENTES (PAC_COD__, PAC_INC__, PAC_NOM__, PAC_SEX__, PAC_COR__) "
            "VALUES (2, CAST('TODAY' AS DATE), 'PELO SERVIDOR', 'M', 'BRANCO')"));
        q.exec();
        t.commit();
    }
    // The row written through the server is in the file under the accented folder.
    db::Connection local;
    // This time the name is the plain path, with no server address in front.
    local.setDatabaseName(path_);
    local.setUser(testsupport::testUser());
    local.setPassword(testsupport::testPassword());
    local.open();
    db::Transaction t(local);
    db::Query q(t);
    q.setSql(QStringLiteral("SELECT PAC_NOM__ FROM PACIENTES WHERE PAC_COD__ = 2"));
    q.open();
    QVERIFY(!q.eof());
    QCOMPARE(q.field("PAC_NOM__").asText(), QStringLiteral("PELO SERVIDOR"));
}

QTEST_GUILESS_MAIN(TestPaths)
#include "tst_paths.moc"
