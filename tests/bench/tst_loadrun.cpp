#include <QtTest>

#include "bench/load.h"
#include "testdb.h"

// The load run in its short form: two stations for ten seconds through the test
// server, one killed in the middle of a consultation. Only the end check is
// asserted (speed belongs to the benchmark program's report).
class TestLoadRun : public QObject {
    Q_OBJECT
private slots:
    void nothingLostNothingPartial();
};

void TestLoadRun::nothingLostNothingPartial() {
    REQUIRE_SERVER();
    testsupport::TestDatabase database;
    QTemporaryDir logs;
    load::Plan plan;
    plan.database = database.serverPath();
    plan.stations = 2;
    plan.seconds = 10;
    plan.killOne = true;
    plan.folder = logs.path();
    QVERIFY(load::isLocalServer(plan.database));
    load::populate(plan.database, 60);

    const load::Outcome outcome = load::run(CALYNDRA_BENCH, plan);
    const QString report = load::describe(outcome, plan);
    QVERIFY2(outcome.killed && outcome.killedRolledBack, qPrintable(report));
    QVERIFY2(outcome.confirmed > 0, qPrintable(report));
    QCOMPARE(outcome.lost, 0);
    QCOMPARE(outcome.partial, 0);
    QCOMPARE(outcome.conflictsNotAtOnce, 0);
    QVERIFY2(outcome.validation.isEmpty(), qPrintable(outcome.validation));
    QVERIFY2(outcome.problems.isEmpty(), qPrintable(report));
}

QTEST_MAIN(TestLoadRun)
#include "tst_loadrun.moc"
