/*
 * Tests the plan page's logic with no QApplication, as QTEST_APPLESS_MAIN runs it: the balloon
 * text built for a food group, the meal labels, computeTotals turning PlanSums into formatted
 * labels and three energy bars, and the bands pyramidBand draws. Numbers are expected with a comma
 * as decimal and a dot as thousands separator. As the rows' figures show, each macronutrient's
 * energy is its grams times 4 for carbohydrate and protein and times 9 for fat.
 */
#include <QtTest>
#include <algorithm>

#include "plans/foodgroups.h"
#include "plans/meals.h"
#include "plans/plantotals.h"

// The plan page's logic apart from widgets and database: balloon texts, the
// order of the meal labels, the totals arithmetic and the pyramid's bands.
class TestPlanLogic : public QObject {
    Q_OBJECT
private slots:
    void balloonTextHasItsFixedLines_data();
    void balloonTextHasItsFixedLines();
    void mealLabelsSortInTheOrderOfTheDay();
    void totals_data();
    void totals();
    void sharesAddUpTo100_data();
    void sharesAddUpTo100();
    void pyramidBandsNarrowUpwards();
};

// One row per food group code: the expected calories line, padding included, and the examples
// line.
void TestPlanLogic::balloonTextHasItsFixedLines_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("calories");
    QTest::addColumn<QString>("examples");
    QTest::newRow("branco") << 19 << "              75,00  CALORIAS"
                            << "Ex.: ARROZ, PÃO, BARRA DE CEREAIS";
    QTest::newRow("verde") << 25 << "              38,00  CALORIAS"
                           << "Ex.: TOMATE, ALFACE, REPOLHO";
    QTest::newRow("laranja") << 22 << "              35,00  CALORIAS"
                             << "Ex.: LARANJA, UVA, MAÇA";
    // 120,00 is one character longer than the other values, so this row checks the padding for a
    // wider number.
    QTest::newRow("amarelo, six characters") << 21 << "            120,00  CALORIAS"
                                             << "Ex.: IOGURTE, QUEIJO, LEITE";
    QTest::newRow("vermelho") << 24 << "              65,00  CALORIAS"
                              << "Ex.: BIFE, OVO, MERLUZA";
    QTest::newRow("marrom") << 26 << "              20,00  CALORIAS"
                            << "Ex.: ERVILHA, FEIJÃO, SOJA";
    QTest::newRow("cinza") << 20 << "              37,00  CALORIAS"
                           << "Ex.: AZEITE, MANTEIGA, MAIONESE";
    QTest::newRow("azul") << 23 << "              55,00  CALORIAS"
                          << "Ex.: BOMBOM, REFRIGERANTE, CERVEJA";
}

void TestPlanLogic::balloonTextHasItsFixedLines() {
    QFETCH(int, code);
    QFETCH(QString, calories);
    QFETCH(QString, examples);
    // Checked for null before it is dereferenced; each code here must be a known group.
    const FoodGroup* group = foodGroup(code);
    QVERIFY(group);
    // Header, calories line, one blank line, then the examples.
    QCOMPARE(balloonText(*group), "1 PORÇÃO CONTÉM:\n" + calories + "\n\n" + examples);
}

// meals() must give 14 labels whose plain code-unit order is the order of the day: "01 - CAFÉ DA
// MANHÃ" precedes "01.1 - EXTRA 01" because the space (0x20) sorts before the dot (0x2E).
void TestPlanLogic::mealLabelsSortInTheOrderOfTheDay() {
    QStringList labels;
    for (const Meal& m : meals()) labels << m.label;
    QCOMPARE(labels.size(), 14);
    std::sort(labels.begin(), labels.end());  // by character code, as the database sorts them
    const QStringList day = {"01 - CAFÉ DA MANHÃ", "01.1 - EXTRA 01", "02 - COLAÇÃO",
                             "02.1 - EXTRA 02",    "03 - ALMOÇO",     "03.1 EXTRA 03",
                             "04 - LANCHE",        "04.1 - EXTRA 04", "05 - JANTAR",
                             "05.1 - EXTRA 05",    "06 - CEIA",       "06.1 - EXTRA 06",
                             "07 - EXTRA",         "07.1 - EXTRA 07"};
    QCOMPARE(labels, day);
}

