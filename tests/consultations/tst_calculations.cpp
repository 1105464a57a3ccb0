/*
 * Checks the consultation's derived-field formulas on the texts a nutritionist types, with decimal
 * comma, and on the texts they produce. Functions that return an optional are passed through
 * shown(), which keeps a field's earlier text when there is no result. The other functions return
 * a text directly, with the literal 0.00 for input they cannot use. A few rows call the numeric
 * CalculaGorduraPregas and CalculaGorduraResistencia directly to pin their age limits and zero
 * divisors. The arm-muscle and lipid tests feed one result's text into the next function, as the
 * grid's fields do.
 */
#include <QTest>

#include "consultations/calculations.h"

using namespace consultations;

// The derived fields of the current consultation, from the texts typed into its
// column as the nutritionist types them (decimal comma).
class TstCalculations : public QObject {
    Q_OBJECT

private slots:
    void bodyMassIndex_data();
    void bodyMassIndex();
    void basalEnergyExpenditure_data();
    void basalEnergyExpenditure();
    void bodyFatFromSkinfolds_data();
    void bodyFatFromSkinfolds();
    void skinfoldFormulaIsZeroOutsideItsAges_data();
    void skinfoldFormulaIsZeroOutsideItsAges();
    void bodyFatFromResistance_data();
    void bodyFatFromResistance();
    void resistanceFormulaNeverDividesByZero();
    void armMuscle_data();
    void armMuscle();
    void lipids_data();
    void lipids();
};

namespace {
// What the window does for a field that keeps its text when there is no result.
QString shown(const std::optional<QString>& result, const QString& before) {
    // An empty optional stands for no result, so the field would keep before unchanged.
    return result ? *result : before;
}
}  // namespace

void TstCalculations::bodyMassIndex_data() {
    QTest::addColumn<QString>("weight");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("imc");  // the field's text, which held "16,53" before

    // clang-format off
    QTest::newRow("20 kg, 110 cm") << "20" << "110" << "16,53";
    QTest::newRow("decimal comma") << "20,5" << "110" << "16,94";
    QTest::newRow("adult, 70 kg, 170 cm") << "70" << "170" << "24,22";
    // Missing, zero or unreadable input gives no result, so the expected text is the earlier
    // 16,53, not a zero.
    QTest::newRow("height cleared keeps the text") << "20" << "" << "16,53";
    QTest::newRow("weight cleared keeps the text") << "" << "110" << "16,53";
    QTest::newRow("zeros keep the text") << "0" << "0" << "16,53";
    QTest::newRow("unreadable height keeps the text") << "20" << "1,,10" << "16,53";
    // clang-format on
}

void TstCalculations::bodyMassIndex() {
    QFETCH(QString, weight);
    QFETCH(QString, height);
    QFETCH(QString, imc);
    QCOMPARE(shown(bodyMassIndexText(weight, height), QStringLiteral("16,53")), imc);
}

void TstCalculations::basalEnergyExpenditure_data() {
    QTest::addColumn<QString>("sex");
    QTest::addColumn<QString>("age");
    QTest::addColumn<QString>("weight");
    QTest::addColumn<QString>("geb");  // the field held "999" before

    // clang-format off
    QTest::newRow("boy of 5, 20 kg") << "M" << "5" << "20" << "949";
    QTest::newRow("girl of 12, 40 kg") << "F" << "12" << "40" << "1234";
    QTest::newRow("man of 30, 70 kg") << "M" << "30" << "70" << "1750";
    QTest::newRow("boy of 3, first band") << "M" << "3" << "16" << "858";
    QTest::newRow("boy of 9, first band") << "M" << "9" << "30" << "1176";
    QTest::newRow("boy of 10, second band") << "M" << "10" << "40" << "1351";
    QTest::newRow("boy of 17, second band") << "M" << "17" << "60" << "1701";
    QTest::newRow("man of 18, adult band") << "M" << "18" << "60" << "1597";
    QTest::newRow("girl of 9, first band") << "F" << "9" << "30" << "1174";
    QTest::newRow("girl of 10, second band") << "F" << "10" << "30" << "1112";
    QTest::newRow("girl of 17, second band") << "F" << "17" << "50" << "1356";
    QTest::newRow("woman of 18, adult band") << "F" << "18" << "50" << "1231";
    QTest::newRow("woman of 80, adult band") << "F" << "80" << "50" << "1231";
    // Below the first band, with an age that is not whole, or with any field empty, there is no
    // result and the field keeps 999.
    QTest::newRow("child of 2 keeps the text") << "M" << "2" << "12" << "999";
    QTest::newRow("age not whole keeps the text") << "M" << "10,5" << "40" << "999";
    QTest::newRow("empty age keeps the text") << "M" << "" << "40" << "999";
    QTest::newRow("blank sex keeps the text") << "" << "10" << "40" << "999";
    QTest::newRow("empty weight keeps the text") << "F" << "10" << "" << "999";
    // clang-format on
}

