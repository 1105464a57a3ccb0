/*
 * Starts the built program twice in one private environment to check the single-instance
 * behaviour. Both processes get the same XDG_CONFIG_HOME, which holds a settings file pointing at
 * a test database, and the same 1024x768 offscreen screen. The test waits for the first process's
 * lock file, then expects the second process to exit normally with code 0 and print a
 * confirmation. The settings file must come through byte for byte unchanged and the first process
 * must still be running; it is then killed.
 */
#include <QProcess>
#include <QtTest>

#include "testdb.h"

// Two real program processes on one installation and one user session: the
// second start brings the first forward and ends, touching no setting.
class TestSingleInstance : public QObject {
    Q_OBJECT
private slots:
    void secondStartRaisesTheFirstAndEnds();
};

namespace {

// Points the child's user configuration at the temporary folder and its screen at the offscreen
// file, so both processes count as one session on one installation.
QProcessEnvironment sessionEnvironment(const QString& config, const QString& screens) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", config);
    env.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + screens);
    return env;
}

// Returns an empty array when the file cannot be opened, so a missing file only compares equal to
// another missing one.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

void TestSingleInstance::secondStartRaisesTheFirstAndEnds() {
    testsupport::TestDatabase database;
    QTemporaryDir config;
    // The settings live under the program's organization folder inside the temporary configuration
    // home, where the child reads them.
    const QString settingsFile = config.path() + "/Calyndra/Calyndra20.conf";
    QDir().mkpath(config.path() + "/Calyndra");
    QFile settings(settingsFile);
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write("[General]\nCaminhoBD=" + database.path().toUtf8() + "\n");
    settings.close();
    QFile screens(config.path() + "/screens.json");
    QVERIFY(screens.open(QIODevice::WriteOnly));
    screens.write(R"({"screens": [{"name": "s", "x": 0, "y": 0, "width": 1024, "height": 768,
                     "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    screens.close();
    const QProcessEnvironment env = sessionEnvironment(config.path(), screens.fileName());

    QProcess first;
    first.setProcessEnvironment(env);
    first.start(CALYNDRA_BINARY);
    QVERIFY(first.waitForStarted());
    // The lock file appearing is taken as the sign that the first instance is ready. It is polled
    // for up to 60 seconds.
    QVERIFY(QTest::qWaitFor(
        [&] { return QFile::exists(config.path() + "/Calyndra/Calyndra20.lock"); }, 60000));
    // Snapshot of the settings taken before the second start, compared byte for byte at the end.
    const QByteArray before = readFile(settingsFile);

    QProcess second;
    second.setProcessEnvironment(env);
    second.start(CALYNDRA_BINARY);
    // The second process has to end on its own within 90 seconds.
    QVERIFY(second.waitForFinished(90000));
    const QString out = QString::fromUtf8(second.readAllStandardOutput());
    QVERIFY2(second.exitStatus() == QProcess::NormalExit && second.exitCode() == 0,
             qPrintable(out + second.readAllStandardError()));
    // The first program confirmed that it brought its window forward.
    QVERIFY2(out.contains("Calyndra já está aberto: a janela foi trazida à frente."),
             qPrintable(out + second.readAllStandardError()));
    QCOMPARE(readFile(settingsFile), before);
    // Ensures the snapshot really held the stored path, so the comparison above cannot pass on two
    // empty reads.
    QVERIFY(before.contains("CaminhoBD=" + database.path().toUtf8()));
    QCOMPARE(first.state(), QProcess::Running);

    // The first instance does not end by itself, so it is killed and then reaped.
    first.kill();
    QVERIFY(first.waitForFinished(30000));
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
