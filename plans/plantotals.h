#pragma once

#include <QColor>
#include <QString>
#include <vector>

// The sums of a plan's items, as the totals statement returns them (an empty
// plan sums to nulls, read as 0).
struct PlanSums {
    double calories = 0;      // PLA_CAL_T: the groups' own calories; not on the panel
    double carbohydrate = 0;  // PLA_CAR_T, grams
    double fat = 0;           // PLA_GOR_T, grams
    double protein = 0;       // PLA_PRO_T, grams
    double iron = 0;          // PLA_FER_T
};

// One bar of the energy chart.
struct EnergyBar {
    QString name;  // "Carboidratos"
    QColor colour;
    double value;  // the nutrient's share of the energy, %
    QString mark;  // the bar's share of the sum of the bars, "##0.00 %"
};

// What the totals panel and the chart show for a plan.
struct PlanTotals {
    QString gramsCarbohydrate, gramsFat, gramsProtein;           // "#,##0.00 gr"
    QString caloriesCarbohydrate, caloriesFat, caloriesProtein;  // "#,##0.00 cal"
    QString shareCarbohydrate, shareFat, shareProtein;           // "#,##0.00%"
    QString iron;                                                // "#,##0.00 gr"
    double energy = 0;                                           // C × 4 + G × 9 + P × 4
    // Carboidratos (yellow), Gorduras (green), Proteinas (red) when the energy is
    // positive; none otherwise.
    std::vector<EnergyBar> bars;
};

// The arithmetic of the totals panel: calories of carbohydrate × 4, fat × 9,
// protein × 4; each one's share of their sum.
PlanTotals computeTotals(const PlanSums& sums);

// "0,00", the panel's values before any plan is read.
QString blankTotal();