void TstCalculations::basalEnergyExpenditure() {
    QFETCH(QString, sex);
    QFETCH(QString, age);
    QFETCH(QString, weight);
    QFETCH(QString, geb);
    QCOMPARE(shown(basalEnergyExpenditureText(sex, age, weight), QStringLiteral("999")), geb);
}

void TstCalculations::bodyFatFromSkinfolds_data() {
    QTest::addColumn<QString>("sex");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QString>("age");
    QTest::addColumn<QString>("pt");
    QTest::addColumn<QString>("pse");
    QTest::addColumn<QString>("fat");

    // The colour texts decide the formula: the same folds give 17,49 for a white boy of 10 and
    // 15,99 for a black one.
    const QString white = QStringLiteral("BRANCO");
    const QString black = QStringLiteral("NEGRO");
    // clang-format off
    QTest::newRow("white boy of 10, S 18") << "M" << white << "10" << "10" << "8" << "17,49";
    QTest::newRow("black boy of 10, S 18") << "M" << black << "10" << "10" << "8" << "15,99";
    QTest::newRow("boy of 10, S 36") << "M" << white << "10" << "20" << "16" << "29,79";
    QTest::newRow("girl of 10, S 40") << "F" << white << "10" << "22" << "18" << "31,54";
    QTest::newRow("girl of 10, S 30") << "F" << black << "10" << "16" << "14" << "25,70";
    // The exactly-35 rows pin which formula owns the boundary between the smaller-sum and
    // larger-sum rows for each sex.
    QTest::newRow("girl, S exactly 35") << "F" << white << "10" << "20" << "15" << "28,13";
    QTest::newRow("boy, S exactly 35") << "M" << white << "10" << "20" << "15" << "30,85";
    // For a white boy, 11,9 still gives the value at 10, while 12 and 14 each step down; 18 stays
    // with 14, and 19 is past the last band.
    QTest::newRow("white boy of 11,9") << "M" << white << "11,9" << "10" << "8" << "17,49";
    QTest::newRow("white boy of 12") << "M" << white << "12" << "10" << "8" << "15,79";
    QTest::newRow("white boy of 14") << "M" << white << "14" << "10" << "8" << "13,69";
    QTest::newRow("white boy of 18") << "M" << white << "18" << "10" << "8" << "13,69";
    QTest::newRow("black boy of 12") << "M" << black << "12" << "10" << "8" << "13,99";
    QTest::newRow("black boy of 14") << "M" << black << "14" << "10" << "8" << "12,39";
    QTest::newRow("boy of 18, S 36") << "M" << black << "18" << "20" << "16" << "29,79";
    // Out of the age range the formula gives zero, formatted with a comma as 0,00. The rows below
    // with unusable input expect the literal 0.00 with a full stop instead.
    QTest::newRow("boy of 19") << "M" << white << "19" << "10" << "8" << "0,00";
    QTest::newRow("girl of 19") << "F" << white << "19" << "16" << "14" << "0,00";
    QTest::newRow("age 0") << "M" << white << "0" << "10" << "8" << "0.00";
    QTest::newRow("empty age") << "M" << white << "" << "10" << "8" << "0.00";
    QTest::newRow("empty PT") << "M" << white << "10" << "" << "8" << "0.00";
    QTest::newRow("PSE 0") << "F" << white << "10" << "10" << "0" << "0.00";
    QTest::newRow("blank sex") << "" << white << "10" << "10" << "8" << "0.00";
    QTest::newRow("blank colour") << "M" << "" << "10" << "10" << "8" << "0.00";
    // clang-format on
}

