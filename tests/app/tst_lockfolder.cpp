#include <QProcess>
#include <QtTest>

#include "db/connection.h"
#include "db/error.h"
#include "db/lockfolder.h"
#include "db/query.h"
#include "db/transaction.h"
#include "testdb.h"

// The embedded engine's lock folder is one of the user's own, and that is safe:
// two processes with different lock folders still exclude each other on one file.
class TestLockFolder : public QObject {
    Q_OBJECT
private slots:
    void init();
    void presetFolderIsKept();
    void ownFolderIsPrivate();
    void secondProcessOnTheFileIsRefused();

private:
    QProcessEnvironment programEnvironment(const QString& runtime, const QString& database);
    QTemporaryDir work_;
};

void TestLockFolder::init() {
    // The test command gives every test the test server's lock folder.
    qunsetenv("FIREBIRD_LOCK");
}

void TestLockFolder::presetFolderIsKept() {
    qputenv("FIREBIRD_LOCK", "/srv/travas");
    QCOMPARE(db::useOwnLockFolder(), QStringLiteral("/srv/travas"));
    QCOMPARE(qEnvironmentVariable("FIREBIRD_LOCK"), QStringLiteral("/srv/travas"));
}

void TestLockFolder::ownFolderIsPrivate() {
    const QString runtime = work_.path() + "/runtime-own";
    QVERIFY(QDir().mkdir(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    const QString folder = db::useOwnLockFolder();
    QCOMPARE(folder, runtime + "/calyndra-firebird");
    QCOMPARE(qEnvironmentVariable("FIREBIRD_LOCK"), folder);
    const QFile::Permissions ownerGroupOther(0x7077);  // not the "current user" bits
    QCOMPARE(QFileInfo(folder).permissions() & ownerGroupOther,
             QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // A folder others may enter is not used.
    QVERIFY(QFile::setPermissions(folder, QFile::permissions(folder) | QFile::ExeOther));
    qunsetenv("FIREBIRD_LOCK");
    QCOMPARE(db::useOwnLockFolder(), QString());
    QVERIFY(qEnvironmentVariable("FIREBIRD_LOCK").isEmpty());
}

QProcessEnvironment TestLockFolder::programEnvironment(const QString& runtime,
                                                       const QString& database) {
    const QString config = work_.path() + "/config-" + QFileInfo(runtime).fileName();
    QDir().mkpath(config + "/Calyndra");
    QFile settings(config + "/Calyndra/Calyndra20.conf");
    settings.open(QIODevice::WriteOnly | QIODevice::Truncate);
    settings.write("[General]\nCaminhoBD=" + database.toUtf8() + "\n");
    settings.close();
    QFile screens(work_.path() + "/screens.json");
    screens.open(QIODevice::WriteOnly | QIODevice::Truncate);
    screens.write(R"({"screens": [{"name": "s", "x": 0, "y": 0, "width": 1280, "height": 1024,
                     "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    screens.close();
    QDir().mkdir(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("FIREBIRD_LOCK");
    env.insert("XDG_RUNTIME_DIR", runtime);
    env.insert("XDG_CONFIG_HOME", config);
    env.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName());
    return env;
}

// The program holds the database with its lock files in its own folder; this
// process (another lock folder) and a second run of the program are refused with
// the engine's "already opened" error; once the first ends, both open it.
void TestLockFolder::secondProcessOnTheFileIsRefused() {
    testsupport::TestDatabase database;
    const QString runtimeA = work_.path() + "/runtime-a";
    QProcess first;
    first.setProcessEnvironment(programEnvironment(runtimeA, database.path()));
    first.start(CALYNDRA_BINARY, {});
    QVERIFY(first.waitForStarted());
    const QDir locksA(runtimeA + "/calyndra-firebird");
    QTRY_VERIFY_WITH_TIMEOUT(!locksA.entryList({"fb_lock_*"}, QDir::Files).isEmpty(), 60000);

    const QString runtimeB = work_.path() + "/runtime-b";
    QDir().mkdir(runtimeB, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeB));
    QCOMPARE(db::useOwnLockFolder(), runtimeB + "/calyndra-firebird");
    auto c = database.connection();
    try {
        c->open();
        QFAIL("a second process opened the database the program holds");
    } catch (const db::Error& e) {
        QCOMPARE(e.errorCode(), 335544344L);
        QVERIFY2(e.message().contains("Database already opened with engine instance"),
                 qPrintable(e.message()));
    }
    QProcess second;
    second.setProcessEnvironment(programEnvironment(work_.path() + "/runtime-c", database.path()));
    second.start(CALYNDRA_BINARY, {"--verificar"});
    QVERIFY(second.waitForFinished(60000));
    QCOMPARE(second.exitCode(), 1);

    first.kill();  // SIGTERM does not end it while it holds the database
    QVERIFY(first.waitForFinished(60000));
    c->open();
    QVERIFY(c->isOpen());
    c->close();
    second.setProcessEnvironment(programEnvironment(work_.path() + "/runtime-c", database.path()));
    second.start(CALYNDRA_BINARY, {"--verificar"});
    QVERIFY(second.waitForFinished(60000));
    const QString out = QString::fromUtf8(second.readAllStandardOutput());
    QVERIFY2(second.exitCode() == 0 && out.contains("CONEXAO: " + database.path()),
             qPrintable(out + second.readAllStandardError()));
}

QTEST_GUILESS_MAIN(TestLockFolder)
#include "tst_lockfolder.moc"
