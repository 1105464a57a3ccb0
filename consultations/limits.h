#pragma once

#include <QString>
#include <array>
#include <optional>

// Reference limits by sex and age for the evaluation of a consultation, compiled in.
// Arm-muscle circumference (CMB) and area (AMB) at the 95th percentile and the
// triceps skinfold (PT) at the 90th, for ages 1 to 74; waist circumference (CA) of
// children and adolescents at the 90th percentile, 5 to 17; fasting insulin, 7 to 18.
namespace consultations {

// One age band of the arm tables; adults share a value across a band.
struct ArmLimitsRow {
    int fromAge;
    int toAge;
    int cmbMale;  // mm
    int cmbFemale;
    int ambMale;  // mm²
    int ambFemale;
    int ptMale;  // mm
    int ptFemale;
};

inline constexpr std::array<ArmLimitsRow, 24> armLimitsByAge{{
    // clang-format off
    {1, 1, 147, 143, 1720, 1621, 14, 14},
    {2, 2, 150, 147, 1787, 1727, 14, 15},
    {3, 3, 153, 152, 1853, 1846, 14, 14},
    {4, 4, 159, 157, 2008, 1958, 12, 14},
    {5, 5, 169, 165, 2285, 2159, 14, 15},
    {6, 6, 177, 171, 2493, 2323, 13, 14},
    {7, 7, 190, 176, 2886, 2469, 15, 16},
    {8, 8, 187, 194, 2788, 2996, 13, 18},
    {9, 9, 202, 198, 3257, 3112, 17, 20},
    {10, 10, 221, 197, 3882, 3093, 18, 23},
    {11, 11, 230, 223, 4226, 3953, 20, 24},
    {12, 12, 241, 220, 4640, 3847, 22, 23},
    {13, 13, 245, 240, 4794, 4568, 22, 26},
    {14, 14, 264, 247, 5530, 4850, 21, 26},
    {15, 15, 272, 244, 5900, 4756, 18, 25},
    {16, 16, 296, 249, 6980, 4946, 16, 26},
    {17, 17, 312, 257, 7726, 5251, 16, 30},
    {18, 18, 324, 245, 8355, 4767, 20, 26},
    {19, 24, 321, 249, 8200, 4940, 20, 30},
    {25, 34, 326, 264, 8436, 5541, 20, 34},
    {35, 44, 327, 272, 8488, 5877, 20, 35},
    {45, 54, 326, 274, 8458, 5964, 20, 36},
    {55, 64, 320, 280, 8149, 6247, 19, 36},
    {65, 74, 306, 279, 7453, 6214, 19, 34},
    // clang-format on
}};

struct WaistLimitsRow {
    int age;
    int male;  // cm
    int female;
};

inline constexpr std::array<WaistLimitsRow, 13> waistLimitsByAge{{
    // clang-format off
    {5, 59, 57},
    {6, 61, 60},
    {7, 61, 64},
    {8, 75, 73},
    {9, 77, 73},
    {10, 88, 75},
    {11, 90, 83},
    {12, 89, 83},
    {13, 95, 94},
    {14, 99, 96},
    {15, 99, 88},
    {16, 97, 93},
    {17, 90, 86},
    // clang-format on
}};

struct InsulinLimitsRow {
    int age;
    double male;
    double female;
};

inline constexpr std::array<InsulinLimitsRow, 12> insulinLimitsByAge{{
    // clang-format off
    {7, 7.5, 4.1},
    {8, 7.9, 6.7},
    {9, 8.3, 9.3},
    {10, 8.7, 12.0},
    {11, 10.4, 12.6},
    {12, 12.2, 13.3},
    {13, 13.0, 14.1},
    {14, 13.7, 14.9},
    {15, 12.6, 14.3},
    {16, 11.4, 13.7},
    {17, 9.1, 12.6},
    {18, 8.0, 12.0},
    // clang-format on
}};

// The limit for a sex and an age in whole years. Sex "M" takes the male column and
// every other sex the female one. Nothing for an age the table does not cover.
// The arm tables end with the band 65–74, which the reference windows label
// "ACIMA DE 65,0"; ages from 75 on take that band as well.
std::optional<int> armMuscleCircumferenceLimit(const QString& sex, qint64 ageYears);
std::optional<int> armMuscleAreaLimit(const QString& sex, qint64 ageYears);
std::optional<int> tricepsSkinfoldLimit(const QString& sex, qint64 ageYears);
std::optional<int> waistCircumferenceLimit(const QString& sex, qint64 ageYears);
std::optional<double> fastingInsulinLimit(const QString& sex, qint64 ageYears);

}  // namespace consultations
