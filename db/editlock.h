#pragma once

#include <QString>

#include "error.h"

namespace db {

class Query;

// What a station meets when the row it edits was deleted by another station.
inline const QString kRowDeletedElsewhere =
    QStringLiteral("Este registro foi excluído em outra estação.");

// The row being locked or changed is gone: the window shows the message and
// reloads. Raised by lockRow() and changeOneRow().
class RowDeleted : public Error {
public:
    RowDeleted() : Error(kRowDeletedElsewhere) {}
};

// The one way a window takes a row other stations can edit.
//
// lockRow: `query` is a SELECT of one row by its key ending in "WITH LOCK"; it is
// opened in its (nowait) transaction and left positioned on the row, so the caller
// re-reads the row's current values from it. Another station holding the row makes
// it fail at once with the server's conflict text; no row raises RowDeleted.
void lockRow(Query& query);

// changeOneRow: runs an UPDATE or DELETE of one row by its key. Unless exactly one
// row changed, the change is undone (inside a savepoint) and RowDeleted is raised,
// so nothing is reported as saved.
void changeOneRow(Query& query);

}  // namespace db
