/*
 * Tests the menu's start-up against a temporary settings store and real databases. Before each
 * test the user settings are cleared, and DADOS.FDB in the application folder is removed before
 * and after each test. A test stores a connection string, builds TfrmMenu with a fixed screen
 * width, calls FormCreate and then checks the boxes shown, the stored setting, the connection and
 * the visible state. opens probes a string with the program's own credentials. expectedFallback
 * uses it to pick which fallback a test must expect, depending on whether a local server answers
 * the default string.
 */
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <QLabel>
#include <QLineEdit>
#include "app/frmmenu.h"
#include "app/settings.h"
#include "app/startup.h"
#include "common/ptbr.h"
#include "db/error.h"
#include "db/query.h"
#include "otherprogram.h"
#include "scriptedmessages.h"
#include "testdb.h"

using testsupport::ScriptedMessages;
using testsupport::TestDatabase;

// Start-up against a temporary settings file and real databases.
class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void narrowScreenEndsTheProgram_data();
    void narrowScreenEndsTheProgram();
    void reachableDatabaseOpensWithoutWarning();
    void missingSettingsFallBackToTheLocalServer();
    void unreachableSettingIsReplacedByTheDefault();
    void failedFallbackLeavesAnEmptyWindowThatRetriesLater();
    void failureAfterTheAttachClosesBeforeFallingBack();
    void fallbackTriesTheLocalFileWhenTheServerStringFails();
    void databaseInUseChangesNoSetting();
    void openingThatFailsAfterTheAttachLeavesTheConnectionClosed();
    void defaultStringKeepsCaseWhereFilesDo_data();
    void defaultStringKeepsCaseWhereFilesDo();

private:
    // Reads back the CaminhoBD setting that start-up keeps or replaces.
    static QString stored() { return LeRegistro(kChaveRegistro, QStringLiteral("CaminhoBD")); }
    static void seedPatient(const QString& path, const QString& name);
    // DADOS.FDB beside the test binary, the local file that the fallback can open.
    QString defaultDatabaseFile() const;
    // What the fallback must store when the stored database fails: the string
    // through the server when a server answers it, else the local file.
    QString expectedFallback() const;
};

namespace {

// With the program's own credentials, as start-up tries it.
bool opens(const QString& connectionString) {
    // Only db::Error counts as "does not open"; any other exception passes through to the test.
    // The connection is destroyed on return.
    db::Connection c;
    c.setDatabaseName(connectionString);
    c.setUser(databaseUser());
    c.setPassword(databasePassword());
    try {
        c.open();
        return true;
    } catch (const db::Error&) {
        return false;
    }
}

// A database made from the schema but without the configuration table, so that
// the work after the attach fails.
void dropConfiguration(const QString& path) {
    // Uses the test's own credentials, not the program's, and commits the drop before returning.
    db::Connection c;
    c.setDatabaseName(path);
    c.setUser(testsupport::testUser());
    c.setPassword(testsupport::testPassword());
    db::Transaction t(c);
    db::Query q(t);
    q.setSql("DROP TABLE CONFIG_RELATORIOS");
    q.exec();
    t.commit();
}

}  // namespace

QString TestStartup::expectedFallback() const {
    // With a server answering, the expected value is the default server string; otherwise it is
    // the local file in native separators, for example "/opt/app/bin/DADOS.FDB".
    if (opens(startup::defaultConnectionString())) return startup::defaultConnectionString();
    return QDir::toNativeSeparators(defaultDatabaseFile());
}

void TestStartup::init() {
    // A temporary settings object is cleared and destroyed within one statement, so every test
    // starts with no stored path; missingSettingsFallBackToTheLocalServer relies on this.
    QSettings(QSettings::NativeFormat, QSettings::UserScope, "Calyndra", "Calyndra20").clear();
    QFile::remove(defaultDatabaseFile());
}

void TestStartup::cleanup() {
    QFile::remove(defaultDatabaseFile());
}

QString TestStartup::defaultDatabaseFile() const {
    return QCoreApplication::applicationDirPath() + "/DADOS.FDB";
}

void TestStartup::seedPatient(const QString& path, const QString& name) {
    db::Connection c;
    c.setDatabaseName(path);
    c.setUser(testsupport::testUser());
    c.setPassword(testsupport::testPassword());
    db::Transaction t(c);
    db::Query q(t);
    // The code is one above the highest existing code, or 1 on an empty table; two calls give
    // codes 1 and 2.
    q.setSql(
        "INSERT INTO PACIENTES (PAC_COD__, PAC_INC__, PAC_NOM__, PAC_SEX__, PAC_COR__) "
        "VALUES ((SELECT COALESCE(MAX(PAC_COD__), 0) + 1 FROM PACIENTES), CAST('TODAY' AS DATE), "
        ":N, 'F', 'BRANCO')");
    q.param("N").setText(name);
    q.exec();
    t.commit();
}

