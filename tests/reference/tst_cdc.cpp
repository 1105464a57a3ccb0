// The CDC 2000 BMI-for-age reference against values computed apart from this code
// (Python's statistics.NormalDist on the same CDC file).
#include <QtTest>
#include <cmath>

#include "reference/cdc.h"

using reference::bmiForAge;

// One slot per property: exact z at the tabulated percentiles, values between table ages, no
// result outside the domain, and the curves built from the table.
class TestCdc : public QObject {
    Q_OBJECT
private slots:
    void publishedPercentilesGiveTheirZ();
    void betweenAges_data();
    void betweenAges();
    void noResultOutside_data();
    void noResultOutside();
    void curvesHoldThePublishedRows_data();
    void curvesHoldThePublishedRows();
    void curvesHaveTheTableAges();
    void otherSexHasNoCurves();
};

// Φ⁻¹(k/100) for the ten percentiles, from NormalDist().inv_cdf.
const double kQuantiles[10] = {-1.8807936081512509,
                               -1.6448536269514726,
                               -1.2815515655446008,
                               -0.6744897501960817,
                               0.0,
                               0.6744897501960817,
                               1.0364333894937894,
                               1.2815515655446008,
                               1.6448536269514715,
                               1.8807936081512504};

void TestCdc::publishedPercentilesGiveTheirZ() {
    int checked = 0;
    for (const QString& sex : {QStringLiteral("M"), QStringLiteral("F")}) {
        const auto& table = reference::cdcTable(sex);
        // 218 rows per sex: 24 and 240 months plus the 216 half-month ages from 24.5 to 239.5.
        QCOMPARE(int(table.size()), 218);
        for (const reference::CdcRow& row : table) {
            for (int k = 0; k < 10; ++k) {
                // Feeding each row's own tabulated percentile value back in must give that
                // percentile's normal quantile, so the conversion reproduces the table exactly at
                // its ages.
                const auto result = bmiForAge(sex, row.months, row.percentiles[size_t(k)]);
                QVERIFY(result.has_value());
                // Tolerance of 1e-6 on z; the failure names sex, age and percentile so the row at
                // fault can be found.
                if (std::abs(result->z - kQuantiles[k]) > 1e-6)
                    QFAIL(qPrintable(QStringLiteral("%1 %2 months P%3: z %4")
                                         .arg(sex)
                                         .arg(row.months)
                                         .arg(reference::kPercentiles[size_t(k)])
                                         .arg(result->z, 0, 'g', 12)));
                ++checked;
            }
        }
    }
    // 2 sexes × 218 rows × 10 percentiles = 4360, proving no row or percentile was skipped.
    QCOMPARE(checked, 4360);
    // 19.33801062 is the boys' 24-month value in the ninth column (19.338011 in the M 24 curve
    // row), whose quantile 1.6448536 rounds to 1.6449.
    QCOMPARE(QString::number(bmiForAge("M", 24, 19.33801062)->z, 'f', 4), QStringLiteral("1.6449"));
}

void TestCdc::betweenAges_data() {
    QTest::addColumn<QString>("sex");
    QTest::addColumn<double>("months");
    QTest::addColumn<double>("bmi");
    QTest::addColumn<double>("z");
    QTest::addColumn<double>("percentile");
    // All these ages except 240 fall between table ages, and the last two BMIs lie far beyond the
    // outer tabulated percentiles (z 2.67 and -5.13 against ±1.88).
    QTest::newRow("boy 42 months") << "M" << 42.0 << 16.0 << 0.165739 << 56.581889;
    QTest::newRow("boy 24,25 months") << "M" << 24.25 << 16.0 << -0.444265 << 32.842537;
    QTest::newRow("girl 96 months") << "F" << 96.0 << 20.0 << 1.503090 << 93.359209;
    QTest::newRow("girl 36 months") << "F" << 36.0 << 13.0 << -2.952755 << 0.157476;
    QTest::newRow("girl 239,75 months") << "F" << 239.75 << 21.7 << -0.004357 << 49.826167;
    QTest::newRow("boy 60 months") << "M" << 60.0 << 15.5 << 0.063977 << 52.550561;
    QTest::newRow("boy 240 months") << "M" << 240.0 << 30.0 << 1.557610 << 94.033712;
    QTest::newRow("boy 150,3 months, obese") << "M" << 150.3 << 40.0 << 2.674145 << 99.625400;
    QTest::newRow("girl 100,7 months, thin") << "F" << 100.7 << 11.0 << -5.125806 << 0.000015;
}

void TestCdc::betweenAges() {
    QFETCH(QString, sex);
    QFETCH(double, months);
    QFETCH(double, bmi);
    QFETCH(double, z);
    QFETCH(double, percentile);
    const auto result = bmiForAge(sex, months, bmi);
    QVERIFY(result.has_value());
    // z and percentile must agree within 1e-4; the message shows the computed value to ten digits.
    QVERIFY2(std::abs(result->z - z) < 1e-4, qPrintable(QString::number(result->z, 'g', 10)));
    QVERIFY2(std::abs(result->percentile - percentile) < 1e-4,
             qPrintable(QString::number(result->percentile, 'g', 10)));
}

