/*
 * Turns an anthropometric measurement into an evaluation for the patient's age and sex. The value
 * is set either against a fixed adult reference or against a per-age limit taken from the
 * reference tables. An age without a reference gives a default Evaluation. A sex other than "M" or
 * "F" reaching an adult rule gives std::nullopt.
 */
#include "consultations/measure_evaluation.h"

#include "consultations/limits.h"

namespace consultations {
namespace {

const QString male = QStringLiteral("M");
const QString female = QStringLiteral("F");

QString lessThan(int limit) {
    return QStringLiteral("< ") + QString::number(limit);
}

// When the table has no limit for this age, the result is a default Evaluation rather than
// nullopt; otherwise the same limit supplies both the "< N" label and the upper bound.
EvaluationResult tableLimit(std::optional<int> limit, double value) {
    if (!limit) return Evaluation{};
    return upperLimit(lessThan(*limit), *limit, value);
}

}  // namespace

EvaluationResult evaluateBodyMassIndex(double imc, qint64 ageYears, const QString& sex) {
    // The boundary is inclusive: age 18 is still blank, and the adult range starts at 19.
    if (ageYears <= 18) return Evaluation{};
    if (sex == male) return range(QStringLiteral("19,1 a 25"), 19.1, 25, imc);
    if (sex == female) return range(QStringLiteral("18,1 a 24"), 18.1, 24, imc);
    return std::nullopt;
}

EvaluationResult evaluateTricepsSkinfold(qint64 tricepsMm, qint64 ageYears, const QString& sex) {
    return tableLimit(tricepsSkinfoldLimit(sex, ageYears), tricepsMm);
}

EvaluationResult evaluateArmMuscleCircumference(double cmbMm, qint64 ageYears, const QString& sex) {
    return tableLimit(armMuscleCircumferenceLimit(sex, ageYears), cmbMm);
}

EvaluationResult evaluateArmMuscleArea(double ambMm2, qint64 ageYears, const QString& sex) {
    return tableLimit(armMuscleAreaLimit(sex, ageYears), ambMm2);
}

EvaluationResult evaluateWaistCircumference(double waistCm, qint64 ageYears, const QString& sex) {
    // Age 4 is blank; age 5 through 17 uses the table, and 18 onwards the fixed adult limits.
    if (ageYears <= 4) return Evaluation{};
    if (ageYears <= 17) return tableLimit(waistCircumferenceLimit(sex, ageYears), waistCm);
    if (sex == male) return upperLimit(QStringLiteral("< 94"), 94, waistCm);
    if (sex == female) return upperLimit(QStringLiteral("< 80 "), 80, waistCm);
    return std::nullopt;
}

}  // namespace consultations
