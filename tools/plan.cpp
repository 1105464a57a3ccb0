/*
 * Builds food plans by giving each meal and group pair a score made of its usual priority plus a
 * random term, then taking the highest-scoring pairs. Each portion is scaled by energy, jittered
 * and rounded to half portions. Candidates are the 31 listed pairs plus every other pair at
 * priority 0; they are built once and reused by every call. revisePlan copies a previous plan and
 * moves some portions by half a portion, keeping the same rows.
 */
#include "tools/plan.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace generator {
namespace {

// A meal and group a plan may hold: how usual it is (3 nearly always, 0 odd) and
// its portions for an adult.
struct Candidate {
    int meal;  // index into mealLabels()
    int group;
    int priority;
    double portions;
};

constexpr std::array<Candidate, 31> usual{{
    {0, 19, 3, 1.5}, {0, 21, 3, 1},   {0, 20, 3, 0.5}, {0, 22, 2, 1},   {0, 26, 1, 0.5},
    {0, 24, 1, 0.5}, {1, 22, 3, 1},   {1, 21, 1, 0.5}, {1, 19, 1, 0.5}, {2, 19, 3, 2},
    {2, 23, 3, 1},   {2, 24, 3, 1.5}, {2, 25, 3, 1},   {2, 20, 3, 1},   {2, 22, 2, 1},
    {2, 26, 1, 0.5}, {3, 21, 3, 1},   {3, 22, 3, 1},   {3, 19, 2, 1},   {3, 20, 1, 0.5},
    {3, 26, 1, 0.5}, {4, 19, 3, 2},   {4, 24, 3, 1},   {4, 25, 3, 1},   {4, 20, 2, 0.5},
    {4, 23, 2, 1},   {4, 22, 1, 1},   {5, 21, 2, 1},   {5, 22, 2, 1},   {5, 19, 1, 0.5},
    {5, 26, 1, 0.5},
}};

// Each of the 6 meals is paired with each group 19..26, and pairs not in usual are added at
// priority 0 with half a portion. Since usual lists 31 distinct pairs, the result has 48 entries,
// which equals planItemLimit.
std::vector<Candidate> candidates() {
    std::vector<Candidate> out(usual.begin(), usual.end());
    for (int meal = 0; meal < 6; ++meal)
        for (int group = firstGroup; group <= lastGroup; ++group) {
            const bool listed = std::any_of(usual.begin(), usual.end(), [&](const Candidate& c) {
                return c.meal == meal && c.group == group;
            });
            if (!listed) out.push_back({meal, group, 0, 0.5});
        }
    return out;
}

// Rounds to the nearest half and never goes below half a portion: 1.3 gives 1.5, 0.2 gives 0.5, so
// no item falls to zero.
double halves(double portions) {
    return std::max(0.5, std::round(portions * 2) / 2);
}

void sortByMealAndGroup(std::vector<PlanItem>& plan) {
    std::sort(plan.begin(), plan.end(), [](const PlanItem& a, const PlanItem& b) {
        return a.meal != b.meal ? a.meal < b.meal : a.group < b.group;
    });
}

}  // namespace

const std::vector<QString>& mealLabels() {
    static const std::vector<QString> labels{
        QStringLiteral("01 - CAFÉ DA MANHÃ"), QStringLiteral("02 - COLAÇÃO"),
        QStringLiteral("03 - ALMOÇO"),        QStringLiteral("04 - LANCHE"),
        QStringLiteral("05 - JANTAR"),        QStringLiteral("06 - CEIA"),
    };
    return labels;
}

std::vector<PlanItem> makePlan(Random& random, int items, double energy) {
    static const std::vector<Candidate> all = candidates();
    struct Scored {
        double score;
        const Candidate* candidate;
    };
    std::vector<Scored> scored;
    scored.reserve(all.size());
    // The random term, weighted 1.8, lets the order among candidates of close priority change from
    // plan to plan while higher priorities still tend to come first. stable_sort keeps the
    // candidate order when scores are equal.
    for (const Candidate& c : all) scored.push_back({c.priority + 1.8 * random.unit(), &c});
    std::stable_sort(scored.begin(), scored.end(),
                     [](const Scored& a, const Scored& b) { return a.score > b.score; });

    // A negative count gives an empty plan, and more than 48 gives every candidate.
    const int count = std::clamp(items, 0, int(scored.size()));
    std::vector<PlanItem> plan;
    plan.reserve(count);
    for (int i = 0; i < count; ++i) {
        const Candidate& c = *scored[i].candidate;
        // Portions are the base amount times energy times a factor of 0.85..1.15, then rounded: 2
        // × 1 × 1.1 = 2.2 becomes 2.
        plan.push_back({mealLabels()[c.meal], c.group,
                        halves(c.portions * energy * random.uniform(0.85, 1.15))});
    }
    // The plan is sorted only at the end, so it comes out by meal and then group, whatever the
    // score order was.
    sortByMealAndGroup(plan);
    return plan;
}

std::vector<PlanItem> revisePlan(Random& random, const std::vector<PlanItem>& previous) {
    std::vector<PlanItem> plan = previous;
    for (PlanItem& item : plan) {
        // Each row has a 20% chance of changing, then an even chance of plus or minus half a
        // portion; halves() keeps 0.5 - 0.5 at 0.5.
        if (!random.chance(0.2)) continue;
        item.portions = halves(item.portions + (random.chance(0.5) ? 0.5 : -0.5));
    }
    return plan;
}

}  // namespace generator
