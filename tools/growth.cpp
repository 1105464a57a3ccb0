/*
 * Piecewise-linear tables of median body measures by sex and age in years, plus two formulas, from
 * which the patient generator draws plausible numbers. Each table function uses the male table
 * only when sex is exactly "M" and the female one otherwise, then passes it with the age to at().
 * at() interpolates between the two surrounding points and holds the end values flat outside the
 * table. Tables must list ages in increasing order, and nothing is shared between calls.
 */
#include "tools/growth.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace generator {
namespace {

using Curve = std::initializer_list<std::pair<double, double>>;

// Linear between the points; flat before the first and after the last.
double at(Curve curve, double x) {
    // The curve must not be empty, because its first point is read before the loop. On the male
    // height table at age 1.25, the points (1, 75.7) and (1.5, 82.3) give t = 0.5 and 75.7 + 0.5 ×
    // 6.6 = 79.0.
    auto previous = *curve.begin();
    if (x <= previous.first) return previous.second;
    // The first pass meets the first point itself, which x already exceeds, so it only moves on. A
    // point is reached only when x lies above the previous one, so no step divides by a zero-width
    // span.
    for (const auto& point : curve) {
        if (x <= point.first) {
            const double t = (x - previous.first) / (point.first - previous.first);
            return previous.second + t * (point.second - previous.second);
        }
        previous = point;
    }
    // Past the last point the final value holds, so a male aged 80 keeps the height given for 70,
    // 172.5 cm.
    return previous.second;
}

bool isMale(const QString& sex) {
    // Only exactly "M" is male; "m", an empty text or anything else takes the female tables.
    return sex == QLatin1String("M");
}

}  // namespace

double medianHeightCm(const QString& sex, double age) {
    if (isMale(sex))
        return at({{0, 49.9},   {0.5, 67.6}, {1, 75.7},   {1.5, 82.3}, {2, 87.1},   {3, 96.1},
                   {4, 103.3},  {5, 110.0},  {6, 116.0},  {7, 121.7},  {8, 127.3},  {9, 132.6},
                   {10, 137.8}, {11, 143.1}, {12, 149.1}, {13, 156.0}, {14, 163.2}, {15, 169.0},
                   {16, 172.9}, {17, 175.2}, {18, 176.1}, {20, 176.5}, {45, 175.5}, {70, 172.5}},
                  age);
    return at({{0, 49.1},   {0.5, 65.7}, {1, 74.0},   {1.5, 80.7}, {2, 85.7},   {3, 95.1},
               {4, 102.7},  {5, 109.4},  {6, 115.1},  {7, 120.8},  {8, 126.6},  {9, 132.5},
               {10, 138.6}, {11, 144.8}, {12, 151.2}, {13, 156.4}, {14, 159.8}, {15, 161.7},
               {16, 162.5}, {17, 163.0}, {18, 163.2}, {45, 162.0}, {70, 159.0}},
              age);
}

double medianBodyMassIndex(const QString& sex, double age) {
    if (isMale(sex))
        return at({{0, 13.4},  {0.5, 17.3}, {1, 17.2},  {2, 16.4},  {3, 15.9},  {4, 15.6},
                   {5, 15.4},  {6, 15.4},   {7, 15.5},  {8, 15.8},  {9, 16.2},  {10, 16.6},
                   {11, 17.2}, {12, 17.8},  {13, 18.4}, {14, 19.1}, {15, 19.8}, {16, 20.5},
                   {17, 21.1}, {18, 21.7},  {20, 22.6}, {30, 25.0}, {50, 26.5}, {70, 26.0}},
                  age);
    return at({{0, 13.3},  {0.5, 16.9}, {1, 16.8},  {2, 16.1},  {3, 15.6},  {4, 15.3},
               {5, 15.2},  {6, 15.3},   {7, 15.5},  {8, 15.8},  {9, 16.3},  {10, 16.9},
               {11, 17.5}, {12, 18.1},  {13, 18.7}, {14, 19.3}, {15, 19.8}, {16, 20.3},
               {17, 20.7}, {18, 21.0},  {20, 21.7}, {30, 24.0}, {50, 26.5}, {70, 26.5}},
              age);
}

// This table and the arm one start at half a year, so younger ages get the half-year value.
double medianTricepsMm(const QString& sex, double age) {
    if (isMale(sex))
        return at({{0.5, 9},
                   {1, 10},
                   {3, 9.5},
                   {6, 8},
                   {9, 9},
                   {12, 10},
                   {15, 8.5},
                   {18, 9},
                   {25, 11},
                   {50, 12}},
                  age);
    return at({{0.5, 9},
               {1, 10},
               {3, 10},
               {6, 9.5},
               {9, 11},
               {12, 12},
               {15, 14},
               {18, 16},
               {25, 19},
               {50, 23}},
              age);
}

double medianArmCm(const QString& sex, double age) {
    if (isMale(sex))
        return at({{0.5, 14.5},
                   {1, 15.5},
                   {2, 16},
                   {3, 16.5},
                   {5, 17},
                   {7, 18.5},
                   {9, 20.5},
                   {11, 22},
                   {13, 24},
                   {15, 26},
                   {17, 27.5},
                   {20, 29.5},
                   {30, 31},
                   {70, 30}},
                  age);
    return at({{0.5, 14},
               {1, 15},
               {2, 16},
               {3, 16.5},
               {5, 17},
               {7, 18.5},
               {9, 20.5},
               {11, 22},
               {13, 23.5},
               {15, 25},
               {17, 26},
               {20, 26.5},
               {30, 28},
               {70, 29}},
              age);
}

double medianWaistToHeight(const QString& sex, double age) {
    if (isMale(sex))
        return at({{0, 0.62},
                   {2, 0.55},
                   {4, 0.50},
                   {6, 0.47},
                   {10, 0.45},
                   {14, 0.43},
                   {18, 0.44},
                   {30, 0.50},
                   {60, 0.55}},
                  age);
    return at({{0, 0.62},
               {2, 0.55},
               {4, 0.50},
               {6, 0.47},
               {10, 0.45},
               {14, 0.43},
               {18, 0.43},
               {30, 0.47},
               {60, 0.52}},
              age);
}

double subscapularRatio(const QString& sex, double age) {
    // The result multiplies the triceps skinfold to give the subscapular one.
    if (isMale(sex)) return at({{1, 0.75}, {10, 0.7}, {15, 0.85}, {20, 1.2}, {40, 1.4}}, age);
    return at({{1, 0.75}, {10, 0.75}, {15, 0.85}, {20, 0.85}, {40, 0.95}}, age);
}

double expectedBodyFat(const QString& sex, double age, double bmi) {
    // Sex enters as 1 for male and 0 otherwise. A female aged 30 with BMI 24 gives 1.2×24 +
    // 0.23×30 − 5.4 = 30.3. A boy aged 10 with BMI 16.6 gives 1.51×16.6 − 7.0 − 3.6 + 1.4 ≈ 15.9.
    const double male = isMale(sex) ? 1 : 0;
    if (age < 16) return 1.51 * bmi - 0.70 * age - 3.6 * male + 1.4;
    return 1.2 * bmi + 0.23 * age - 10.8 * male - 5.4;
}

double energyShare(double age) {
    // The table is the same for both sexes. At 16 it lies midway between 1.1 and 1.15, giving
    // 1.125.
    return at({{0, 0.45},
               {1, 0.55},
               {3, 0.65},
               {6, 0.8},
               {10, 0.95},
               {14, 1.1},
               {18, 1.15},
               {25, 1.0},
               {60, 0.9}},
              age);
}

}  // namespace generator