void TstCalculations::bodyFatFromSkinfolds() {
    QFETCH(QString, sex);
    QFETCH(QString, colour);
    QFETCH(QString, age);
    QFETCH(QString, pt);
    QFETCH(QString, pse);
    QFETCH(QString, fat);
    QCOMPARE(bodyFatFromSkinfoldsText(sex, colour, age, pt, pse), fat);
}

void TstCalculations::skinfoldFormulaIsZeroOutsideItsAges_data() {
    QTest::addColumn<QString>("sex");
    QTest::addColumn<double>("age");
    QTest::addColumn<double>("sum");

    // clang-format off
    QTest::newRow("boy below 0, S 18") << "M" << -0.5 << 18.0;
    QTest::newRow("boy below 0, S 40") << "M" << -0.5 << 40.0;
    QTest::newRow("boy of 18,5") << "M" << 18.5 << 18.0;
    QTest::newRow("girl below 0") << "F" << -1.0 << 18.0;
    QTest::newRow("girl of 18,5, S 40") << "F" << 18.5 << 40.0;
    // clang-format on
}

void TstCalculations::skinfoldFormulaIsZeroOutsideItsAges() {
    QFETCH(QString, sex);
    QFETCH(double, age);
    QFETCH(double, sum);
    QCOMPARE(CalculaGorduraPregas(sex, QStringLiteral("BRANCO"), age, sum / 2, sum / 2), 0.0);
}

void TstCalculations::bodyFatFromResistance_data() {
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("weight");
    QTest::addColumn<QString>("resistance");
    QTest::addColumn<QString>("age");
    QTest::addColumn<QString>("fat");

    // clang-format off
    QTest::newRow("boy of 10") << "140" << "35" << "600" << "10" << "14,32";
    QTest::newRow("adult of 25") << "170" << "70" << "500" << "25" << "23,35";
    QTest::newRow("adult of 40") << "170" << "70" << "500" << "40" << "28,64";
    QTest::newRow("exactly 18, first band") << "170" << "70" << "500" << "18" << "22,76";
    QTest::newRow("18,5, second band") << "170" << "70" << "500" << "18,5" << "23,35";
    QTest::newRow("exactly 29, second band") << "170" << "70" << "500" << "29" << "23,35";
    QTest::newRow("30, third band") << "170" << "70" << "500" << "30" << "28,64";
    QTest::newRow("resistance empty") << "170" << "70" << "" << "25" << "0.00";
    QTest::newRow("weight 0") << "170" << "0" << "500" << "25" << "0.00";
    QTest::newRow("height empty") << "" << "70" << "500" << "25" << "0.00";
    // A computed percentage below zero is not shown; the function returns 0.00, as it does for
    // missing input.
    QTest::newRow("below 0 %: not computed") << "75" << "9" << "600" << "1" << "0.00";
    // clang-format on
}

void TstCalculations::bodyFatFromResistance() {
    QFETCH(QString, height);
    QFETCH(QString, weight);
    QFETCH(QString, resistance);
    QFETCH(QString, age);
    QFETCH(QString, fat);
    QCOMPARE(bodyFatFromResistanceText(height, weight, resistance, age), fat);
}

void TstCalculations::resistanceFormulaNeverDividesByZero() {
    // Zero resistance, zero weight and all zeros each return 0.0 instead of dividing by zero.
    QCOMPARE(CalculaGorduraResistencia(170, 70, 0, 25), 0.0);
    QCOMPARE(CalculaGorduraResistencia(170, 0, 500, 25), 0.0);
    QCOMPARE(CalculaGorduraResistencia(0, 0, 0, 0), 0.0);
}

