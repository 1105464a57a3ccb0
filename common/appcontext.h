#pragma once

#include <QDateTime>

namespace db {
class Connection;
}

// What the main window owns for the whole run and lends to the windows it opens:
// the shared connection and the server's date and time read at start-up ("today"
// for every window; invalid when start-up could not connect).
struct AppContext {
    db::Connection* connection = nullptr;
    QDateTime serverDate;
};
