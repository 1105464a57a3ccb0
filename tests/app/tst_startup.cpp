#include <QSettings>
#include <QtTest>

#include <QLabel>
#include <QLineEdit>
#include "app/frmmenu.h"
#include "app/settings.h"
#include "app/startup.h"
#include "common/ptbr.h"
#include "db/query.h"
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
    void failedFallbackRetryOpensTheDefaultOnceItExists();
    void defaultStringKeepsCaseWhereFilesDo_data();
    void defaultStringKeepsCaseWhereFilesDo();

private:
    static QString stored() { return LeRegistro(kChaveRegistro, QStringLiteral("CaminhoBD")); }
    static void seedPatient(const QString& path, const QString& name);
    QString defaultDatabaseFile() const;
};

void TestStartup::init() {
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
    QCOMPARE(menu.patientList().rowCount(), 2);
    auto* panel = menu.findChild<QLabel*>("StatusBar1Panel1");
    QCOMPARE(panel->text(), "CONECTADO EM : " + database.path());
    // The computer's own date, in the long Brazilian form.
    QCOMPARE(menu.findChild<QLabel*>("StatusBar1Panel0")->text(),
             ptbr::longDate(QDate::currentDate()));
    QVERIFY(qAbs(menu.DATA_ATUAL().secsTo(QDateTime::currentDateTime())) < 120);
}

void TestStartup::missingSettingsFallBackToTheLocalServer() {
    REQUIRE_SERVER_ON_DEFAULT_PORT();
    TestDatabase database;
    seedPatient(database.path(), "CARLA");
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

// Neither the stored database nor the default one opens: the database's error in
// the standard box, the window with an empty list and blank panels; a later
// action tries the (now default) database again.
void TestStartup::failedFallbackLeavesAnEmptyWindowThatRetriesLater() {
    GravaRegistro(kChaveRegistro, true, QDir::tempPath() + "/calyndra-nao-existe/DADOS.FDB",
                  "CaminhoBD");
    ScriptedMessages boxes;
    TfrmMenu menu([] { return 1280; });
    QVERIFY(menu.FormCreate());
    const QStringList shown = boxes.take();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].startsWith("error: ") && shown[0].size() > 10, qPrintable(shown.join('|')));
    QCOMPARE(stored(), startup::defaultConnectionString());
    QVERIFY(!menu.BancoDeDados().isOpen());
    QCOMPARE(menu.patientList().rowCount(), 0);
    QCOMPARE(menu.findChild<QLabel*>("StatusBar1Panel0")->text(), QString());
    QCOMPARE(menu.findChild<QLabel*>("StatusBar1Panel1")->text(), QString());
    QVERIFY(!menu.DATA_ATUAL().isValid());

    // Opening a patient on the empty list does nothing.
    menu.grdResultadoDblClick();
    QVERIFY(boxes.take().isEmpty());

    // Typing tries the connection again and reports the failure the same way.
    menu.findChild<QLineEdit*>("txtBusca")->setText("A");
    QCOMPARE(boxes.take().size(), 1);
}

// After such a failure, the retry opens the default database once it exists.
void TestStartup::failedFallbackRetryOpensTheDefaultOnceItExists() {
    REQUIRE_SERVER_ON_DEFAULT_PORT();
    GravaRegistro(kChaveRegistro, true, QDir::tempPath() + "/calyndra-nao-existe/DADOS.FDB",
                  "CaminhoBD");
    ScriptedMessages boxes;
    TfrmMenu menu([] { return 1280; });
    QVERIFY(menu.FormCreate());
    QCOMPARE(boxes.take().size(), 1);
    QVERIFY(!menu.BancoDeDados().isOpen());

    TestDatabase database;
    seedPatient(database.path(), "DORA");
    QVERIFY(QFile::copy(database.path(), defaultDatabaseFile()));
    menu.findChild<QLineEdit*>("txtBusca")->setText("D");
    QVERIFY(boxes.take().isEmpty());
    QVERIFY(menu.BancoDeDados().isOpen());
    QCOMPARE(menu.patientList().rowCount(), 1);
}

void TestStartup::defaultStringKeepsCaseWhereFilesDo_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("ignoresCase");
    QTest::addColumn<QString>("expected");
    QTest::newRow("case-sensitive file system")
        << "/opt/Calyndra/bin" << false
        << QDir::toNativeSeparators("/opt/Calyndra/bin/") + "DADOS.FDB";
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