void TestCdc::noResultOutside_data() {
    QTest::addColumn<QString>("sex");
    QTest::addColumn<double>("months");
    QTest::addColumn<double>("bmi");
    // Just outside 24 to 240 months, an unknown or blank sex, and a BMI not above zero each give
    // no result at all rather than an extreme z.
    QTest::newRow("23,9 months") << "M" << 23.9 << 16.0;
    QTest::newRow("240,1 months") << "F" << 240.1 << 21.0;
    QTest::newRow("sex X") << "X" << 60.0 << 16.0;
    QTest::newRow("blank sex") << "" << 60.0 << 16.0;
    QTest::newRow("BMI 0") << "M" << 60.0 << 0.0;
    QTest::newRow("BMI below 0") << "F" << 60.0 << -3.0;
}

void TestCdc::noResultOutside() {
    QFETCH(QString, sex);
    QFETCH(double, months);
    QFETCH(double, bmi);
    QVERIFY(!bmiForAge(sex, months, bmi).has_value());
}

void TestCdc::curvesHoldThePublishedRows_data() {
    QTest::addColumn<QString>("sex");
    QTest::addColumn<double>("months");
    QTest::addColumn<QString>("row");
    QTest::newRow("M 24") << "M" << 24.0
                          << "14.520953 14.737319 15.090328 15.741642 16.575028 17.557188 "
                             "18.162195 18.609481 19.338011 19.859858";
    QTest::newRow("M 60.5") << "M" << 60.5
                            << "13.655997 13.838548 14.137803 14.695038 15.419142 16.291484 "
                               "16.840758 17.253439 17.938925 18.441120";
    QTest::newRow("M 120.5") << "M" << 120.5
                             << "13.966731 14.218655 14.642603 15.472702 16.646138 18.245212 "
                                "19.390411 20.342695 22.154092 23.726961";
    QTest::newRow("M 180.5") << "M" << 180.5
                             << "16.208441 16.554811 17.136696 18.270934 19.857661 21.975317 "
                                "23.451171 24.647779 26.836880 28.635751";
    QTest::newRow("M 240") << "M" << 240.0
                           << "18.702737 19.120551 19.819101 21.167446 23.020294 25.423529 "
                              "27.046068 28.327698 30.589643 32.365366";
    QTest::newRow("F 24") << "F" << 24.0
                          << "14.147347 14.397871 14.801341 15.528076 16.423397 17.427457 "
                             "18.018206 18.441393 19.106235 19.564110";
    QTest::newRow("F 60.5") << "F" << 60.5
                            << "13.342524 13.520910 13.817255 14.383451 15.151884 16.138434 "
                               "16.801972 17.326572 18.257381 18.996150";
    QTest::newRow("F 120.5") << "F" << 120.5
                             << "13.740744 14.035354 14.531000 15.499923 16.862314 18.695202 "
                                "19.983998 21.036687 22.982577 24.603328";
    QTest::newRow("F 180.5") << "F" << 180.5
                             << "15.937855 16.309736 16.937674 18.173598 19.930566 22.330903 "
                                "24.045025 25.462044 28.123692 30.385202";
    QTest::newRow("F 240") << "F" << 240.0
                           << "17.430311 17.820090 18.481956 19.800176 21.716999 24.440096 "
                              "26.478720 28.237271 31.764743 35.056751";
}

void TestCdc::curvesHoldThePublishedRows() {
    QFETCH(QString, sex);
    QFETCH(double, months);
    QFETCH(QString, row);
    const auto curves = reference::percentileCurves(sex);
    QStringList found;
    // Each of the ten curves contributes the y of its point at that age, in curve order, so the
    // joined text is the table row from the lowest percentile to the highest.
    for (const QList<QPointF>& curve : curves) {
        for (const QPointF& p : curve)
            if (p.x() == months) found.append(QString::number(p.y(), 'f', 6));
    }
    QCOMPARE(found.join(QLatin1Char(' ')), row);
    // Rounded to six decimals in the curve itself, not only when written.
    for (const QList<QPointF>& curve : curves)
        for (const QPointF& p : curve)
            if (p.x() == months) QCOMPARE(p.y(), QString::number(p.y(), 'f', 6).toDouble());
}

void TestCdc::curvesHaveTheTableAges() {
    for (const QString& sex : {QStringLiteral("M"), QStringLiteral("F")}) {
        const auto curves = reference::percentileCurves(sex);
        for (const QList<QPointF>& curve : curves) {
            QCOMPARE(curve.size(), 218);
            // The first step is half a month (24 to 24.5), then whole months at half-month ages up
            // to 239.5, then a last point at 240.
            QCOMPARE(curve[0].x(), 24.0);
            QCOMPARE(curve[1].x(), 24.5);
            QCOMPARE(curve[2].x(), 25.5);
            QCOMPARE(curve[216].x(), 239.5);
            QCOMPARE(curve[217].x(), 240.0);
        }
        // Each curve lies above the one before it at every age.
        for (int k = 1; k < 10; ++k)
            for (int i = 0; i < 218; ++i) QVERIFY(curves[k][i].y() > curves[k - 1][i].y());
    }
}

void TestCdc::otherSexHasNoCurves() {
    // Lowercase m counts as another sex, so matching is case-sensitive; any curve returned for
    // these is empty.
    for (const QString& sex : {QStringLiteral("X"), QString(), QStringLiteral("m")})
        for (const QList<QPointF>& curve : reference::percentileCurves(sex))
            QVERIFY(curve.isEmpty());
}

QTEST_GUILESS_MAIN(TestCdc)
#include "tst_cdc.moc"
