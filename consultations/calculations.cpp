/*
 * Computes the consultation's derived measures in two steps. Each text function reads its input
 * texts with the pt-BR reader and passes the numbers to a formula. The formula returns no value,
 * or 0, when an input is out of range. The result is formatted as "#,##0.00" or as a rounded whole
 * number. A missing result becomes the not-computed marker, except for body-mass index and basal
 * energy expenditure, which return nothing so the caller keeps the field's text.
 */
#include "consultations/calculations.h"

#include "common/ptbr.h"
#include "consultations/age.h"

namespace consultations {
namespace {

// Values are compared exactly: in the skinfold equations any sex other than "M" takes the female
// branch, and any colour other than "BRANCO" takes the other intercepts.
const QString male = QStringLiteral("M");
const QString female = QStringLiteral("F");
const QString white = QStringLiteral("BRANCO");

constexpr double pi = 3.14;  // the arm formulas round π to 3.14

QString wholeNumber(double value) {
    return ptbr::formatFloat(QStringLiteral("0"), value);
}

QString twoDecimalsOrMarker(std::optional<double> value) {
    return value ? ptbr::twoDecimals(*value) : notComputedText();
}

QString wholeNumberOrMarker(std::optional<double> value) {
    return value ? wholeNumber(*value) : notComputedText();
}

// The maturation stage the skinfold equations stand for, from the age:
// 0 up to 12, 1 from 12 up to 14, 2 from 14 to 18; none outside 0–18.
std::optional<int> maturationStage(double age) {
    // Age 18 itself is stage 2; 18.5 or any negative age has no stage.
    if (age < 0 || age > 18) return std::nullopt;
    if (age < 12) return 0;
    if (age < 14) return 1;
    return 2;
}

double boysSkinfoldFat(const QString& colour, double age, double sum) {
    const std::optional<int> stage = maturationStage(age);
    if (!stage) return 0;
    // Above a 35 mm sum the linear equation serves every stage, but only after the age check, so
    // an age outside 0–18 still gives 0.
    if (sum > 35) return 0.783 * sum + 1.6;
    // Slaughter et al. (1988): prepubescent, pubescent, postpubescent intercepts.
    constexpr double whiteIntercepts[] = {1.7, 3.4, 5.5};
    constexpr double otherIntercepts[] = {3.2, 5.2, 6.8};
    const double intercept = colour == white ? whiteIntercepts[*stage] : otherIntercepts[*stage];
    // Example: a white boy of 13 (stage 1) with a sum of 20 gives 1.21·20 − 0.008·400 − 3.4 = 24.2
    // − 3.2 − 3.4 = 17.6.
    return 1.21 * sum - 0.008 * sum * sum - intercept;
}

double girlsSkinfoldFat(double age, double sum) {
    if (!maturationStage(age)) return 0;
    // Examples: a sum of 40 gives 0.546·40 + 9.7 = 31.54; a sum of 20 gives 26.6 − 5.2 − 2.5 =
    // 18.9.
    if (sum > 35) return 0.546 * sum + 9.7;
    return 1.33 * sum - 0.013 * sum * sum - 2.5;  // Slaughter et al. (1988)
}

double fatFreeMass(double heightCm, double weightKg, double resistanceOhm, double age) {
    // Height squared over resistance: 140 cm and 700 Ω give 28.
    const double q = heightCm * heightCm / resistanceOhm;
    // Age 18 takes this equation and age 29 the next one; an empty age reads as 0 and also lands
    // here.
    if (age <= 18) return 0.61 * q + 0.25 * weightKg + 1.31;
    if (age <= 29) return 0.476 * q + 0.295 * weightKg + 5.49;
    return 0.493 * q + 0.141 * weightKg + 11.59;
}

}  // namespace

std::optional<double> bodyMassIndex(double weightKg, double heightCm) {
    const double heightM = heightCm / 100;
    if (weightKg <= 0 || heightM <= 0) return std::nullopt;
    // Example: 70 kg and 175 cm give 70 / 1.75² = 22.857, shown as "22,86".
    return weightKg / (heightM * heightM);
}

std::optional<double> basalEnergyExpenditure(const QString& sex, qint64 ageYears, double weightKg) {
    // The age is in whole years, so the bands end at 9 and 17. Example: a boy of 5 weighing 20 kg
    // gives 22.7·20 + 495 = 949.
    if (weightKg <= 0 || ageYears <= 2) return std::nullopt;
    if (sex == male) {
        if (ageYears <= 9) return 22.7 * weightKg + 495;
        if (ageYears <= 17) return 17.5 * weightKg + 651;
        return 15.3 * weightKg + 679;
    }
    if (sex == female) {
        if (ageYears <= 9) return 22.5 * weightKg + 499;
        if (ageYears <= 17) return 12.2 * weightKg + 746;
        return 14.7 * weightKg + 496;
    }
    return std::nullopt;
}

double CalculaGorduraPregas(const QString& sex, const QString& colour, double age, double tricepsMm,
                            double subscapularMm) {
    const double sum = tricepsMm + subscapularMm;
    return sex == male ? boysSkinfoldFat(colour, age, sum) : girlsSkinfoldFat(age, sum);
}

double CalculaGorduraResistencia(double heightCm, double weightKg, double resistanceOhm,
                                 double age) {
    if (resistanceOhm <= 0 || weightKg <= 0) return 0;
    const double ffm = fatFreeMass(heightCm, weightKg, resistanceOhm, age);
    // Fat is the share of the weight that fat-free mass does not cover. Example: 35 kg, 140 cm and
    // 700 Ω at 10 years give a fat-free mass of 27.14, and (35 − 27.14)/35·100 = 22.46 %.
    return (weightKg - ffm) / weightKg * 100;
}

std::optional<double> armMuscleCircumference(double armCm, double tricepsMm) {
    if (armCm <= 0 || tricepsMm <= 0) return std::nullopt;
    // Example: an arm of 20 cm and a triceps fold of 10 mm give (20 − 3.14)·10 = 168.6, shown as
    // "169".
    return (armCm - 0.314 * tricepsMm) * 10;  // cm less π·PT (PT in cm), then in mm
}

std::optional<double> armMuscleArea(double armMuscleCircumferenceMm) {
    if (armMuscleCircumferenceMm <= 0) return std::nullopt;
    // Example: with the circumference "169" read back, 169² / 12.56 = 2273.96, shown as "2274".
    return armMuscleCircumferenceMm * armMuscleCircumferenceMm / (4 * pi);
}

std::optional<double> ldlCholesterol(double total, double hdl, double triglycerides) {
    if (total <= 0 || hdl <= 0 || triglycerides <= 0) return std::nullopt;
    if (triglycerides > kFriedewaldMaxTriglycerides) return std::nullopt;
    // Example: total 200, HDL 50 and triglycerides 150 give 200 − (50 + 30) = 120; triglycerides
    // of 401 give no result.
    return total - (hdl + triglycerides / 5);
}

std::optional<double> castelliIndex1(double total, double hdl) {
    if (total <= 0 || hdl <= 0) return std::nullopt;
    return total / hdl;
}

std::optional<double> castelliIndex2(double ldl, double hdl) {
    if (ldl <= 0 || hdl <= 0) return std::nullopt;
    return ldl / hdl;
}

std::optional<QString> bodyMassIndexText(const QString& weight, const QString& height) {
    const std::optional<double> imc =
        bodyMassIndex(ptbr::readNumber(weight), ptbr::readNumber(height));
    if (!imc) return std::nullopt;
    return ptbr::twoDecimals(*imc);
}

std::optional<QString> basalEnergyExpenditureText(const QString& sex, const QString& age,
                                                  const QString& weight) {
    const std::optional<double> geb =
        basalEnergyExpenditure(sex, readWholeYears(age), ptbr::readNumber(weight));
    if (!geb) return std::nullopt;
    return wholeNumber(*geb);
}

QString bodyFatFromSkinfoldsText(const QString& sex, const QString& colour, const QString& age,
                                 const QString& triceps, const QString& subscapular) {
    const double pt = ptbr::readNumber(triceps);
    const double pse = ptbr::readNumber(subscapular);
    const double years = readYears(age);
    // An age above 18 passes this check and gets 0 from the formula, which is shown as "0,00"
    // rather than the marker.
    if (pt <= 0 || pse <= 0 || sex.trimmed().isEmpty() || years <= 0 || colour.trimmed().isEmpty())
        return notComputedText();
    return ptbr::twoDecimals(CalculaGorduraPregas(sex, colour, years, pt, pse));
}

QString bodyFatFromResistanceText(const QString& height, const QString& weight,
                                  const QString& resistance, const QString& age) {
    const double h = ptbr::readNumber(height);
    const double w = ptbr::readNumber(weight);
    const double r = ptbr::readNumber(resistance);
    if (r <= 0 || w <= 0 || h <= 0) return notComputedText();
    const double fat = CalculaGorduraResistencia(h, w, r, readYears(age));
    // Outside 0–100 % the equation does not fit the child: no figure rather than a
    // false one.
    if (fat < 0 || fat > 100) return notComputedText();
    return ptbr::twoDecimals(fat);
}

QString armMuscleCircumferenceText(const QString& arm, const QString& triceps) {
    return wholeNumberOrMarker(
        armMuscleCircumference(ptbr::readNumber(arm), ptbr::readNumber(triceps)));
}

QString armMuscleAreaText(const QString& armMuscleCircumference) {
    return wholeNumberOrMarker(armMuscleArea(ptbr::readNumber(armMuscleCircumference)));
}

QString ldlCholesterolText(const QString& total, const QString& hdl, const QString& triglycerides) {
    return twoDecimalsOrMarker(ldlCholesterol(ptbr::readNumber(total), ptbr::readNumber(hdl),
                                              ptbr::readNumber(triglycerides)));
}

QString castelliIndex1Text(const QString& total, const QString& hdl) {
    return twoDecimalsOrMarker(castelliIndex1(ptbr::readNumber(total), ptbr::readNumber(hdl)));
}

QString castelliIndex2Text(const QString& ldl, const QString& hdl) {
    return twoDecimalsOrMarker(castelliIndex2(ptbr::readNumber(ldl), ptbr::readNumber(hdl)));
}

}  // namespace consultations
