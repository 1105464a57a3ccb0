/*
 * Looks up reference limits in compiled tables by sex and whole-year age. The three arm limits
 * share armRow, which searches age bands, while waist and insulin use yearRow, which needs an
 * exact age match. Any sex other than "M" takes the female column, and an age with no row yields
 * nothing.
 */
#include "consultations/limits.h"

namespace consultations {
namespace {

bool isMale(const QString& sex) {
    return sex == QLatin1String("M");
}

// The band of the arm tables for an age; from 75 on, the last band ("ACIMA DE 65,0").
const ArmLimitsRow* armRow(qint64 ageYears) {
    const ArmLimitsRow& last = armLimitsByAge.back();
    // Ages above the last band's toAge take that band before the scan, so 80 maps to 65–74 and 30
    // maps to 25–34. Ages under 1, negatives included, match no band and return nullptr.
    if (ageYears > last.toAge) return &last;
    for (const ArmLimitsRow& row : armLimitsByAge) {
        if (ageYears >= row.fromAge && ageYears <= row.toAge) return &row;
    }
    return nullptr;
}

// The row of a table with one row per year of age.
template <typename Row, std::size_t n>
const Row* yearRow(const std::array<Row, n>& table, qint64 ageYears) {
    // A linear scan for an exact age: waist covers 5 to 17 and insulin 7 to 18, and any other age
    // returns nullptr.
    for (const auto& row : table) {
        if (row.age == ageYears) return &row;
    }
    return nullptr;
}

}  // namespace

std::optional<int> armMuscleCircumferenceLimit(const QString& sex, qint64 ageYears) {
    const ArmLimitsRow* row = armRow(ageYears);
    if (!row) return std::nullopt;
    return isMale(sex) ? row->cmbMale : row->cmbFemale;
}

std::optional<int> armMuscleAreaLimit(const QString& sex, qint64 ageYears) {
    const ArmLimitsRow* row = armRow(ageYears);
    if (!row) return std::nullopt;
    return isMale(sex) ? row->ambMale : row->ambFemale;
}

std::optional<int> tricepsSkinfoldLimit(const QString& sex, qint64 ageYears) {
    const ArmLimitsRow* row = armRow(ageYears);
    if (!row) return std::nullopt;
    return isMale(sex) ? row->ptMale : row->ptFemale;
}

std::optional<int> waistCircumferenceLimit(const QString& sex, qint64 ageYears) {
    const WaistLimitsRow* row = yearRow(waistLimitsByAge, ageYears);
    if (!row) return std::nullopt;
    return isMale(sex) ? row->male : row->female;
}

std::optional<double> fastingInsulinLimit(const QString& sex, qint64 ageYears) {
    const InsulinLimitsRow* row = yearRow(insulinLimitsByAge, ageYears);
    if (!row) return std::nullopt;
    return isMale(sex) ? row->male : row->female;
}

}  // namespace consultations
