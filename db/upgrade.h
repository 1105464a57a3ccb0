#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace db {

class Connection;

// A change of the schema that a database made by an older program lacks. New
// databases run every step right after the schema script, so each change is
// written once.
struct SchemaStep {
    QString name;
    // Returns one row whose first column is nonzero when the database has the step.
    QString presentQuery;
    // Resource path of the step's script (run with runScript, all in one commit).
    QString script;
};

// Every step, oldest first. Add new steps at the end.
const std::vector<SchemaStep>& schemaSteps();

// Runs, each in its own transaction, every step the database lacks. A step that
// fails (another station holding the table, a user without the rights) leaves
// the database as it was and is tried again at the next start; returns the names
// of the steps that failed, with the server's text.
QStringList upgradeSchema(Connection& connection);

// The text of every step's script, in order (part of the schema's identity).
QString schemaStepsText();

}  // namespace db
