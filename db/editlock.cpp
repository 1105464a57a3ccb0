/*
 * Opens a row-locking query or runs a one-row change under a savepoint, raising RowDeleted when
 * the row is gone.
 */
#include "editlock.h"

#include "query.h"
#include "savepoint.h"

namespace db {

void lockRow(Query& query) {
    query.open();
    if (query.eof()) {
        query.close();
        throw RowDeleted();
    }
}

void changeOneRow(Query& query) {
    Savepoint savepoint(query.transaction());
    if (query.exec() != 1) throw RowDeleted();
    savepoint.release();
}

}  // namespace db
