/*
 * Runs the built program once as an end-to-end check. It seeds three patients into a temporary
 * database, writes a settings file naming it under a private XDG_CONFIG_HOME, and provides a
 * 1280x1024 offscreen screen. The program is started with --verificar and must exit normally with
 * code 0 within 60 seconds. Its standard output must show the menu title, the patient count and
 * the connection string.
 */
#include <QProcess>
#include <QtTest>

#include "db/connection.h"
#include "db/query.h"
#include "db/transaction.h"
#include "testdb.h"

// Starts the real program offscreen against a temporary installation and checks
// that it lists the seeded patients and ends cleanly.
class TestSmoke : public QObject {
    Q_OBJECT
private slots:
    void programStartsOnTheInstalledDatabase();
};

void TestSmoke::programStartsOnTheInstalledDatabase() {
    testsupport::TestDatabase database;
    {
        auto c = database.connection();
        db::Transaction t(*c);
        db::Query q(t);
        // One statement with :C and :N parameters is rebound on each pass of the loop, giving
        // codes 1 to 3 with matching numbered names.
        q.setSql(
            "INSERT INTO PACIENTES (PAC_COD__, PAC_INC__, PAC_NOM__, PAC_SEX__, PAC_COR__) "
            "VALUES (:C, CAST('TODAY' AS DATE), :N, 'F', 'BRANCO')");
        for (int i = 1; i <= 3; ++i) {
            q.param("C").setInteger(i);
            q.param("N").setText(QString::fromUtf8("PACIENTE Nº %1").arg(i));
            q.exec();
        }
        t.commit();
    }
    QTemporaryDir config;
    QDir().mkpath(config.path() + "/Calyndra");
    QFile settings(config.path() + "/Calyndra/Calyndra20.conf");
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write("[General]\nCaminhoBD=" + database.path().toUtf8() + "\n");
    settings.close();
    QFile screens(config.path() + "/screens.json");
    QVERIFY(screens.open(QIODevice::WriteOnly));
    // The screen is wider than the 1024 minimum, so the width check does not stop start-up.
    screens.write(R"({"screens": [{"name": "s", "x": 0, "y": 0, "width": 1280, "height": 1024,
                     "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    screens.close();

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", config.path());
    env.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName());
    program.setProcessEnvironment(env);
    // The program is expected to finish by itself, printing the lines checked below.
    program.start(CALYNDRA_BINARY, {"--verificar"});
    QVERIFY(program.waitForFinished(60000));
    const QString out = QString::fromUtf8(program.readAllStandardOutput());
    QVERIFY2(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0,
             qPrintable(out + program.readAllStandardError()));
    QVERIFY2(out.contains("Calyndra 2.0 - Menu Inicial"), qPrintable(out));
    // 3 matches the number of rows the loop inserted.
    QVERIFY2(out.contains("PACIENTES: 3"), qPrintable(out));
    QVERIFY2(out.contains("CONEXAO: " + database.path()), qPrintable(out));
}

QTEST_GUILESS_MAIN(TestSmoke)
#include "tst_smoke.moc"
