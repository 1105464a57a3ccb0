// What the growth charts draw, apart from the widgets: the weight axis, the
// patient's BMI dots and the CDC table beside the large chart.
#include <QtTest>

#include "reference/growthdata.h"

using reference::GrowthVisit;

namespace {

// Fields in GrowthVisit order: date, age in years (absent allowed), weight in kg, BMI; a 0 weight
// or BMI is treated below as not measured.
GrowthVisit visit(const QDate& date, std::optional<double> years, double weight, double bmi) {
    return GrowthVisit{date, years, weight, bmi};
}

// One visit per month from January 2025 at a fixed 30 years and no BMI, so only the weights vary.
std::vector<GrowthVisit> weights(const QList<double>& kilos) {
    std::vector<GrowthVisit> visits;
    QDate date(2025, 1, 10);
    for (double kg : kilos) {
        visits.push_back(visit(date, 30.0, kg, 0));
        date = date.addMonths(1);
    }
    return visits;
}

}  // namespace

class TestGrowthData : public QObject {
    Q_OBJECT
private slots:
    void weightAxis_data();
    void weightAxis();
    void unweighedVisitKeepsTheOthersPlaces();
    void weightLabelsAreMonthAndYear();
    void bmiDotsSkipMissingValues();
    void tableRows();
    void tableRowsOnlyBetweenTwoAndTwentyYears();
    void tableOfAnotherSexHasNoScore();
};

void TestGrowthData::weightAxis_data() {
    QTest::addColumn<QList<double>>("kilos");
    QTest::addColumn<int>("programmed");
    QTest::addColumn<double>("yMin");
    QTest::addColumn<double>("yMax");
    QTest::addColumn<double>("line");  // -1: no line
    // With weights 60 and 70 the axis runs 55 to 75, 5 kg beyond each extreme; a target below that
    // pulls yMin to 5 under it (50 → 45), one above pushes yMax to 5 over it (80 → 85), and one
    // inside leaves the axis alone (58, 73).
    QTest::newRow("P 50 under the weights") << QList<double>{60, 70} << 50 << 45.0 << 75.0 << 50.0;
    QTest::newRow("P 58 within the margin") << QList<double>{60, 70} << 58 << 55.0 << 75.0 << 58.0;
    QTest::newRow("P 80 above: axis widened")
        << QList<double>{60, 70} << 80 << 55.0 << 85.0 << 80.0;
    QTest::newRow("P 73 within the upper margin")
        << QList<double>{60, 70} << 73 << 55.0 << 75.0 << 73.0;
    // A programmed weight of 0 means no target, so no line is drawn.
    QTest::newRow("P 0 is no target") << QList<double>{60, 70} << 0 << 55.0 << 75.0 << -1.0;
    QTest::newRow("a 0-kg visit stays out")
        << QList<double>{60, 0, 70} << 0 << 55.0 << 75.0 << -1.0;
    // With no weighed visit the axis is built around the target alone: 62 ± 5 gives 57 to 67.
    QTest::newRow("no weight, target 62") << QList<double>{0} << 62 << 57.0 << 67.0 << 62.0;
}

void TestGrowthData::weightAxis() {
    QFETCH(QList<double>, kilos);
    QFETCH(int, programmed);
    QFETCH(double, yMin);
    QFETCH(double, yMax);
    QFETCH(double, line);
    const reference::WeightChart chart = reference::weightChart(weights(kilos), programmed);
    QCOMPARE(chart.yMin, yMin);
    QCOMPARE(chart.yMax, yMax);
    QCOMPARE(chart.xMin, 1.0);
    // x runs from position 1 to half a unit past the last visit, counting visits without a weight.
    QCOMPARE(chart.xMax, kilos.size() + 0.5);
    QCOMPARE(chart.target.has_value(), line >= 0);
    if (chart.target) QCOMPARE(*chart.target, line);
}

void TestGrowthData::unweighedVisitKeepsTheOthersPlaces() {
    const reference::WeightChart chart = reference::weightChart(weights({60, 0, 70.5}), 0);
    // The 0-kg visit gets no point but keeps its position, so the third visit stays at x = 3 and
    // its label is 03/2025.
    QCOMPARE(chart.points, (QList<QPointF>{{1, 60}, {3, 70.5}}));
    QCOMPARE(chart.dateLabels, (QStringList{"01/2025", "03/2025"}));
}