void TestStartup::narrowScreenEndsTheProgram_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("continues");
    // The two rows sit on the boundary: 1023 stops start-up and 1024 lets it continue.
    QTest::newRow("1023") << 1023 << false;
    QTest::newRow("1024") << 1024 << true;
}

void TestStartup::narrowScreenEndsTheProgram() {
    QFETCH(int, width);
    QFETCH(bool, continues);
    TestDatabase database;
    GravaRegistro(kChaveRegistro, true, database.path(), "CaminhoBD");
    ScriptedMessages boxes;
    TfrmMenu menu([width] { return width; });
    QCOMPARE(menu.FormCreate(), continues);
    if (continues) {
        QVERIFY(boxes.take().isEmpty());
        QVERIFY(menu.BancoDeDados().isOpen());
    } else {
        // A narrow screen shows exactly one information box and never opens the database.
        QCOMPARE(boxes.take(), QStringList{"information: " + startup::kResolucaoMinima});
        QVERIFY(!menu.BancoDeDados().isOpen());
    }
}

void TestStartup::reachableDatabaseOpensWithoutWarning() {
    TestDatabase database;
    seedPatient(database.path(), "ANA");
    seedPatient(database.path(), "BRUNO");
    GravaRegistro(kChaveRegistro, true, database.path(), "CaminhoBD");
    ScriptedMessages boxes;
    TfrmMenu menu([] { return 1280; });
    QVERIFY(menu.FormCreate());
    QVERIFY(boxes.take().isEmpty());
    QCOMPARE(stored(), database.path());
    // Both seeded patients are listed.
    QCOMPARE(menu.patientList().rowCount(), 2);
    auto* panel = menu.findChild<QLabel*>("StatusBar1Panel1");
    QCOMPARE(panel->text(), "CONECTADO EM : " + database.path());
    // The computer's own date, in the long Brazilian form.
    QCOMPARE(menu.findChild<QLabel*>("StatusBar1Panel0")->text(),
             ptbr::longDate(QDate::currentDate()));
    // DATA_ATUAL must be within 120 seconds of the machine's clock.
    QVERIFY(qAbs(menu.DATA_ATUAL().secsTo(QDateTime::currentDateTime())) < 120);
}

void TestStartup::missingSettingsFallBackToTheLocalServer() {
    REQUIRE_SERVER_ON_DEFAULT_PORT();
    TestDatabase database;
    seedPatient(database.path(), "CARLA");
    // The copy gives the default file one patient, so the fallback has something to open.
    QVERIFY(QFile::copy(database.path(), defaultDatabaseFile()));
    ScriptedMessages boxes;
    TfrmMenu menu([] { return 1280; });
    QVERIFY(menu.FormCreate());
    const QString expected = "127.0.0.1:" + QCoreApplication::applicationDirPath() + "/DADOS.FDB";
    QCOMPARE(stored(), expected);
    QCOMPARE(boxes.take(), QStringList{"warning: " + startup::fallbackWarning(expected)});
    QCOMPARE(menu.patientList().rowCount(), 1);
    QCOMPARE(menu.patientList().at(0).name, QStringLiteral("CARLA"));
    QCOMPARE(menu.findChild<QLabel*>("StatusBar1Panel1")->text(), "CONECTADO EM : " + expected);
}

void TestStartup::unreachableSettingIsReplacedByTheDefault() {
    REQUIRE_SERVER_ON_DEFAULT_PORT();
    TestDatabase database;
    QVERIFY(QFile::copy(database.path(), defaultDatabaseFile()));
    // A server string on port 3059 that start-up is expected to fail on, so the default string
    // replaces it.
    GravaRegistro(kChaveRegistro, true, "127.0.0.1/3059:/srv/calyndra/DADOS.FDB", "CaminhoBD");
    ScriptedMessages boxes;
    TfrmMenu menu([] { return 1280; });
    QVERIFY(menu.FormCreate());
    QCOMPARE(stored(), startup::defaultConnectionString());
    QCOMPARE(
        boxes.take(),
        QStringList{"warning: " + startup::fallbackWarning(startup::defaultConnectionString())});
    QVERIFY(menu.BancoDeDados().isOpen());
}

