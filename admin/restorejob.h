#pragma once

#include <QString>
#include <functional>

#include "admin/archive.h"
#include "admin/databasecopy.h"

namespace admin {

struct RestoreRequest {
    QString databaseFile;
    Engine engine;
    QString archive;
    QString password;  // for an encrypted archive
};

// The program's own connection, closed before the file is replaced and opened
// again after (its opening reloads what the main window shows).
struct RestoreHooks {
    std::function<void()> closeConnection;
    std::function<void()> reopenConnection;
};

// Puts the archive's DADOS.FDB in place of the database file. The live file is
// untouched until the extracted copy is proven (read to its end, attaches,
// validates, holds the program's tables) and nobody else has the file open; the
// old file is kept as DADOS.FDB.bak until the new one opens, and put back when
// it does not. Throws OperationFailed (connection open again in every case).
void runRestore(const RestoreRequest& request, const RestoreHooks& hooks, const Progress& progress);

}  // namespace admin
