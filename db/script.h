#pragma once

#include <QString>
#include <QStringList>

namespace db {

class Connection;

// Splits an SQL script into statements: ';' ends a statement unless "SET TERM"
// chose another terminator (for procedure and trigger bodies); comments and
// quoted text are kept inside the statement they belong to. "SET TERM" lines are
// consumed; "COMMIT" is returned as a statement of its own.
QStringList splitScript(const QString& script);

// Runs every statement of `script` in one transaction on `connection`, committing
// at each COMMIT and at the end. Throws db::Error naming the failed statement.
void runScript(Connection& connection, const QString& script);

// The database the program works on: a new file made from the schema and the
// reference rows shipped with the program. Fails when the file already exists.
void createDatabase(const QString& databaseName, const QString& user, const QString& password);

// The two scripts, as shipped with the program.
QString schemaScript();
QString referenceRowsScript();

}  // namespace db
