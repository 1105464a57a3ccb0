#pragma once

#include <vector>

#include "tools/random.h"
#include "tools/records.h"

// Food plans of made-up consultations: portions of the exchange groups (19..26)
// over the day's six meals, at most one row per meal and group.
namespace generator {

// The six meals a plan uses, "01 - CAFÉ DA MANHÃ" to "06 - CEIA".
const std::vector<QString>& mealLabels();

constexpr int firstGroup = 19;
constexpr int lastGroup = 26;
// Every meal with every group: the most items a plan can have.
constexpr int planItemLimit = 6 * (lastGroup - firstGroup + 1);

// A plan of exactly `items` rows (1..planItemLimit), the usual ones first (bread and
// milk at breakfast, rice, beans, meat and vegetables at lunch and dinner ...), the
// portions scaled by `energy` (about 1 for an adult; see energyShare()). Sorted by
// meal and group.
std::vector<PlanItem> makePlan(Random& random, int items, double energy);

// The plan of the next consultation made from the previous one, as the program
// copies it: the same rows, a few portions changed by half a portion.
std::vector<PlanItem> revisePlan(Random& random, const std::vector<PlanItem>& previous);

}  // namespace generator
