/*
 * Checks the reference tables by sex and whole age. armLimitsByAge must cover each age from one to
 * 74 exactly once, and the lookups for arm muscle circumference, arm muscle area, triceps
 * skinfold, waist and fasting insulin must return the expected limits. Each lookup returns an
 * optional, which value_or maps to -1 so that a missing limit can sit in the same int or double
 * column as a real one.
 */
#include <QTest>

#include "consultations/limits.h"

using namespace consultations;

// The reference limits by sex and age that the evaluation of a consultation reads.
class TstLimits : public QObject {
    Q_OBJECT

private slots:
    void armBandsCoverEveryAgeFromOneTo74Once();
    void armLimits_data();
    void armLimits();
    void waistLimits_data();
    void waistLimits();
    void insulinLimits_data();
    void insulinLimits();
};

// The bands are walked in order, and each must start just after the previous one ends. For
// example, a band of 19 to 24 requires the next to start at 25. The final 75 shows that the last
// band ends at 74, with no gaps or overlaps.
void TstLimits::armBandsCoverEveryAgeFromOneTo74Once() {
    int expectedFrom = 1;
    for (const ArmLimitsRow& row : armLimitsByAge) {
        QCOMPARE(row.fromAge, expectedFrom);
        QVERIFY(row.toAge >= row.fromAge);
        expectedFrom = row.toAge + 1;
    }
    QCOMPARE(expectedFrom, 75);
}

void TstLimits::armLimits_data() {
    QTest::addColumn<QString>("sex");
    QTest::addColumn<int>("age");
    QTest::addColumn<int>("cmb");  // -1: no limit for the age
    QTest::addColumn<int>("amb");
    QTest::addColumn<int>("pt");

    QTest::newRow("boy of 1") << "M" << 1 << 147 << 1720 << 14;
    QTest::newRow("girl of 1") << "F" << 1 << 143 << 1621 << 14;
    QTest::newRow("boy of 10") << "M" << 10 << 221 << 3882 << 18;
    QTest::newRow("girl of 10") << "F" << 10 << 197 << 3093 << 23;
    QTest::newRow("boy of 18") << "M" << 18 << 324 << 8355 << 20;
    QTest::newRow("woman of 19, band 19-24") << "F" << 19 << 249 << 4940 << 30;
    QTest::newRow("woman of 24, band 19-24") << "F" << 24 << 249 << 4940 << 30;
    QTest::newRow("man of 25, band 25-34") << "M" << 25 << 326 << 8436 << 20;
    QTest::newRow("woman of 64, band 55-64") << "F" << 64 << 280 << 6247 << 36;
    QTest::newRow("man of 65, band 65-74") << "M" << 65 << 306 << 7453 << 19;
    QTest::newRow("woman of 74, band 65-74") << "F" << 74 << 279 << 6214 << 34;
    // An age past 74 takes the last band.
    QTest::newRow("man of 90 takes the band from 65") << "M" << 90 << 306 << 7453 << 19;
    // A blank sex, like any sex other than "M", reads the female column.
    QTest::newRow("blank sex takes the female column") << "" << 10 << 197 << 3093 << 23;
    // Ages under one, including negative ones, have no limit at all.
    QTest::newRow("under one year") << "M" << 0 << -1 << -1 << -1;
    QTest::newRow("negative age") << "F" << -3 << -1 << -1 << -1;
}

void TstLimits::armLimits() {
    QFETCH(QString, sex);
    QFETCH(int, age);
    QFETCH(int, cmb);
    QFETCH(int, amb);
    QFETCH(int, pt);
    QCOMPARE(armMuscleCircumferenceLimit(sex, age).value_or(-1), cmb);
    QCOMPARE(armMuscleAreaLimit(sex, age).value_or(-1), amb);
    QCOMPARE(tricepsSkinfoldLimit(sex, age).value_or(-1), pt);
}

void TstLimits::waistLimits_data() {
    QTest::addColumn<QString>("sex");
    QTest::addColumn<int>("age");
    QTest::addColumn<int>("limit");  // -1: no limit in the table

    QTest::newRow("boy of 5") << "M" << 5 << 59;
    QTest::newRow("girl of 5") << "F" << 5 << 57;
    QTest::newRow("boy of 13") << "M" << 13 << 95;
    QTest::newRow("girl of 17") << "F" << 17 << 86;
    QTest::newRow("blank sex, 8") << "" << 8 << 73;
    // The waist table runs from 5 to 17, so 4 and 18 have no limit.
    QTest::newRow("boy of 4") << "M" << 4 << -1;
    QTest::newRow("girl of 18") << "F" << 18 << -1;
}

void TstLimits::waistLimits() {
    QFETCH(QString, sex);
    QFETCH(int, age);
    QFETCH(int, limit);
    QCOMPARE(waistCircumferenceLimit(sex, age).value_or(-1), limit);
}

void TstLimits::insulinLimits_data() {
    QTest::addColumn<QString>("sex");
    QTest::addColumn<int>("age");
    QTest::addColumn<double>("limit");  // -1: no limit in the table

    // The insulin table runs from 7 to 18, so 6 and 19 have no limit.
    QTest::newRow("boy of 7") << "M" << 7 << 7.5;
    QTest::newRow("girl of 7") << "F" << 7 << 4.1;
    QTest::newRow("boy of 13") << "M" << 13 << 13.0;
    QTest::newRow("girl of 18") << "F" << 18 << 12.0;
    QTest::newRow("boy of 6") << "M" << 6 << -1.0;
    QTest::newRow("girl of 19") << "F" << 19 << -1.0;
}

void TstLimits::insulinLimits() {
    QFETCH(QString, sex);
    QFETCH(int, age);
    QFETCH(double, limit);
    // Missing limits map to -1.0, so the double column compares like the others.
    QCOMPARE(fastingInsulinLimit(sex, age).value_or(-1.0), limit);
}

QTEST_GUILESS_MAIN(TstLimits)
#include "tst_limits.moc"
