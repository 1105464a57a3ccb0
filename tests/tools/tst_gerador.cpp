/*
 * Runs the generator's command-line program as a child process, the way a user would, and checks
 * its exit code, its printed text and the rows it leaves in a test database. `run` starts the
 * program and collects its exit code and both output streams. `count` opens its own connection to
 * read one table's row count and closes it before returning, so each run finds the file free. The
 * tests cover filling a database, refusing to add to it without `--acrescentar`, creating a new
 * database first, and rejecting bad arguments with exit code 2 and the usage text.
 */
#include <QProcess>
#include <QtTest>

#include "db/connection.h"
#include "db/query.h"
#include "db/transaction.h"
#include "testdb.h"

using testsupport::TestDatabase;

// The command-line program over the generator, run as the user runs it. The
// embedded engine lets one process at a time open a file, so the test opens the
// database only between runs.
class TestGerador : public QObject {
    Q_OBJECT
private slots:
    void fillsAndRefusesToAddWithoutTheFlag();
    void createsTheDatabaseFirst();
    void rejectsBadArguments_data();
    void rejectsBadArguments();

private:
    // The outcome of one run of the program; `exitCode` is -1 when the program timed out or did
    // not exit normally.
    struct Run {
        int exitCode;
        QString out;
        QString err;
    };
    static Run run(const QStringList& arguments);
    static qint64 count(const QString& path, const QString& table);
};

TestGerador::Run TestGerador::run(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(GERADOR_PATH), arguments);
    // Waits up to two minutes. On timeout it kills the child and waits again, so the process
    // cannot keep holding the database file, and reports "did not finish" in `err`.
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return {-1, {}, QStringLiteral("did not finish")};
    }
    // After a crash the exit code means nothing, so a non-normal exit is reported as -1.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

// Opens a fresh connection on every call and closes it before returning, because the file must be
// free for the program's next run. `table` is pasted into the SQL as it is, so only fixed table
// names are passed in.
qint64 TestGerador::count(const QString& path, const QString& table) {
    db::Connection connection;
    connection.setDatabaseName(path);
    connection.setUser(testsupport::testUser());
    connection.setPassword(testsupport::testPassword());
    db::Transaction transaction(connection);
    db::Query q(transaction);
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM ") + table);
    q.open();
    const qint64 n = q.field(0).asInteger();
    transaction.commit();
    connection.close();
    return n;
}

void TestGerador::fillsAndRefusesToAddWithoutTheFlag() {
    TestDatabase database;
    // A fixed seed and base date make every run draw the same patients.
    const QStringList common{"--banco", database.path(), "--semente",
                             "3",       "--data-base",   "15/06/2024"};

    // Six patients with two consultations each gives 12 consultations.
    Run r = run(common + QStringList{"--pacientes", "6", "--consultas", "2"});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QVERIFY2(r.out.contains("Pacientes gravados: 6 (códigos 1 a 6)"), qPrintable(r.out));
    QVERIFY2(r.out.contains("Consultas: 12"), qPrintable(r.out));
    QVERIFY2(r.out.contains("Itens de plano: "), qPrintable(r.out));
    QCOMPARE(count(database.path(), "PACIENTES"), 6);
    QCOMPARE(count(database.path(), "CONSULTAS"), 12);

    // With six patients already stored and no `--acrescentar`, the program exits 1 and writes
    // nothing, so the count stays 6.
    r = run(common + QStringList{"--pacientes", "2"});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains("já tem 6 paciente(s)") && r.err.contains("--acrescentar"),
             qPrintable(r.err));
    QCOMPARE(count(database.path(), "PACIENTES"), 6);

    // Appending continues the codes after the largest, 6, giving codes 7 and 8; consultations grow
    // from 12 to 12 + 2 × 1 = 14.
    r = run(common + QStringList{"--pacientes", "2", "--consultas", "1", "--acrescentar"});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QVERIFY2(r.out.contains("Pacientes gravados: 2 (códigos 7 a 8)"), qPrintable(r.out));
    QCOMPARE(count(database.path(), "PACIENTES"), 8);
    QCOMPARE(count(database.path(), "CONSULTAS"), 14);

    // --criar never overwrites a database.
    r = run(common + QStringList{"--criar", "--acrescentar"});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains("já existe"), qPrintable(r.err));
    QCOMPARE(count(database.path(), "PACIENTES"), 8);
}

void TestGerador::createsTheDatabaseFirst() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("NOVO.FDB");

    // Without `--criar` a missing database is refused, and no file may be left behind.
    Run r = run({"--banco", path, "--pacientes", "3"});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains("--criar"), qPrintable(r.err));
    QVERIFY(!QFile::exists(path));

    // The range "0-0" asks for no plan items, so CONSULTAS_PLANO stays empty. Three patients with
    // one consultation each gives 3 consultations. The test user and password are passed so that
    // `count` can log in to the new file later.
    r = run({"--banco", path, "--criar", "--pacientes", "3", "--consultas", "1", "--itens-plano",
             "0-0", "--usuario", testsupport::testUser(), "--senha", testsupport::testPassword()});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QVERIFY2(r.out.contains("Banco criado"), qPrintable(r.out));
    QCOMPARE(count(path, "PACIENTES"), 3);
    QCOMPARE(count(path, "CONSULTAS"), 3);
    QCOMPARE(count(path, "CONSULTAS_PLANO"), 0);
    // The reference rows come with the schema.
    QCOMPARE(count(path, "REFERENCIAS"), 8);
}

void TestGerador::rejectsBadArguments_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    // Every row must fail with exit code 2, which keeps argument errors apart from the generator's
    // refusals (exit code 1).
    QTest::newRow("no database") << QStringList{"--pacientes", "3"} << "Informe o banco";
    QTest::newRow("negative count")
        << QStringList{"--banco", "x.fdb", "--pacientes", "-1"} << "Valor inválido";
    // 31 February is not a calendar date.
    QTest::newRow("bad date") << QStringList{"--banco", "x.fdb", "--data-base", "31/02/2024"}
                              << "Valor inválido";
    // The minimum, 20, is above the maximum, 10.
    QTest::newRow("plan range") << QStringList{"--banco", "x.fdb", "--itens-plano", "20-10"}
                                << "Valor inválido";
    QTest::newRow("unknown option")
        << QStringList{"--banco", "x.fdb", "--rapido", "1"} << "Opção desconhecida";
}

void TestGerador::rejectsBadArguments() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const Run r = run(arguments);
    QCOMPARE(r.exitCode, 2);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    QVERIFY2(r.err.contains("Uso: calyndra-gerador"), qPrintable(r.err));
}

QTEST_GUILESS_MAIN(TestGerador)
#include "tst_gerador.moc"
