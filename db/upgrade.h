#pragma once

#include <QString>
#include <vector>

namespace db {

class Connection;

// The changes a database made by an older schema needs to match today's schema,
// applied when it is opened. Each step knows whether it is still needed, so a
// database made from today's schema, or already upgraded, is left alone.
struct UpgradeStep {
    QString description;
    // A query returning one row with one integer column: non-zero when the step
    // is still needed.
    QString neededSql;
    // The statements that apply it, committed together.
    std::vector<QString> statements;
};

// Every step, in the order they apply.
const std::vector<UpgradeStep>& upgradeSteps();

// Applies the steps the database still needs, each in a transaction of its own.
// Returns the descriptions of the steps applied. Throws db::Error when a step
// fails; the steps before it stay applied.
std::vector<QString> upgradeDatabase(Connection& connection);

}  // namespace db