void TestPlanLogic::totals_data() {
    QTest::addColumn<PlanSums>("sums");
    QTest::addColumn<QStringList>("grams");     // carbohydrate, fat, protein, iron
    QTest::addColumn<QStringList>("calories");  // carbohydrate, fat, protein
    QTest::addColumn<QStringList>("shares");
    QTest::addColumn<QStringList>("marks");

    // With no sums every label is zero and no bars are made, so marks is empty.
    QTest::newRow("empty plan") << PlanSums{}
                                << QStringList{"0,00 gr", "0,00 gr", "0,00 gr", "0,00 gr"}
                                << QStringList{"0,00 cal", "0,00 cal", "0,00 cal"}
                                << QStringList{"0,00%", "0,00%", "0,00%"} << QStringList{};
    // Three portions of GRUPO BRANCO: 45 g, 3 g, 6 g; 180 + 27 + 24 = 231 cal.
    QTest::newRow("three portions of white")
        << PlanSums{225, 45, 3, 6, 1.5} << QStringList{"45,00 gr", "3,00 gr", "6,00 gr", "1,50 gr"}
        << QStringList{"180,00 cal", "27,00 cal", "24,00 cal"}
        << QStringList{"77,92%", "11,69%", "10,39%"}
        << QStringList{"77,92 %", "11,69 %", "10,39 %"};
    // 300 g × 4, 120 g × 9 and 250 g × 4 give 1200, 1080 and 1000 cal, 3280 in all; 1200/3280 is
    // 36,585…%, shown as 36,59%, and thousands get a dot.
    QTest::newRow("thousands") << PlanSums{0, 300, 120, 250, 12.25}
                               << QStringList{"300,00 gr", "120,00 gr", "250,00 gr", "12,25 gr"}
                               << QStringList{"1.200,00 cal", "1.080,00 cal", "1.000,00 cal"}
                               << QStringList{"36,59%", "32,93%", "30,49%"}
                               << QStringList{"36,59 %", "32,93 %", "30,49 %"};
    // The groups' own calories, the first field, do not count toward macronutrient energy: with
    // zero grams there is no energy, so shares stay zero and no bars are built.
    QTest::newRow("calories without macronutrients")
        << PlanSums{150, 0, 0, 0, 0} << QStringList{"0,00 gr", "0,00 gr", "0,00 gr", "0,00 gr"}
        << QStringList{"0,00 cal", "0,00 cal", "0,00 cal"} << QStringList{"0,00%", "0,00%", "0,00%"}
        << QStringList{};
    // 4 g of fat give 36 cal and the whole 100% share; the own calories of 37 are ignored.
    QTest::newRow("fat only") << PlanSums{37, 0, 4, 0, 0}
                              << QStringList{"0,00 gr", "4,00 gr", "0,00 gr", "0,00 gr"}
                              << QStringList{"0,00 cal", "36,00 cal", "0,00 cal"}
                              << QStringList{"0,00%", "100,00%", "0,00%"}
                              << QStringList{"0,00 %", "100,00 %", "0,00 %"};
}

void TestPlanLogic::totals() {
    QFETCH(PlanSums, sums);
    QFETCH(QStringList, grams);
    QFETCH(QStringList, calories);
    QFETCH(QStringList, shares);
    QFETCH(QStringList, marks);
    const PlanTotals t = computeTotals(sums);
    QCOMPARE((QStringList{t.gramsCarbohydrate, t.gramsFat, t.gramsProtein, t.iron}), grams);
    QCOMPARE((QStringList{t.caloriesCarbohydrate, t.caloriesFat, t.caloriesProtein}), calories);
    QCOMPARE((QStringList{t.shareCarbohydrate, t.shareFat, t.shareProtein}), shares);
    // Bars come in carbohydrate, fat, protein order; each mark is its share with a space before
    // the percent sign.
    QStringList shownMarks, names;
    for (const EnergyBar& b : t.bars) {
        shownMarks << b.mark;
        names << b.name;
    }
    QCOMPARE(shownMarks, marks);
    if (!marks.isEmpty()) {
        QCOMPARE(names, (QStringList{"Carboidratos", "Gorduras", "Proteinas"}));
        QCOMPARE(t.bars[0].colour, QColor(Qt::yellow));
        QCOMPARE(t.bars[1].colour, QColor(0, 128, 0));
        QCOMPARE(t.bars[2].colour, QColor(Qt::red));
    }
    // blankTotal gives the bare zero, without unit.
    QCOMPARE(blankTotal(), QStringLiteral("0,00"));
}

