#pragma once

#include <type_traits>
#include <utility>

#include "common/dberrors.h"
#include "common/messages.h"
#include "db/editlock.h"
#include "db/error.h"

// Runs a user command; a database error it does not handle itself ends in the
// standard error box (a Portuguese sentence, then the database's own text). The
// command stops where it failed, so the window's state and its open transaction
// stay as they were. A row another station deleted meanwhile is told in an
// information box. Returns false when the command failed.
template <typename F>
bool guarded(F&& command) {
    try {
        std::forward<F>(command)();
        return true;
    } catch (const db::RowDeleted& e) {
        messages().information(e.message());
        return false;
    } catch (const db::Error& e) {
        messages().error(dbErrorText(e));
        return false;
    }
}

// Wraps a handler for connecting it to a signal: guardedSlot([this] { ... }). The
// handler may take the signal's arguments or none of them.
template <typename F>
auto guardedSlot(F handler) {
    return [handler = std::move(handler)](auto&&... args) {
        guarded([&] {
            if constexpr (std::is_invocable_v<const F&, decltype(args)...>) {
                handler(std::forward<decltype(args)>(args)...);
            } else {
                handler();
            }
        });
    };
}
