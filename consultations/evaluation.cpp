/*
 * Dispatches each evaluated row to its measure or exam evaluator, and provides the three reference
 * shapes those evaluators build their results from. evaluateRow parses the value and age texts
 * once, then hands the evaluator either the whole-year or the decimal age, as that evaluator
 * expects. upperLimit, lowerLimit and range each pair the shown text with whether the lamp is lit.
 */
#include "consultations/evaluation.h"

#include "common/ptbr.h"
#include "consultations/age.h"
#include "consultations/exam_evaluation.h"
#include "consultations/measure_evaluation.h"

namespace consultations {

EvaluationResult evaluateRow(EvaluatedRow row, const QString& value, const QString& age,
                             const QString& sex) {
    // All three parses run before the switch whatever the row is. PT alone ignores v and re-reads
    // the value as a whole number.
    const double v = ptbr::readNumber(value);
    const qint64 years = readWholeYears(age);
    const double a = readYears(age);
    switch (row) {
        case EvaluatedRow::IMC:
            return evaluateBodyMassIndex(v, years, sex);
        case EvaluatedRow::PT:
            return evaluateTricepsSkinfold(ptbr::readWholeNumber(value), years, sex);
        case EvaluatedRow::CMB:
            return evaluateArmMuscleCircumference(v, years, sex);
        case EvaluatedRow::AMB:
            return evaluateArmMuscleArea(v, years, sex);
        case EvaluatedRow::CA:
            return evaluateWaistCircumference(v, years, sex);
        case EvaluatedRow::Glicemia:
            return evaluateFastingGlucose(v, a);
        case EvaluatedRow::Glicemia120:
            return evaluateGlucoseAt120Minutes(v, a);
        case EvaluatedRow::Insulina:
            return evaluateFastingInsulin(v, years, sex);
        case EvaluatedRow::Colesterol:
            return evaluateTotalCholesterol(v, a);
        case EvaluatedRow::HDL:
            return evaluateHdlCholesterol(v, a);
        case EvaluatedRow::LDL:
            return evaluateLdlCholesterol(v, a);
        case EvaluatedRow::Trigli:
            return evaluateTriglycerides(v, a);
        case EvaluatedRow::TSH:
            return evaluateTsh(v, a);
        case EvaluatedRow::T4L:
            return evaluateFreeT4(v, a);
        case EvaluatedRow::Acido:
            return evaluateUricAcid(v, a, sex);
        case EvaluatedRow::Casteli1:
            return evaluateCastelliIndex1(v, a, sex);
        case EvaluatedRow::Casteli2:
            return evaluateCastelliIndex2(v, a, sex);
        case EvaluatedRow::Ferritina:
            return evaluateFerritin(v, a);
        case EvaluatedRow::Hemoglobina:
            return evaluateHaemoglobin(v, a, sex);
        case EvaluatedRow::Homocisteina:
            return evaluateHomocysteine(v, a);
        case EvaluatedRow::PCR:
            return evaluateCReactiveProtein(v, a);
    }
    // Every enumerator returns inside the switch, so this is reached only for a value outside the
    // enum. Nothing leaves the field and lamp unchanged.
    return std::nullopt;
}

// There is no zero guard here, but an empty field read as 0 still stays unlit against any positive
// limit. For example, with limit 100, 0 is unlit and 120 is lit.
Evaluation upperLimit(const QString& text, double limit, double value) {
    return {text, value > limit};
}

Evaluation lowerLimit(const QString& text, double limit, double value) {
    // The value > 0 test keeps a blank field from lighting. With limit 40, a value of 0 is unlit,
    // 35 is lit and 45 is unlit.
    return {text, value > 0 && value < limit};
}

// With the range 0.25 to 6.5, a value of 7 is lit, 0.1 is lit and 0 is unlit, because 0 means a
// blank field.
Evaluation range(const QString& text, double low, double high, double value) {
    return {text, value > 0 && (value < low || value > high)};
}

Evaluation undefinedReference() {
    return {QStringLiteral("INDEF."), false};
}

}  // namespace consultations
