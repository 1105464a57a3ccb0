/*
 * Maps each laboratory exam value to a normal-value text and lamp state, picking the reference
 * band by age and, for some exams, by sex. Each function tests its age bands in order and returns
 * upperLimit, lowerLimit or range with a fixed display text; below its covered ages it falls back
 * to undefinedReference. Sex-split exams return nothing for a sex other than "M" or "F". Only
 * insulin consults the compiled table in limits.
 */
#include "consultations/exam_evaluation.h"

#include "common/ptbr.h"
#include "consultations/limits.h"

namespace consultations {
namespace {

// Sex is compared exactly and case-sensitively, so "m" matches neither constant.
const QString male = QStringLiteral("M");
const QString female = QStringLiteral("F");

}  // namespace

EvaluationResult evaluateFastingGlucose(double value, double age) {
    // Ages under 2 take "INDEF.", and that includes the 0 that an unreadable age text reads as.
    if (age >= 2) return upperLimit(QStringLiteral("< 100"), 100, value);
    return undefinedReference();
}

EvaluationResult evaluateGlucoseAt120Minutes(double value, double age) {
    // Age 20 exactly belongs to the first band: 20.0 gives "< 120", while 20.5 gives "< 200".
    if (age >= 2 && age <= 20) return upperLimit(QStringLiteral("< 120"), 120, value);
    if (age > 20) return upperLimit(QStringLiteral("< 200"), 200, value);
    return undefinedReference();
}

EvaluationResult evaluateFastingInsulin(double value, qint64 ageYears, const QString& sex) {
    // Whole years up to 6 have no reference, and 7 to 18 read the table. For example, a
    // 12-year-old "M" gets limit 12.2, and a 10-year-old of any other sex gets 12.0. From 19 on
    // the table has no row, so the fixed "< 12" applies.
    if (ageYears <= 6) return undefinedReference();
    if (const std::optional<double> limit = fastingInsulinLimit(sex, ageYears)) {
        const QString shown = ptbr::formatFloat(QStringLiteral("0.###"), *limit);
        return upperLimit(QStringLiteral("< ") + shown, *limit, value);
    }
    return upperLimit(QStringLiteral("< 12"), 12, value);
}

EvaluationResult evaluateTotalCholesterol(double value, double age) {
    if (age >= 2 && age <= 20) return upperLimit(QStringLiteral("< 170"), 170, value);
    if (age > 20) return upperLimit(QStringLiteral("< 200"), 200, value);
    return undefinedReference();
}

EvaluationResult evaluateHdlCholesterol(double value, double age) {
    // Ages 2 to 10 and over 20 share the limit 40; over 10 up to 20 the limit is 35. For example,
    // an HDL of 38 lights at age 30 but not at age 15. Under 2 the text is built here without the
    // full stop, instead of coming from undefinedReference.
    if ((age >= 2 && age <= 10) || age > 20) return lowerLimit(QStringLiteral("> 40"), 40, value);
    if (age > 10 && age <= 20) return lowerLimit(QStringLiteral("> 35"), 35, value);
    return Evaluation{QStringLiteral("INDEF"), false};
}

EvaluationResult evaluateLdlCholesterol(double value, double age) {
    if (age >= 2) return upperLimit(QStringLiteral("< 100"), 100, value);
    return undefinedReference();
}

EvaluationResult evaluateTriglycerides(double value, double age) {
    // The band edges are inclusive on the upper side: age 10.0 gives "< 100" and 10.5 gives "<
    // 130".
    if (age >= 2 && age <= 10) return upperLimit(QStringLiteral("< 100"), 100, value);
    if (age > 10 && age <= 20) return upperLimit(QStringLiteral("< 130"), 130, value);
    if (age > 20) return upperLimit(QStringLiteral("< 150"), 150, value);
    return undefinedReference();
}

EvaluationResult evaluateTsh(double value, double age) {
    // The shown text is a separate literal from the numeric bounds, so changing one needs the
    // other changed to match.
    if (age >= 2 && age <= 20) return range(QStringLiteral("0,25 a 6,50"), 0.25, 6.5, value);
    if (age > 20) return range(QStringLiteral("0,40 a 5,00"), 0.4, 5, value);
    return undefinedReference();
}

EvaluationResult evaluateFreeT4(double value, double age) {
    if (age >= 2) return range(QStringLiteral("1,40 a 3,80"), 1.4, 3.8, value);
    return undefinedReference();
}

EvaluationResult evaluateUricAcid(double value, double age, const QString& sex) {
    // The age test comes before the sex test, so a 15-year-old with a blank sex still gets
    // "INDEF.". Nothing is returned only from age 20 on.
    if (age < 20) return undefinedReference();
    if (sex == male) return range(QStringLiteral("3,40 a 7,20"), 3.4, 7.2, value);
    if (sex == female) return range(QStringLiteral("2,40 a 6,00"), 2.4, 6, value);
    return std::nullopt;
}

EvaluationResult evaluateCastelliIndex1(double value, double age, const QString& sex) {
    if (age < 20) return undefinedReference();
    if (sex == male) return upperLimit(QStringLiteral("< 4,9"), 4.9, value);
    if (sex == female) return upperLimit(QStringLiteral("< 4,3"), 4.3, value);
    return std::nullopt;
}

EvaluationResult evaluateCastelliIndex2(double value, double age, const QString& sex) {
    if (age < 20) return undefinedReference();
    if (sex == male) return upperLimit(QStringLiteral("< 3,3"), 3.3, value);
    if (sex == female) return upperLimit(QStringLiteral("< 2,9"), 2.9, value);
    return std::nullopt;
}

EvaluationResult evaluateFerritin(double value, double age) {
    if (age >= 2) return lowerLimit(QStringLiteral("> 12"), 12, value);
    return undefinedReference();
}

EvaluationResult evaluateHaemoglobin(double value, double age, const QString& sex) {
    // From 2 to 10 a single lower limit applies whatever the sex; only above 10 do the ranges
    // split by sex. Under 2 the result is "INDEF.".
    if (age >= 2 && age <= 10) return lowerLimit(QStringLiteral("> 11,5"), 11.5, value);
    if (age > 10) {
        if (sex == male) return range(QStringLiteral("13,50 a 18,00"), 13.5, 18, value);
        if (sex == female) return range(QStringLiteral("11,50 a 15,40"), 11.5, 15.4, value);
        return std::nullopt;
    }
    return undefinedReference();
}

EvaluationResult evaluateHomocysteine(double value, double age) {
    // The bound is strict, so age 20 exactly still gets "INDEF.". The C-reactive protein below
    // uses the same cut-off.
    if (age > 20) return upperLimit(QStringLiteral("< 31"), 31, value);
    return undefinedReference();
}

EvaluationResult evaluateCReactiveProtein(double value, double age) {
    if (age > 20) return upperLimit(QStringLiteral("< 3"), 3, value);
    return undefinedReference();
}

}  // namespace consultations