void TestPlanLogic::sharesAddUpTo100_data() {
    QTest::addColumn<PlanSums>("sums");
    QTest::newRow("balanced") << PlanSums{0, 55.5, 21.3, 17.25, 0};
    // 4 + 9 + 4 = 17 cal: 23,53% + 52,94% + 23,53% rounds to exactly 100,00.
    QTest::newRow("odd thirds") << PlanSums{0, 1, 1, 1, 0};
    // A fat share far below 1% next to large ones must still leave the rounded total within
    // tolerance.
    QTest::newRow("tiny fat") << PlanSums{0, 300, 0.1, 40, 0};
    // The groups' own calories do not enter the shares.
    QTest::newRow("own calories disagree") << PlanSums{9999, 9, 0.3, 3.7, 0};
}

void TestPlanLogic::sharesAddUpTo100() {
    QFETCH(PlanSums, sums);
    const PlanTotals t = computeTotals(sums);
    // Every row has macronutrients, so there is energy and all three bars exist.
    QVERIFY(t.energy > 0);
    QCOMPARE(int(t.bars.size()), 3);
    double values = 0, shown = 0;
    for (const EnergyBar& b : t.bars) values += b.value;
    for (const QString& s : {t.shareCarbohydrate, t.shareFat, t.shareProtein}) {
        QString n = s;
        n.chop(1);  // "%"
        // Dots are thousands separators and are removed before the comma becomes a decimal point.
        shown += n.remove('.').replace(',', '.').toDouble();
    }
    QVERIFY2(qAbs(values - 100) < 1e-9, qPrintable(QString::number(values)));
    // Each share is rounded to two decimals, off by at most 0,005, so three of them stay within
    // 0,015 of 100; the bar values are unrounded and sum to 100 up to floating error.
    QVERIFY2(qAbs(shown - 100) <= 0.015, qPrintable(QString::number(shown)));
}

// Bands are numbered from the bottom; points 0 and 1 form the bottom edge, left then right, and
// points 2 and 3 the top edge, right then left, as the width computations assume.
void TestPlanLogic::pyramidBandsNarrowUpwards() {
    const QRectF area(10, 20, 300, 240);
    // previousWidth starts above the area's width so the first band passes the narrowing check;
    // previousTop starts at the bottom so band 1 must sit on it.
    double previousTop = area.bottom(), previousWidth = area.width() + 1;
    for (int band = 1; band <= kPyramidBands; ++band) {
        const QPolygonF p = pyramidBand(area, band);
        QCOMPARE(p.size(), 4);
        const QRectF box = p.boundingRect();
        // A margin of 0,01 absorbs floating error at the edges.
        QVERIFY(area.adjusted(-0.01, -0.01, 0.01, 0.01).contains(box));
        QCOMPARE(box.bottom(), previousTop);  // stacked without gaps
        QVERIFY(box.width() < previousWidth);
        const double bottomWidth = p[1].x() - p[0].x(), topWidth = p[2].x() - p[3].x();
        QVERIFY(topWidth < bottomWidth);
        QVERIFY(qAbs(box.center().x() - area.center().x()) < 1e-9);
        previousTop = box.top();
        previousWidth = bottomWidth;
    }
    // The top band reaches the area's top, so the bands fill the whole height.
    QVERIFY(qAbs(previousTop - area.top()) < 1e-9);
}

QTEST_APPLESS_MAIN(TestPlanLogic)
#include "tst_planlogic.moc"
