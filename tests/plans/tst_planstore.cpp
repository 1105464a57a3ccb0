/*
 * Runs the plan store's add, read, sum and remove calls against a fresh test database, once with
 * the consultation owner and once with the template owner, so the same assertions cover both
 * kinds. Each test opens a transaction on the seeded connection and builds a PlanStore over it. It
 * then adds portions by owner key, group and meal label, and reads the rows and totals back to
 * check how portions merge into items.
 */
#include <QtTest>

#include "db/connection.h"
#include "db/query.h"
#include "db/transaction.h"
#include "planfixture.h"
#include "plans/meals.h"
#include "plans/planstore.h"
#include "testdb.h"

using testsupport::TestDatabase;

// The statements of the plan page on a real database, for both kinds of owner:
// the page is written once and serves a consultation and a template.
class TestPlanStore : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void portionsOfOneMealAndGroupShareOneItem_data();
    void portionsOfOneMealAndGroupShareOneItem();
    void removingTakesTheWholeItem_data();
    void removingTakesTheWholeItem();

private:
    std::unique_ptr<TestDatabase> database_;
    std::unique_ptr<db::Connection> connection_;
};

// QtTest calls this before every test function and data row, so each row starts from a newly
// created database with the owners seeded.
void TestPlanStore::init() {
    database_ = std::make_unique<TestDatabase>();
    connection_ = database_->connection();
    plantest::seedOwners(*connection_);
}

void TestPlanStore::cleanup() {
    // The connection is released before the database it was taken from.
    connection_.reset();
    database_.reset();
}

void TestPlanStore::portionsOfOneMealAndGroupShareOneItem_data() {
    QTest::addColumn<bool>("consultation");
    QTest::newRow("consultation") << true;
    QTest::newRow("template") << false;
}

void TestPlanStore::portionsOfOneMealAndGroupShareOneItem() {
    QFETCH(bool, consultation);
    const PlanOwner owner = consultation ? consultationPlanOwner() : templatePlanOwner();
    // key and other are two owners of the same kind; adding to other checks that reading key does
    // not pick up that owner's item.
    const qint64 key = consultation ? plantest::kConsultation : plantest::kTemplate;
    const qint64 other = consultation ? plantest::kOtherConsultation : plantest::kOtherTemplate;
    db::Transaction t(*connection_);
    PlanStore store(owner, t);
    const QString cafe = meals()[0].label, lanche = meals()[3].label;
    store.addPortion(key, 19, cafe);
    store.addPortion(key, 21, lanche);
    // A second portion of group 19 in the same meal must merge into the first item, giving
    // quantity 2 rather than a third row.
    store.addPortion(key, 19, cafe);
    store.addPortion(other, 19, cafe);  // another owner's item stays apart

    db::Query q(t);
    const std::vector<PlanRow> rows = store.readPlan(q, key);
    // Two rows are expected, the merged cafe item and the lanche item, and the test relies on the
    // first meal's row coming before the fourth meal's.
    QCOMPARE(int(rows.size()), 2);
    const PlanRow& white = rows[0];
    QCOMPARE(white.owner, key);
    QCOMPARE(white.meal, cafe);
    QCOMPARE(white.group, 19);
    QCOMPARE(white.groupName, QStringLiteral("GRUPO BRANCO"));
    QCOMPARE(white.unit, QStringLiteral("PORÇÃO(ÕES)"));
    QCOMPARE(white.quantity, 2.0);
    // REFERENCIAS 19: 75 kcal, 15 g, 1 g, 2 g, 0,5 per portion.
    QCOMPARE(white.calories, 150.0);
    QCOMPARE(white.carbohydrate, 30.0);
    QCOMPARE(white.fat, 2.0);
    QCOMPARE(white.protein, 4.0);
    QCOMPARE(white.iron, 1.0);
    QCOMPARE(rows[1].meal, lanche);
    QCOMPARE(rows[1].groupName, QStringLiteral("GRUPO AMARELO"));
    QCOMPARE(rows[1].quantity, 1.0);

    // 19 twice and 21 (120 kcal, 9 g, 6,5 g, 6,5 g, 0,1) once.
    const PlanSums sums = store.readSums(key);
    // Totals add both items: 150+120=270, 30+9=39, 2+6,5=8,5, 4+6,5=10,5.
    QCOMPARE(sums.calories, 270.0);
    QCOMPARE(sums.carbohydrate, 39.0);
    QCOMPARE(sums.fat, 8.5);
    QCOMPARE(sums.protein, 10.5);
    // 1+0,1 is not exactly 1,1 in binary floating point, so iron is compared with a tolerance.
    QVERIFY(qAbs(sums.iron - 1.1) < 1e-9);
    // A key with no items must give sums that add to zero.
    const PlanSums none = store.readSums(999);
    QCOMPARE(none.calories + none.carbohydrate + none.fat + none.protein + none.iron, 0.0);
}

void TestPlanStore::removingTakesTheWholeItem_data() {
    // Reuses the consultation and template rows, so removal is checked for both owners.
    portionsOfOneMealAndGroupShareOneItem_data();
}

void TestPlanStore::removingTakesTheWholeItem() {
    QFETCH(bool, consultation);
    const PlanOwner owner = consultation ? consultationPlanOwner() : templatePlanOwner();
    const qint64 key = consultation ? plantest::kConsultation : plantest::kTemplate;
    db::Transaction t(*connection_);
    PlanStore store(owner, t);
    // Four portions of group 24 in one meal collapse into a single item of quantity 4.
    for (int i = 0; i < 4; ++i) store.addPortion(key, 24, meals()[2].label);
    store.addPortion(key, 25, meals()[2].label);
    db::Query q(t);
    std::vector<PlanRow> rows = store.readPlan(q, key);
    QCOMPARE(int(rows.size()), 2);
    QCOMPARE(rows[0].quantity, 4.0);
    // removeItem deletes by the item's key in one call, so all four portions go at once, leaving
    // only the group 25 row.
    store.removeItem(rows[0].key);
    rows = store.readPlan(q, key);
    QCOMPARE(int(rows.size()), 1);
    QCOMPARE(rows[0].group, 25);
}

QTEST_GUILESS_MAIN(TestPlanStore)
#include "tst_planstore.moc"