void TestGrowthData::weightLabelsAreMonthAndYear() {
    std::vector<GrowthVisit> visits = {visit(QDate(2024, 12, 2), 40.0, 61, 0),
                                       visit(QDate(2024, 12, 20), 40.0, 60.5, 0)};
    const reference::WeightChart chart = reference::weightChart(visits, 0);
    // Labels carry only month and year, so two visits in one month share a label.
    QCOMPARE(chart.dateLabels, (QStringList{"12/2024", "12/2024"}));
}

void TestGrowthData::bmiDotsSkipMissingValues() {
    std::vector<GrowthVisit> visits = {
        visit(QDate(2020, 1, 1), 3.5, 15, 16.0), visit(QDate(2020, 6, 1), 4.0, 0, 0),
        visit(QDate(2021, 1, 1), std::nullopt, 17, 15.0), visit(QDate(2021, 7, 1), 5.0, 18, 15.5)};
    // x is the age in months (3.5 years → 42, 5 years → 60); the visit with zero BMI and the one
    // without an age give no dot.
    QCOMPARE(reference::bmiPoints(visits), (QList<QPointF>{{42, 16.0}, {60, 15.5}}));
}

void TestGrowthData::tableRows() {
    std::vector<GrowthVisit> visits = {
        visit(QDate(2021, 3, 4), 5.0, 18, 15.5), visit(QDate(2021, 9, 4), 5.5, 19, 0),
        visit(QDate(2022, 3, 4), 3.0, 12, 12.0), visit(QDate(2022, 9, 4), 16.625, 90, 80.0)};
    // Rows keep visit order and use a comma decimal separator; the first matches the CDC
    // boy-60-months case, z 0.063977 → 0,06 and percentile 52.55 → 52,6.
    const auto rows = reference::cdcTableRows(visits, QStringLiteral("M"));
    QCOMPARE(int(rows.size()), 4);
    QCOMPARE(rows[0].date, QStringLiteral("04/03/2021"));
    QCOMPARE(rows[0].months, QStringLiteral("60,0"));
    QCOMPARE(rows[0].bmi, QStringLiteral("15,50"));
    QCOMPARE(rows[0].z, QStringLiteral("0,06"));
    QCOMPARE(rows[0].percentile, QStringLiteral("52,6"));
    QCOMPARE(rows[1].months, QStringLiteral("66,0"));
    // A zero BMI shows an em dash in BMI, z and percentile, while the age is still shown.
    QCOMPARE(rows[1].bmi, QStringLiteral("\u2014"));
    QCOMPARE(rows[1].z, QStringLiteral("\u2014"));
    QCOMPARE(rows[1].percentile, QStringLiteral("\u2014"));
    QCOMPARE(rows[2].percentile, QStringLiteral("< 0,1"));
    QVERIFY(rows[2].z.startsWith(QLatin1Char('-')));
    QCOMPARE(rows[3].percentile, QStringLiteral("> 99,9"));
    QCOMPARE(rows[3].bmi, QStringLiteral("80,00"));
    // 16.625 years × 12 = 199.5 months; an extreme BMI is still printed, with the percentile
    // capped at > 99,9.
    QCOMPARE(rows[3].months, QStringLiteral("199,5"));
}

void TestGrowthData::tableRowsOnlyBetweenTwoAndTwentyYears() {
    std::vector<GrowthVisit> visits = {
        visit(QDate(2010, 1, 1), 1.5, 10, 17.0), visit(QDate(2011, 1, 1), 2.0, 12, 16.0),
        visit(QDate(2029, 1, 1), 20.0, 60, 22.0), visit(QDate(2030, 1, 1), 20.01, 61, 22.0),
        visit(QDate(2031, 1, 1), std::nullopt, 61, 22.0)};
    // Only ages from 2 to 20 years inclusive get a row: 1.5 and 20.01 years and the visit without
    // an age are dropped.
    const auto rows = reference::cdcTableRows(visits, QStringLiteral("F"));
    QCOMPARE(int(rows.size()), 2);
    QCOMPARE(rows[0].months, QStringLiteral("24,0"));
    QCOMPARE(rows[1].months, QStringLiteral("240,0"));
}

void TestGrowthData::tableOfAnotherSexHasNoScore() {
    // With an empty sex the row still shows the BMI, but the z is a dash, matching bmiForAge
    // giving no result for a blank sex.
    const auto rows = reference::cdcTableRows({visit(QDate(2021, 3, 4), 5.0, 18, 15.5)}, QString());
    QCOMPARE(int(rows.size()), 1);
    QCOMPARE(rows[0].bmi, QStringLiteral("15,50"));
    QCOMPARE(rows[0].z, QStringLiteral("\u2014"));
}

QTEST_GUILESS_MAIN(TestGrowthData)
#include "tst_growthdata.moc"
