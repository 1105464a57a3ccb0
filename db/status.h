#pragma once

#include <ibase.h>

#include "error.h"

namespace db::detail {

// Turns a failed status vector into the layer's error, with every line the client
// library gives for it.
[[noreturn]] void raise(const ISC_STATUS* status);

// Throws when `status` reports a failure.
inline void check(const ISC_STATUS* status) {
    if (status[0] == 1 && status[1] != 0) raise(status);
}

}  // namespace db::detail