void TstCalculations::armMuscle_data() {
    QTest::addColumn<QString>("pb");
    QTest::addColumn<QString>("pt");
    QTest::addColumn<QString>("cmb");
    QTest::addColumn<QString>("amb");  // from the CMB text, as the field chain computes it

    // clang-format off
    QTest::newRow("PB 20, PT 10: AMB from the rounded 169") << "20" << "10" << "169" << "2274";
    QTest::newRow("decimal comma") << "22,5" << "12,5" << "186" << "2754";
    QTest::newRow("PT empty") << "20" << "" << "0.00" << "0.00";
    QTest::newRow("PB 0") << "0" << "10" << "0.00" << "0.00";
    // A skinfold that is large against the arm gives a negative circumference, shown as -11, but
    // no area.
    QTest::newRow("skinfold large against the arm") << "2" << "10" << "-11" << "0.00";
    // clang-format on
}

void TstCalculations::armMuscle() {
    QFETCH(QString, pb);
    QFETCH(QString, pt);
    QFETCH(QString, cmb);
    QFETCH(QString, amb);
    const QString cmbText = armMuscleCircumferenceText(pb, pt);
    QCOMPARE(cmbText, cmb);
    // The area takes the circumference text, not the arm measures, matching how the grid passes
    // one field to the next.
    QCOMPARE(armMuscleAreaText(cmbText), amb);
}

void TstCalculations::lipids_data() {
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("hdl");
    QTest::addColumn<QString>("triglycerides");
    QTest::addColumn<QString>("ldl");
    QTest::addColumn<QString>("castelli1");
    QTest::addColumn<QString>("castelli2");

    // clang-format off
    QTest::newRow("CT 180, HDL 50, TG 100") << "180" << "50" << "100" << "110,00" << "3,60" << "2,20";
    // A missing input zeros only the values that use it: without triglycerides, Castelli 1 still
    // shows 3,60.
    QTest::newRow("TG empty") << "180" << "50" << "" << "0.00" << "3,60" << "0.00";
    QTest::newRow("HDL empty") << "180" << "" << "100" << "0.00" << "0.00" << "0.00";
    QTest::newRow("CT empty") << "" << "50" << "100" << "0.00" << "0.00" << "0.00";
    // A negative LDL is shown as computed, but Castelli 2 then gives 0.00 instead of a negative
    // ratio.
    QTest::newRow("negative LDL") << "100" << "50" << "400" << "-30,00" << "2,00" << "0.00";
    QTest::newRow("TG 400, last valid") << "250" << "50" << "400" << "120,00" << "5,00" << "2,40";
    // Triglycerides of 400 are still used; 600 leaves LDL and Castelli 2 uncomputed.
    QTest::newRow("TG 600: not computed") << "180" << "50" << "600" << "0.00" << "3,60" << "0.00";
    // Thousands are grouped with a full stop, as in 1.430,00.
    QTest::newRow("LDL in thousands") << "1500" << "50" << "100" << "1.430,00" << "30,00" << "28,60";
    QTest::newRow("decimal comma") << "190,5" << "45,5" << "120" << "121,00" << "4,19" << "2,66";
    // clang-format on
}

void TstCalculations::lipids() {
    QFETCH(QString, total);
    QFETCH(QString, hdl);
    QFETCH(QString, triglycerides);
    QFETCH(QString, ldl);
    QFETCH(QString, castelli1);
    QFETCH(QString, castelli2);
    const QString ldlText = ldlCholesterolText(total, hdl, triglycerides);
    QCOMPARE(ldlText, ldl);
    QCOMPARE(castelliIndex1Text(total, hdl), castelli1);
    // Castelli 2 is given the LDL text just produced, so an uncomputed LDL carries through as
    // 0.00.
    QCOMPARE(castelliIndex2Text(ldlText, hdl), castelli2);
}

QTEST_GUILESS_MAIN(TstCalculations)
#include "tst_calculations.moc"