// Neither the stored database nor the default one opens: one box names every
// attempt with its reason in Portuguese, the setting stays as it was, the window
// has an empty list and blank panels; a later action tries the stored database
// again.
void TestStartup::failedFallbackLeavesAnEmptyWindowThatRetriesLater() {
    // The temporary folder exists but its subfolder does not, so the stored path cannot open until
    // the subfolder is created further down.
    QTemporaryDir folder;
    const QString missing = folder.path() + "/ainda-nao-existe/DADOS.FDB";
    GravaRegistro(kChaveRegistro, true, missing, "CaminhoBD");
    ScriptedMessages boxes;
    TfrmMenu menu([] { return 1280; });
    QVERIFY(menu.FormCreate());
    const QStringList shown = boxes.take();
    QCOMPARE(shown.size(), 1);
    const QString box = shown[0];
    QVERIFY2(box.startsWith("error: Não foi possível abrir o banco de dados. A configuração do "
                            "caminho do banco de dados não foi alterada."),
             qPrintable(box));
    // Each attempt is listed with its connection string, followed on the next line by its reason.
    QVERIFY2(box.contains("Primeira tentativa: " + missing + "\nO banco de dados não pôde"),
             qPrintable(box));
    QVERIFY2(box.contains("Segunda tentativa: " + startup::defaultConnectionString() + "\n"),
             qPrintable(box));
    QCOMPARE(stored(), missing);
    QVERIFY(!menu.BancoDeDados().isOpen());
    QCOMPARE(menu.patientList().rowCount(), 0);
    QCOMPARE(menu.findChild<QLabel*>("StatusBar1Panel0")->text(), QString());
    QCOMPARE(menu.findChild<QLabel*>("StatusBar1Panel1")->text(), QString());
    // DATA_ATUAL stays invalid while no connection has been made.
    QVERIFY(!menu.DATA_ATUAL().isValid());

    // Opening a patient on the empty list does nothing.
    menu.grdResultadoDblClick();
    QVERIFY(boxes.take().isEmpty());

    // Typing tries the connection again and reports the failure the same way.
    menu.findChild<QLineEdit*>("txtBusca")->setText("A");
    const QStringList again = boxes.take();
    QCOMPARE(again.size(), 1);
    QVERIFY2(again[0].startsWith("error: O banco de dados não pôde completar a operação.\n\n"),
             qPrintable(again[0]));

    // Once the stored database exists, the next action opens it.
    TestDatabase database;
    seedPatient(database.path(), "DORA");
    QVERIFY(QDir().mkpath(folder.path() + "/ainda-nao-existe"));
    QVERIFY(QFile::copy(database.path(), missing));
    menu.findChild<QLineEdit*>("txtBusca")->setText("D");
    // No box is shown, the database is now open and the setting still names the same path.
    QVERIFY(boxes.take().isEmpty());
    QVERIFY(menu.BancoDeDados().isOpen());
    QCOMPARE(menu.patientList().rowCount(), 1);
    QCOMPARE(stored(), missing);
}

// The stored database attaches but the work after the attach fails: the program
// lets go of it before falling back, and says and stores only what it opened.
void TestStartup::failureAfterTheAttachClosesBeforeFallingBack() {
    TestDatabase broken;
    // The broken database still attaches, but the work after the attach fails because its
    // configuration table is gone.
    dropConfiguration(broken.path());
    TestDatabase local;
    seedPatient(local.path(), "CARLA");
    QVERIFY(QFile::copy(local.path(), defaultDatabaseFile()));
    GravaRegistro(kChaveRegistro, true, broken.path(), "CaminhoBD");
    // Worked out before FormCreate runs; it probes with the program's credentials, just as
    // start-up does.
    const QString expected = expectedFallback();
    ScriptedMessages boxes;
    TfrmMenu menu([] { return 1280; });
    QVERIFY(menu.FormCreate());
    QCOMPARE(boxes.take(), QStringList{"warning: " + startup::fallbackWarning(expected)});
    QCOMPARE(stored(), expected);
    QVERIFY(menu.BancoDeDados().isOpen());
    // The open connection's name is exactly the string that was stored and named in the box.
    QCOMPARE(menu.BancoDeDados().databaseName(), expected);
    QCOMPARE(menu.patientList().rowCount(), 1);
    QCOMPARE(menu.patientList().at(0).name, QStringLiteral("CARLA"));
}

