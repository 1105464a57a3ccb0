/*
 * Drives PlanPage, shown offscreen over a test database, through real mouse and keyboard events,
 * then reads back its grid model, total labels, chart bars, footer and plan rows. Two connections
 * are kept: seeder_ commits fixture rows and reads the committed plan, while the page writes
 * through tra_, a transaction on connection_ that the test commits or rolls back in the host
 * window's place. startPage builds and shows the page, loads a consultation and sets the editing
 * state, in that order. Message boxes go to a ScriptedMessages recorder whose answers are set
 * before the action that asks.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QBarSet>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedBarSeries>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

#include "common/readonlycontrol.h"
#include "db/connection.h"
#include "db/query.h"
#include "db/transaction.h"
#include "planfixture.h"
#include "plans/balloonhint.h"
#include "plans/foodgroups.h"
#include "plans/gridfooter.h"
#include "plans/planchart.h"
#include "plans/planpage.h"
#include "scriptedmessages.h"
#include "testdb.h"

using plantest::kConsultation;
using testsupport::ScriptedMessages;
using testsupport::TestDatabase;

namespace {

const QString kCafe = QStringLiteral("01 - CAFÉ DA MANHÃ");
const QString kAlmoco = QStringLiteral("03 - ALMOÇO");
// The 14 meal labels in day order: a main meal at each even index and its extra at the next odd
// one, which mealButtonsStoreTheirLabels_data indexes by.
const QStringList kDay = {"01 - CAFÉ DA MANHÃ", "01.1 - EXTRA 01", "02 - COLAÇÃO",
                          "02.1 - EXTRA 02",    "03 - ALMOÇO",     "03.1 EXTRA 03",
                          "04 - LANCHE",        "04.1 - EXTRA 04", "05 - JANTAR",
                          "05.1 - EXTRA 05",    "06 - CEIA",       "06.1 - EXTRA 06",
                          "07 - EXTRA",         "07.1 - EXTRA 07"};

// Turns a share label into a number: "77,92%" loses the percent sign and any thousands dot, and
// the comma becomes a point, giving 77.92.
double shareValue(QString text) {  // "77,92%"
    text.chop(1);
    return text.remove('.').replace(',', '.').toDouble();
}

}  // namespace

// The plan page of a consultation on a real database, shown offscreen: clicks on
// the pyramid, double clicks on the grid, totals and chart, balloons, the
// editing state and the host's transaction.
class TestPlanPage : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void emptyPlanShowsZerosAndNoBars();
    void threeClicksGiveOneItemOfThreePortions();
    void sameGroupUnderTwoMealsGivesTwoItems();
    void mealButtonsStoreTheirLabels_data();
    void mealButtonsStoreTheirLabels();
    void mealsSortInTheOrderOfTheDay();
    void sharesAddUpTo100_data();
    void sharesAddUpTo100();
    void groupsWithoutMacronutrientsGiveZeroShares();
    void doubleClickRemovesTheWholeItem_data();
    void doubleClickRemovesTheWholeItem();
    void browseStateIgnoresClicksAndDoubleClicks();
    void confirmOrCancelOfTheConsultation_data();
    void confirmOrCancelOfTheConsultation();
    void databaseErrorKeepsPendingChanges();
    void loadShowsTheGivenOwnerAndKeepsTheMeal();
    void balloonShowsTheGroupInEveryState_data();
    void balloonShowsTheGroupInEveryState();
    void bandsLieInPyramidOrder_data();
    void bandsLieInPyramidOrder();
    void editingStateSwitchesMenuTypeAndPrinting_data();
    void editingStateSwitchesMenuTypeAndPrinting();
    void mealButtonsStandInTwoRowsOfSeven();
    void templateOwnerUsesTheSamePage();

private:
    void startPage(qint64 consultation, bool editing);
    void clickGroup(int code);
    void chooseMeal(const char* buttonName);
    void doubleClickItem(int meal, int item);
    void doubleClickAt(QWidget* widget, const QPoint& pos);
    QStringList gridLines() const;
    QStringList meals() const;
    QStringList totals() const;
    QStringList chartBars() const;
    QString footer() const;

    std::unique_ptr<TestDatabase> database_;
    // Commits fixture rows and reads the committed plan, apart from the page's connection.
    std::unique_ptr<db::Connection> seeder_;
    std::unique_ptr<db::Connection> connection_;
    // The page's transaction; tests commit or roll it back as the host window would.
    std::unique_ptr<db::Transaction> tra_;
    std::unique_ptr<ScriptedMessages> boxes_;
    std::unique_ptr<PlanPage> page_;
};

void TestPlanPage::init() {
    database_ = std::make_unique<TestDatabase>();
    seeder_ = database_->connection();
    // Owners are committed before tra_ is opened, so the page's transaction sees them.
    plantest::seedOwners(*seeder_);
    connection_ = database_->connection();
    tra_ = std::make_unique<db::Transaction>(*connection_);
    boxes_ = std::make_unique<ScriptedMessages>();
}

void TestPlanPage::cleanup() {
    // Taken before teardown but checked only at the end, since a failing QVERIFY2 returns and
    // would skip the resets.
    const QStringList unchecked = boxes_->take();
    // The page goes before tra_, which it was built with, the transaction before its connection,
    // and both connections before the database.
    page_.reset();
    tra_.reset();
    connection_.reset();
    seeder_.reset();
    database_.reset();
    boxes_.reset();
    QVERIFY2(unchecked.isEmpty(), qPrintable(unchecked.join('|')));
}

void TestPlanPage::startPage(qint64 consultation, bool editing) {
    // The consultation variant of the page, as opposed to templatePlanOwner in
    // templateOwnerUsesTheSamePage.
    page_ = std::make_unique<PlanPage>(consultationPlanOwner(), *tra_);
    page_->resize(1200, 760);
    page_->show();
    // Clicks are sent to positions in the laid-out window, so the page must be exposed before any
    // test acts on it.
    QVERIFY(QTest::qWaitForWindowExposed(page_.get()));
    page_->load(consultation);
    page_->setEditing(editing);
}

void TestPlanPage::clickGroup(int code) {
    // Each group's pyramid image is found by the name foodGroup gives it and clicked at its
    // centre.
    auto* image = page_->findChild<QWidget*>(foodGroup(code)->imageName);
    QVERIFY(image);
    QTest::mouseClick(image, Qt::LeftButton, {}, image->rect().center());
}

void TestPlanPage::chooseMeal(const char* buttonName) {
    auto* button = page_->findChild<QToolButton*>(buttonName);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

void TestPlanPage::doubleClickItem(int meal, int item) {
    QTreeView* grid = page_->grdGrade();
    // Item rows are children of their meal row: meal is the top-level row, item the row under it.
    const QModelIndex index = grid->model()->index(item, 0, grid->model()->index(meal, 0));
    QVERIFY(index.isValid());
    // Scrolls first so the item's visual rectangle lies inside the viewport.
    grid->scrollTo(index);
    doubleClickAt(grid->viewport(), grid->visualRect(index).center());
}

// Through the window, as the system delivers them: press, release, press, release.
void TestPlanPage::doubleClickAt(QWidget* widget, const QPoint& pos) {
    // Coordinates are mapped to the page because the event goes to its window, which routes it to
    // the widget under the point.
    QTest::mouseDClick(page_->windowHandle(), Qt::LeftButton, {}, widget->mapTo(page_.get(), pos));
}

// Each meal row's text, then its items as "  item | quantity | unit | calories".
QStringList TestPlanPage::gridLines() const {
    const QAbstractItemModel* m = page_->grdGrade()->model();
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r) {
        const QModelIndex meal = m->index(r, 0);
        out << meal.data().toString();
        // Marks a collapsed meal so tests can check that every meal is expanded.
        if (!page_->grdGrade()->isExpanded(meal)) out << "(collapsed)";
        for (int i = 0; i < m->rowCount(meal); ++i) {
            QStringList cells;
            // Takes every column from Item to Calorias, the four shown per item.
            for (int c = PlanGridModel::Item; c <= PlanGridModel::Calorias; ++c)
                cells << m->index(i, c, meal).data().toString();
            out << "  " + cells.join(" | ");
        }
    }
    return out;
}

QStringList TestPlanPage::meals() const {
    const QAbstractItemModel* m = page_->grdGrade()->model();
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, 0).data(PlanGridModel::MealRole).toString();
    return out;
}

QStringList TestPlanPage::totals() const {
    QStringList out;
    // Grams of carbohydrate, fat and protein, their calories, their shares, then iron; tests read
    // the shares at indexes 6 to 8.
    for (const char* name : {"lblTotCar", "lblTotGor", "lblTotPro", "lblCalCar", "lblCalGor",
                             "lblCalPro", "lblPerCar", "lblPerGor", "lblPerPro", "lblFerro"})
        out << page_->findChild<QLabel*>(name)->text();
    return out;
}

// Each bar of the chart as "name value colour mark".
QStringList TestPlanPage::chartBars() const {
    auto* chart = page_->findChild<PlanChart*>("Chart1");
    const QStringList marks = chart->marks();
    QStringList out;
    const auto sets = chart->series()->barSets();
    for (int i = 0; i < sets.size(); ++i) {
        double value = 0;
        // A bar's value is the sum over its set's categories; a set without a mark shows "?".
        for (int c = 0; c < sets[i]->count(); ++c) value += sets[i]->at(c);
        out << QStringLiteral("%1 %2 %3 %4")
                   .arg(sets[i]->label(), QString::number(value, 'f', 2), sets[i]->color().name(),
                        i < marks.size() ? marks[i] : "?");
    }
    return out;
}

QString TestPlanPage::footer() const {
    return page_->findChild<GridFooter*>("grdGradeRodape")->text();
}

void TestPlanPage::emptyPlanShowsZerosAndNoBars() {
    page_ = std::make_unique<PlanPage>(consultationPlanOwner(), *tra_);
    // Before load the labels hold the bare zero, without units.
    QCOMPARE(totals(), QStringList(10, "0,00"));  // before any plan is read

    // An item of the other consultation must not appear in this one.
    plantest::seedItem(*seeder_, plantest::kOtherConsultation, kCafe, 19, 2);
    startPage(kConsultation, true);
    QCOMPARE(totals(), (QStringList{"0,00 gr", "0,00 gr", "0,00 gr", "0,00 cal", "0,00 cal",
                                    "0,00 cal", "0,00%", "0,00%", "0,00%", "0,00 gr"}));
    // No energy, so no bars and no marks.
    QCOMPARE(chartBars(), QStringList());
    QVERIFY(page_->findChild<PlanChart*>("Chart1")->marks().isEmpty());
    QCOMPARE(gridLines(), QStringList());
    QCOMPARE(footer(), QStringLiteral("0,00"));
    QCOMPARE(page_->findChild<QLabel*>("lblDica")->text(),
             QStringLiteral("Clique com o botão de Atalho do mouse sobre\n"
                            "o Gupo para visualizar as suas propriedades"));
}

void TestPlanPage::threeClicksGiveOneItemOfThreePortions() {
    startPage(kConsultation, true);
    // Breakfast is selected and checked before any meal button is clicked.
    QCOMPARE(page_->selectedMeal(), kCafe);
    QVERIFY(page_->findChild<QToolButton*>("btnCafe")->isChecked());
    for (int i = 0; i < 3; ++i) clickGroup(19);

    // Three clicks on one group under one meal become a single item of 3 portions: 3 × 75 = 225,
    // which is also the meal's header total and the footer.
    QCOMPARE(gridLines(), (QStringList{kCafe + "   -> TOTAL DE CALORIAS: 225,00",
                                       "  GRUPO BRANCO | 3,00 | PORÇÃO(ÕES) | 225,00"}));
    QCOMPARE(footer(), QStringLiteral("225,00"));
    // The item is written to the page's transaction at once.
    QCOMPARE(plantest::planIn(*tra_, kConsultation), QStringList{kCafe + "|19|3"});
    // GRUPO BRANCO: 15 g, 1 g, 2 g and 0,5 of iron per portion.
    QCOMPARE(totals(), (QStringList{"45,00 gr", "3,00 gr", "6,00 gr", "180,00 cal", "27,00 cal",
                                    "24,00 cal", "77,92%", "11,69%", "10,39%", "1,50 gr"}));
    // Bar values use a point, as QString::number gives them, while marks keep the comma.
    QCOMPARE(chartBars(),
             (QStringList{"Carboidratos 77.92 #ffff00 77,92 %", "Gorduras 11.69 #008000 11,69 %",
                          "Proteinas 10.39 #ff0000 10,39 %"}));
    // Nothing is committed by the page.
    QCOMPARE(plantest::committedPlan(*seeder_, kConsultation), QStringList());
    QVERIFY(!page_->findChild<PlanChart*>("Chart1")->grab().isNull());
}

void TestPlanPage::sameGroupUnderTwoMealsGivesTwoItems() {
    startPage(kConsultation, true);
    clickGroup(24);
    chooseMeal("btnAlmoco");
    QCOMPARE(page_->selectedMeal(), kAlmoco);
    clickGroup(24);
    clickGroup(24);
    // Items are kept per meal and group: 65 under breakfast, 2 × 65 = 130 under lunch, 195 in the
    // footer.
    QCOMPARE(gridLines(), (QStringList{kCafe + "   -> TOTAL DE CALORIAS: 65,00",
                                       "  GRUPO VERMELHO | 1,00 | PORÇÃO(ÕES) | 65,00",
                                       kAlmoco + "   -> TOTAL DE CALORIAS: 130,00",
                                       "  GRUPO VERMELHO | 2,00 | PORÇÃO(ÕES) | 130,00"}));
    QCOMPARE(footer(), QStringLiteral("195,00"));
    QCOMPARE(plantest::planIn(*tra_, kConsultation),
             (QStringList{kCafe + "|24|1", kAlmoco + "|24|2"}));
}

void TestPlanPage::mealButtonsStoreTheirLabels_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("label");
    const char* rows[][2] = {{"btnCafe", "CAFÉ MANHÃ"}, {"btnColocao", "COLAÇÃO"},
                             {"btnAlmoco", "ALMOÇO"},   {"btnLanche", "LANCHE"},
                             {"btnJantar", "JANTAR"},   {"btnCeia", "CEIA"},
                             {"btnExtra", "EXTRA"}};
    // Main buttons map to even kDay indexes; btnExtraN maps to index 2N − 1, so btnExtra3 stores
    // "03.1 EXTRA 03".
    for (int i = 0; i < 7; ++i)
        QTest::newRow(rows[i][0]) << rows[i][0] << QString::fromUtf8(rows[i][1]) << kDay[2 * i];
    for (int i = 1; i <= 7; ++i) {
        const QString name = QStringLiteral("btnExtra%1").arg(i);
        QTest::newRow(qPrintable(name))
            << name << QStringLiteral("EXTRA 0%1").arg(i) << kDay[2 * i - 1];
    }
}

void TestPlanPage::mealButtonsStoreTheirLabels() {
    QFETCH(QString, button);
    QFETCH(QString, caption);
    QFETCH(QString, label);
    startPage(kConsultation, true);
    auto* b = page_->findChild<QToolButton*>(button);
    QVERIFY(b);
    QCOMPARE(b->text(), caption);
    // The chosen meal receives the click on group 22, and only that meal row appears.
    chooseMeal(qPrintable(button));
    QVERIFY(b->isChecked());
    clickGroup(22);
    QCOMPARE(plantest::planIn(*tra_, kConsultation), QStringList{label + "|22|1"});
    QCOMPARE(meals(), QStringList{label});
}

void TestPlanPage::mealsSortInTheOrderOfTheDay() {
    startPage(kConsultation, true);
    // Meals are filled in reverse order of the day, yet the grid lists them in day order.
    const char* buttons[] = {"btnExtra7", "btnExtra",   "btnExtra6", "btnCeia",   "btnExtra5",
                             "btnJantar", "btnExtra4",  "btnLanche", "btnExtra3", "btnAlmoco",
                             "btnExtra2", "btnColocao", "btnExtra1", "btnCafe"};
    for (const char* b : buttons) {
        chooseMeal(b);
        clickGroup(25);
    }
    QCOMPARE(meals(), kDay);
    // "EXTRA 01" between breakfast and "COLAÇÃO", every group expanded.
    QVERIFY(gridLines().mid(0, 6) == (QStringList{kCafe + "   -> TOTAL DE CALORIAS: 38,00",
                                                  "  GRUPO VERDE | 1,00 | PORÇÃO(ÕES) | 38,00",
                                                  "01.1 - EXTRA 01   -> TOTAL DE CALORIAS: 38,00",
                                                  "  GRUPO VERDE | 1,00 | PORÇÃO(ÕES) | 38,00",
                                                  "02 - COLAÇÃO   -> TOTAL DE CALORIAS: 38,00",
                                                  "  GRUPO VERDE | 1,00 | PORÇÃO(ÕES) | 38,00"}));
    QVERIFY(!gridLines().contains("(collapsed)"));
    // 14 meals × 38 = 532.
    QCOMPARE(footer(), QStringLiteral("532,00"));
}

void TestPlanPage::sharesAddUpTo100_data() {
    QTest::addColumn<QList<int>>("groups");
    QTest::newRow("one white") << QList<int>{19};
    QTest::newRow("one of each group") << QList<int>{19, 20, 21, 22, 23, 24, 25, 26};
    QTest::newRow("meat and oil") << QList<int>{24, 24, 20};
    QTest::newRow("fruit and vegetables") << QList<int>{25, 22, 22};
}

void TestPlanPage::sharesAddUpTo100() {
    QFETCH(QList<int>, groups);
    startPage(kConsultation, true);
    for (int g : groups) clickGroup(g);
    const QStringList t = totals();
    // Rounded shares may miss 100 by at most 0,015.
    const double shown = shareValue(t[6]) + shareValue(t[7]) + shareValue(t[8]);
    QVERIFY2(qAbs(shown - 100) <= 0.015, qPrintable(t.join(' ')));
    const QStringList bars = chartBars();
    QCOMPARE(bars.size(), 3);
    QVERIFY(bars[0].startsWith("Carboidratos ") && bars[1].startsWith("Gorduras ") &&
            bars[2].startsWith("Proteinas "));
    for (int i = 0; i < 3; ++i) {  // each bar carries its share and shows it as its mark
        QString share = t[6 + i];
        share.chop(1);
        // The label minus its percent sign, plus " %", is the mark: "77,92%" becomes "77,92 %".
        QVERIFY2(bars[i].endsWith(" " + share + " %"), qPrintable(bars[i] + " / " + t[6 + i]));
    }
}

void TestPlanPage::groupsWithoutMacronutrientsGiveZeroShares() {
    // Zeroes every group's carbohydrate, fat and protein in the reference table, leaving their own
    // calories and iron.
    plantest::execCommitted(*seeder_,
                            "UPDATE REFERENCIAS SET REF_CAR__ = 0, REF_GOR__ = 0, REF_PRO__ = 0");
    startPage(kConsultation, true);
    clickGroup(19);
    clickGroup(21);
    QCOMPARE(footer(), QStringLiteral("195,00"));  // the groups' own calories
    // With no grams there is no energy: shares are zero, no bars are built, and only iron, 0,60
    // gr, remains.
    QCOMPARE(totals(), (QStringList{"0,00 gr", "0,00 gr", "0,00 gr", "0,00 cal", "0,00 cal",
                                    "0,00 cal", "0,00%", "0,00%", "0,00%", "0,60 gr"}));
    QCOMPARE(chartBars(), QStringList());
}

void TestPlanPage::doubleClickRemovesTheWholeItem_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("Sim: the item goes") << true;
    QTest::newRow("Não: the plan stays") << false;
}

void TestPlanPage::doubleClickRemovesTheWholeItem() {
    QFETCH(bool, yes);
    startPage(kConsultation, true);
    clickGroup(25);
    // Four clicks on group 21 merge into one item of 4 × 120 = 480.
    for (int i = 0; i < 4; ++i) clickGroup(21);
    const QStringList before = gridLines();
    QCOMPARE(before.at(2), QStringLiteral("  GRUPO AMARELO | 4,00 | PORÇÃO(ÕES) | 480,00"));

    boxes_->answer(yes);
    // Row 1 of breakfast is the yellow item; a confirmed double click removes it with all four
    // portions, not one.
    doubleClickItem(0, 1);
    QCOMPARE(boxes_->take(),
             QStringList{"confirm: Tem certeza que deseja excluir o item selecionado ?"});
    if (yes) {
        QCOMPARE(gridLines(), (QStringList{kCafe + "   -> TOTAL DE CALORIAS: 38,00",
                                           "  GRUPO VERDE | 1,00 | PORÇÃO(ÕES) | 38,00"}));
        QCOMPARE(plantest::planIn(*tra_, kConsultation), QStringList{kCafe + "|25|1"});
        // What is left is one green portion, 6,50 g of carbohydrate.
        QCOMPARE(totals().at(0), QStringLiteral("6,50 gr"));
    } else {
        QCOMPARE(gridLines(), before);
        QCOMPARE(plantest::planIn(*tra_, kConsultation),
                 (QStringList{kCafe + "|25|1", kCafe + "|21|4"}));
    }
    // A double click on a meal's row removes nothing and asks nothing.
    const QStringList after = gridLines();
    QTreeView* grid = page_->grdGrade();
    // Row 0 at the top level is the breakfast row itself.
    doubleClickAt(grid->viewport(), grid->visualRect(grid->model()->index(0, 0)).center());
    QCOMPARE(boxes_->take(), QStringList());
    QCOMPARE(gridLines(), after);
}

void TestPlanPage::browseStateIgnoresClicksAndDoubleClicks() {
    // Committed before the page loads, so the browse page has an item to double click.
    plantest::seedItem(*seeder_, kConsultation, kCafe, 19, 2);
    startPage(kConsultation, false);
    const QStringList before = gridLines();
    clickGroup(19);
    clickGroup(23);
    doubleClickItem(0, 0);
    QCOMPARE(gridLines(), before);
    QCOMPARE(plantest::planIn(*tra_, kConsultation), QStringList{kCafe + "|19|2"});
    // Nothing is asked either: the browse state ignores the double click before any confirmation.
    QVERIFY(boxes_->shown().isEmpty());
    chooseMeal("btnJantar");  // the meal buttons work in every state
    QCOMPARE(page_->selectedMeal(), QStringLiteral("05 - JANTAR"));
}

void TestPlanPage::confirmOrCancelOfTheConsultation_data() {
    QTest::addColumn<bool>("confirm");
    QTest::newRow("Confirmar commits") << true;
    QTest::newRow("Cancelar rolls back") << false;
}

void TestPlanPage::confirmOrCancelOfTheConsultation() {
    QFETCH(bool, confirm);
    // The plan starts as two committed items, white under breakfast and red under lunch.
    plantest::seedItem(*seeder_, kConsultation, kCafe, 19, 2);
    plantest::seedItem(*seeder_, kConsultation, kAlmoco, 24, 1);
    startPage(kConsultation, false);
    const QStringList committedGrid = gridLines();
    const QStringList committed = plantest::committedPlan(*seeder_, kConsultation);

    page_->setEditing(true);  // "Alterar Consulta Atual"
    clickGroup(19);
    // The blue item goes under "03.1 EXTRA 03", after breakfast and lunch in the grid.
    chooseMeal("btnExtra3");
    clickGroup(23);
    boxes_->answer(true);
    doubleClickItem(1, 0);  // the lunch's meat
    QCOMPARE(boxes_->take().size(), 1);
    // Breakfast's white grows to 3, the blue under extra 03 is added and lunch's meat is gone;
    // planIn sorts by meal label, so breakfast comes first.
    const QStringList changed = {kCafe + "|19|3", "03.1 EXTRA 03|23|1"};
    QCOMPARE(plantest::planIn(*tra_, kConsultation), changed);
    const QStringList changedGrid = gridLines();

    if (confirm)
        tra_->commit();
    else
        tra_->rollback();
    page_->setEditing(false);
    page_->load(kConsultation);
    QCOMPARE(gridLines(), confirm ? changedGrid : committedGrid);
    QCOMPARE(plantest::committedPlan(*seeder_, kConsultation), confirm ? changed : committed);
}

// A concurrent change to the item the next click would update makes that write fail; the page must
// show the error and keep its pending rows.
void TestPlanPage::databaseErrorKeepsPendingChanges() {
    plantest::seedItem(*seeder_, kConsultation, kCafe, 19, 1);
    startPage(kConsultation, true);
    clickGroup(25);  // pending in the page's transaction
    const QStringList pending = gridLines();

    // A second transaction on the page's own connection, so the conflict arises without a third
    // connection.
    db::Transaction other(*connection_);  // another station changes the same item
    db::Query update(other);
    update.setSql("UPDATE CONSULTAS_PLANO SET PLA_QTD__ = 5 WHERE PLA_ITE__ = 19");
    // exec returns the number of rows changed: the one white item.
    QCOMPARE(update.exec(), 1);

    // Updating the white item now conflicts with the uncommitted update in other.
    clickGroup(19);
    const QStringList shown = boxes_->take();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].startsWith("error: ") &&
                 shown[0].contains("update conflicts with concurrent update"),
             qPrintable(shown[0]));
    // The grid still shows the pending green item and the unchanged white one.
    QCOMPARE(gridLines(), pending);
    other.rollback();
    // Once other rolls back, the page's pending green item commits, and the failed increment has
    // left the white quantity at 1.
    tra_->commit();
    QCOMPARE(plantest::committedPlan(*seeder_, kConsultation),
             (QStringList{kCafe + "|19|1", kCafe + "|25|1"}));
}

void TestPlanPage::loadShowsTheGivenOwnerAndKeepsTheMeal() {
    plantest::seedItem(*seeder_, kConsultation, kCafe, 19, 1);
    plantest::seedItem(*seeder_, plantest::kOtherConsultation, kAlmoco, 26, 3);
    startPage(kConsultation, true);
    chooseMeal("btnLanche");
    // Loading another consultation replaces owner and rows but keeps the chosen meal.
    page_->load(plantest::kOtherConsultation);
    QCOMPARE(page_->ownerKey(), plantest::kOtherConsultation);
    QCOMPARE(gridLines(), (QStringList{kAlmoco + "   -> TOTAL DE CALORIAS: 60,00",
                                       "  GRUPO MARROM | 3,00 | PORÇÃO(ÕES) | 60,00"}));
    QCOMPARE(page_->plan().rows().size(), size_t(1));
    QCOMPARE(page_->selectedMeal(), QStringLiteral("04 - LANCHE"));
    // New portions go to the owner just loaded; the first consultation keeps its single item.
    clickGroup(26);
    QCOMPARE(plantest::planIn(*tra_, plantest::kOtherConsultation),
             (QStringList{kAlmoco + "|26|3", "04 - LANCHE|26|1"}));
    QCOMPARE(plantest::planIn(*tra_, kConsultation), QStringList{kCafe + "|19|1"});
}

void TestPlanPage::balloonShowsTheGroupInEveryState_data() {
    QTest::addColumn<bool>("editing");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("text");
    for (bool editing : {false, true}) {
        const char* state = editing ? "editing" : "browse";
        // Browse and editing rows for two groups, the balloon text padded as in TestPlanLogic.
        QTest::addRow("%s, amarelo", state) << editing << 21 << "GRUPO AMARELO"
                                            << "1 PORÇÃO CONTÉM:\n            120,00  CALORIAS\n\n"
                                               "Ex.: IOGURTE, QUEIJO, LEITE";
        QTest::addRow("%s, azul", state) << editing << 23 << "GRUPO AZUL"
                                         << "1 PORÇÃO CONTÉM:\n              55,00  CALORIAS\n\n"
                                            "Ex.: BOMBOM, REFRIGERANTE, CERVEJA";
    }
}

void TestPlanPage::balloonShowsTheGroupInEveryState() {
    QFETCH(bool, editing);
    QFETCH(int, code);
    QFETCH(QString, header);
    QFETCH(QString, text);
    startPage(kConsultation, editing);
    QWidget* image = page_->findChild<QWidget*>(foodGroup(code)->imageName);
    // The image's helpKeyword property holds the group's header shown in the balloon.
    QCOMPARE(image->property("helpKeyword").toString(), header);
    const QPoint at = image->rect().center();
    // Sent directly as a mouse context menu event, the right click on the pyramid image.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, image->mapToGlobal(at));
    QApplication::sendEvent(image, &event);

    BalloonHint* balloon = page_->balloon();
    QVERIFY(balloon->isVisible());
    QCOMPARE(balloon->objectName(), QStringLiteral("Hints"));
    QCOMPARE(balloon->header(), header);
    QCOMPARE(balloon->text(), text);
    QCOMPARE(plantest::planIn(*tra_, kConsultation), QStringList());  // a right click adds nothing
    QTest::mouseClick(balloon->closeButton(), Qt::LeftButton);
    QVERIFY(!balloon->isVisible());
}

void TestPlanPage::bandsLieInPyramidOrder_data() {
    QTest::addColumn<int>("band");
    QTest::addColumn<QString>("image");
    QTest::addColumn<int>("code");
    const char* images[] = {"imgBranco",   "imgVerde",  "imgLaranja", "imgAmarelo",
                            "imgVermelho", "imgMarrom", "imgCinza",   "imgAzul"};
    const int codes[] = {19, 25, 22, 21, 24, 26, 20, 23};
    // Band 1 is the bottom of the pyramid; each image carries its group code in the tag property.
    for (int i = 0; i < 8; ++i) QTest::newRow(images[i]) << i + 1 << images[i] << codes[i];
}

void TestPlanPage::bandsLieInPyramidOrder() {
    QFETCH(int, band);
    QFETCH(QString, image);
    QFETCH(int, code);
    startPage(kConsultation, true);
    QWidget* panel = page_->findChild<QWidget*>("pnlPiramide");
    QWidget* img = panel->findChild<QWidget*>(image);
    QVERIFY(img);
    QCOMPARE(img->property("tag").toInt(), code);
    if (band > 1) {  // above the band below it, and narrower
        const QWidget* below = panel->findChild<QWidget*>(
            QStringList{"imgBranco", "imgVerde", "imgLaranja", "imgAmarelo", "imgVermelho",
                        "imgMarrom", "imgCinza"}[band - 2]);
        QVERIFY(img->geometry().bottom() <= below->geometry().top());
        QVERIFY(img->width() < below->width());
    }
    // A click on the pyramid where the band lies adds a portion of its group.
    const QPoint point = img->geometry().center();
    // Nothing covers the image's centre, so a click through the window lands on it.
    QCOMPARE(panel->childAt(point), img);
    QTest::mouseClick(page_->windowHandle(), Qt::LeftButton, {}, panel->mapTo(page_.get(), point));
    QCOMPARE(plantest::planIn(*tra_, kConsultation),
             QStringList{kCafe + "|" + QString::number(code) + "|1"});
}

void TestPlanPage::editingStateSwitchesMenuTypeAndPrinting_data() {
    QTest::addColumn<bool>("editing");
    QTest::newRow("browse") << false;
    QTest::newRow("editing") << true;
}

void TestPlanPage::editingStateSwitchesMenuTypeAndPrinting() {
    QFETCH(bool, editing);
    startPage(kConsultation, editing);
    QComboBox* cbo = page_->cboCardapio();
    QCOMPARE(cbo->objectName(), QStringLiteral("cboCardapio"));
    // The menu type list cannot be typed into; only its six entries can be chosen.
    QVERIFY(!cbo->isEditable());
    QStringList items;
    for (int i = 0; i < cbo->count(); ++i) items << cbo->itemText(i);
    QCOMPARE(items, (QStringList{"PADRÃO", "GANHO DE MASSA", "DIABETES", "DISLIPIDEMIA",
                                 "HIPERTENSÃO", "HIPERURICEMIA"}));
    QCOMPARE(page_->btnImprimePlano()->text(), QStringLiteral("Imprimir Plano"));
    QCOMPARE(page_->btnImprimeCardapio()->text(), QStringLiteral("Imprimir Cardápio"));
    // Printing is offered only outside editing, and in browse the combo box is read-only with the
    // (247, 239, 230) background.
    QCOMPARE(page_->btnImprimePlano()->isEnabled(), !editing);
    QCOMPARE(page_->btnImprimeCardapio()->isEnabled(), !editing);
    QCOMPARE(isControlReadOnly(cbo), !editing);
    QCOMPARE(cbo->palette().color(QPalette::Base) == QColor(247, 239, 230), !editing);

    page_->setMenuType("DIABETES");
    cbo->setFocus();
    // From DIABETES, one step down gives DISLIPIDEMIA when editing; in browse the read-only combo
    // keeps DIABETES.
    QTest::keyClick(cbo, Qt::Key_Down);
    QCOMPARE(page_->menuType(),
             editing ? QStringLiteral("DISLIPIDEMIA") : QStringLiteral("DIABETES"));

    QSignalSpy printPlan(page_.get(), &PlanPage::imprimePlanoClicked);
    QSignalSpy printMenu(page_.get(), &PlanPage::imprimeCardapioClicked);
    QTest::mouseClick(page_->btnImprimePlano(), Qt::LeftButton);
    QTest::mouseClick(page_->btnImprimeCardapio(), Qt::LeftButton);
    // Disabled buttons ignore the clicks, so no signal comes while editing.
    QCOMPARE(printPlan.count(), editing ? 0 : 1);
    QCOMPARE(printMenu.count(), editing ? 0 : 1);
}

void TestPlanPage::mealButtonsStandInTwoRowsOfSeven() {
    startPage(kConsultation, false);
    const char* mains[] = {"btnCafe",   "btnColocao", "btnAlmoco", "btnLanche",
                           "btnJantar", "btnCeia",    "btnExtra"};
    // Starts below any x so the first main button passes the left-to-right check.
    int previousX = -1;
    for (int i = 0; i < 7; ++i) {
        const QWidget* main = page_->findChild<QWidget*>(mains[i]);
        const QWidget* extra = page_->findChild<QWidget*>(QStringLiteral("btnExtra%1").arg(i + 1));
        QVERIFY(main && extra);
        QCOMPARE(extra->x(), main->x());  // each extra under its meal
        QVERIFY(extra->y() > main->y());
        // All main buttons share breakfast's row, each extra lies below its meal, and the columns
        // run left to right.
        QCOMPARE(main->y(), page_->findChild<QWidget*>("btnCafe")->y());
        QVERIFY(main->x() > previousX);
        previousX = main->x();
    }
    // One radio group: choosing a meal releases the one before.
    chooseMeal("btnExtra5");
    QVERIFY(!page_->findChild<QToolButton*>("btnCafe")->isChecked());
    QCOMPARE(page_->selectedMeal(), QStringLiteral("05.1 - EXTRA 05"));
}

// The configuration window's template page: the same page on DIETAS_ITENS,
// without menu type and print buttons.
void TestPlanPage::templateOwnerUsesTheSamePage() {
    // Built on templatePlanOwner and loaded with kTemplate rather than a consultation.
    page_ = std::make_unique<PlanPage>(templatePlanOwner(), *tra_);
    page_->resize(1200, 760);
    page_->show();
    QVERIFY(QTest::qWaitForWindowExposed(page_.get()));
    page_->load(plantest::kTemplate);
    page_->setEditing(true);
    // The accessors return null and no child of that name exists: these widgets are not built for
    // templates.
    QVERIFY(!page_->cboCardapio() && !page_->findChild<QWidget*>("cboCardapio"));
    QVERIFY(!page_->btnImprimePlano() && !page_->btnImprimeCardapio());
    clickGroup(20);
    clickGroup(20);
    // Two clicks on group 20 merge as for a consultation: 2 × 37 = 74 cal, and 2 × 4 g = 8,00 g of
    // fat.
    QCOMPARE(gridLines(), (QStringList{kCafe + "   -> TOTAL DE CALORIAS: 74,00",
                                       "  GRUPO CINZA | 2,00 | PORÇÃO(ÕES) | 74,00"}));
    QCOMPARE(totals().at(1), QStringLiteral("8,00 gr"));
    // The consultation's plan stays empty; the portions went to the template.
    QCOMPARE(plantest::planIn(*tra_, kConsultation), QStringList());
}

QTEST_MAIN(TestPlanPage)
#include "tst_planpage.moc"
