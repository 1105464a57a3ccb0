#pragma once

#include <QList>
#include <QPointF>
#include <QString>
#include <array>
#include <optional>
#include <vector>

// The CDC 2000 BMI-for-age reference, 2 to 20 years (data/bmi_for_age.csv, compiled
// in as a resource; data/SOURCE.md says where it comes from).
namespace reference {

// The ten published percentiles, in the order of the chart's curves.
inline constexpr std::array<int, 10> kPercentiles = {3, 5, 10, 25, 50, 75, 85, 90, 95, 97};
inline constexpr int kCurvePoints = 218;
inline constexpr double kFirstMonth = 24.0;
inline constexpr double kLastMonth = 240.0;

struct CdcRow {
    double months = 0;
    double L = 0, M = 0, S = 0;
    std::array<double, 10> percentiles{};  // as published, full precision
};

// The table of sex "M" (boys) or "F" (girls), 218 rows by age; empty for any other sex.
const std::vector<CdcRow>& cdcTable(const QString& sex);

// The ten curves of a sex, in the order of kPercentiles: (age in months, BMI) at the
// table's ages, the published percentiles rounded to six decimals (never recomputed
// from L, M, S). Empty curves for a sex other than "M" or "F".
std::array<QList<QPointF>, 10> percentileCurves(const QString& sex);

struct BmiForAge {
    double z = 0;
    double percentile = 0;  // 0..100
};

// The z-score and percentile of a BMI at an age in months, by the LMS method with
// L, M and S interpolated linearly between the two table ages around `months`.
// Nothing outside 24..240 months, for a sex other than "M"/"F" or for BMI <= 0.
std::optional<BmiForAge> bmiForAge(const QString& sex, double months, double bmi);

// The standard normal distribution function.
double normalCdf(double z);

}  // namespace reference