// The stored string and the server default both fail; the program's folder holds
// DADOS.FDB: the plain file opens and is stored.
void TestStartup::fallbackTriesTheLocalFileWhenTheServerStringFails() {
    TestDatabase local;
    seedPatient(local.path(), "ELISA");
    QVERIFY(QFile::copy(local.path(), defaultDatabaseFile()));
    // A server answering the default string would win over the local file, so this case cannot be
    // checked on such a machine.
    if (opens(startup::defaultConnectionString()))
        QSKIP("a server on this machine answers the default string");
    GravaRegistro(kChaveRegistro, true, "127.0.0.1/3059:/srv/calyndra/DADOS.FDB", "CaminhoBD");
    ScriptedMessages boxes;
    TfrmMenu menu([] { return 1280; });
    QVERIFY(menu.FormCreate());
    // Native separators, so on Windows the expected path uses backslashes.
    const QString path = QDir::toNativeSeparators(defaultDatabaseFile());
    QCOMPARE(boxes.take(), QStringList{"warning: " + startup::fallbackWarning(path)});
    QCOMPARE(stored(), path);
    QCOMPARE(menu.patientList().at(0).name, QStringLiteral("ELISA"));
    QCOMPARE(menu.findChild<QLabel*>("StatusBar1Panel1")->text(), "CONECTADO EM : " + path);
}

// Another program of this computer holds the stored file: the box says so in
// Portuguese, nothing else is tried and the setting is kept.
void TestStartup::databaseInUseChangesNoSetting() {
    TestDatabase database;
    // The default file exists, so a fallback could succeed; only the unchanged setting and the
    // closed connection show that none was tried.
    QVERIFY(QFile::copy(database.path(), defaultDatabaseFile()));
    testsupport::OtherProgramHolding holder(database.path());
    // If the other program could not attach, its output explains why and the test stops.
    QVERIFY2(holder.attached(), qPrintable(holder.output()));
    GravaRegistro(kChaveRegistro, true, database.path(), "CaminhoBD");
    ScriptedMessages boxes;
    TfrmMenu menu([] { return 1280; });
    QVERIFY(menu.FormCreate());
    const QStringList shown = boxes.take();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].startsWith("error: O banco de dados " + database.path() +
                                 " está em uso por outro programa neste computador.\n\n"),
             qPrintable(shown[0]));
    QCOMPARE(stored(), database.path());
    QVERIFY(!menu.BancoDeDados().isOpen());
}

// Checks that db::Connection closes again when an after-connect hook throws, and that a later open
// runs the hooks afresh.
void TestStartup::openingThatFailsAfterTheAttachLeavesTheConnectionClosed() {
    TestDatabase database;
    db::Connection c;
    c.setDatabaseName(database.path());
    c.setUser(testsupport::testUser());
    c.setPassword(testsupport::testPassword());
    int calls = 0;
    c.addAfterConnect([&] {
        // Only the first call throws, so the second open succeeds and the count ends at 2.
        if (++calls == 1) throw db::Error("falhou depois de conectar");
    });
    QVERIFY_THROWS_EXCEPTION(db::Error, c.open());
    QVERIFY(!c.isOpen());
    c.open();
    QVERIFY(c.isOpen());
    QCOMPARE(calls, 2);
}

void TestStartup::defaultStringKeepsCaseWhereFilesDo_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("ignoresCase");
    QTest::addColumn<QString>("expected");
    // Row one has no trailing slash in the folder, so one is added. Its expected value lacks the
    // server prefix, which the test function adds.
    QTest::newRow("case-sensitive file system")
        << "/opt/Calyndra/bin" << false
        << QDir::toNativeSeparators("/opt/Calyndra/bin/") + "DADOS.FDB";
    // Only the ASCII letters a to z are upper-cased: "/opt/Nutrição/bin/" becomes
    // "/OPT/NUTRIçãO/BIN/" with ç and ã unchanged, and the trailing slash is not doubled.
    QTest::newRow("case-insensitive: only a to z upper-cased")
        << "/opt/Nutrição/bin/" << true
        << QString::fromUtf8("127.0.0.1:") +
               QDir::toNativeSeparators(QString::fromUtf8("/OPT/NUTRIçãO/BIN/")) + "DADOS.FDB";
}

void TestStartup::defaultStringKeepsCaseWhereFilesDo() {
    QFETCH(QString, folder);
    QFETCH(bool, ignoresCase);
    QFETCH(QString, expected);
    if (!expected.startsWith("127.0.0.1:")) expected.prepend("127.0.0.1:");
    QCOMPARE(startup::defaultConnectionString(folder, ignoresCase), expected);
#ifndef Q_OS_WIN
    // On this platform the program's own folder keeps its case.
    QCOMPARE(startup::defaultConnectionString(),
             "127.0.0.1:" + QCoreApplication::applicationDirPath() + "/DADOS.FDB");
#endif
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
