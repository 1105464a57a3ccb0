#pragma once

#include <QString>

namespace db {

// The folder where the embedded engine keeps the lock files of the databases this
// process opens. FIREBIRD_LOCK when it is already set; otherwise a folder only
// this user may use, "calyndra-firebird" in the user's runtime folder
// (XDG_RUNTIME_DIR, or the private one Qt makes), and FIREBIRD_LOCK is set to it.
// Call before the first database is opened. Two processes with different lock
// folders still exclude each other on one database file (the engine locks the
// file itself), so no folder shared with other users (and no group) is needed.
// Returns the folder; empty when none could be made (the engine's default holds).
QString useOwnLockFolder();

}  // namespace db
