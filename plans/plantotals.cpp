/*
 * Turns the gram sums of a plan into the totals panel strings and the three chart bars, using 4
 * calories per gram for carbohydrate and protein and 9 for fat.
 */
#include "plantotals.h"

#include "common/ptbr.h"

namespace {

QString amount(double value, const char* suffix) {
    return ptbr::formatFloat(QStringLiteral("#,##0.00"), value) + QLatin1String(suffix);
}

}  // namespace

QString blankTotal() {
    return ptbr::formatFloat(QStringLiteral("#,##0.00"), 0);
}

PlanTotals computeTotals(const PlanSums& s) {
    PlanTotals t;
    // Example: 50 g carbohydrate, 10 g fat and 20 g protein give 200, 90 and 80 cal, so the energy
    // is 370.
    const double calC = s.carbohydrate * 4;
    const double calG = s.fat * 9;
    const double calP = s.protein * 4;
    t.energy = calC + calG + calP;

    t.gramsCarbohydrate = amount(s.carbohydrate, " gr");
    t.gramsFat = amount(s.fat, " gr");
    t.gramsProtein = amount(s.protein, " gr");
    t.caloriesCarbohydrate = amount(calC, " cal");
    t.caloriesFat = amount(calG, " cal");
    t.caloriesProtein = amount(calP, " cal");
    t.iron = amount(s.iron, " gr");

    // With no positive energy, the shares read 0 and there are no bars, and no division by zero
    // happens.
    if (t.energy <= 0) {
        t.shareCarbohydrate = t.shareFat = t.shareProtein = amount(0, "%");
        return t;
    }
    const double shareC = calC / t.energy * 100;
    const double shareG = calG / t.energy * 100;
    const double shareP = calP / t.energy * 100;
    t.shareCarbohydrate = amount(shareC, "%");
    t.shareFat = amount(shareG, "%");
    t.shareProtein = amount(shareP, "%");

    t.bars = {{QStringLiteral("Carboidratos"), QColor(255, 255, 0), shareC, {}},
              {QStringLiteral("Gorduras"), QColor(0, 128, 0), shareG, {}},
              {QStringLiteral("Proteinas"), QColor(255, 0, 0), shareP, {}}};
    // The shares already total 100, so each mark matches its value up to rounding.
    const double sum = shareC + shareG + shareP;
    for (EnergyBar& b : t.bars)
        b.mark = ptbr::formatFloat(QStringLiteral("##0.00 %"), sum > 0 ? b.value / sum * 100 : 0);
    return t;
}
