#pragma once

#include <QString>

#include "tools/random.h"

namespace db {
class Connection;
}

// Plan templates of the user, as a practice makes them over the years: plausible
// names across the six template groups, 10 to 25 items each.
namespace generator {

// A template's name for group `group` (one of the six delivered groups): the group's
// theme, an energy, sometimes an age or a moment ("DIABETES 1600 KCAL ESCOLAR").
QString templateName(Random& random, const QString& group);

// Writes `count` templates of the user ("N") with codes from GEN_DIETAS_ID, their
// groups spread over the six delivered groups, committed. Returns the number of
// template items written.
qint64 writeTemplates(db::Connection& connection, Random& random, int count);

}  // namespace generator
