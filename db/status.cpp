#include "status.h"

#include "win1252.h"

namespace db::detail {
namespace {

// The error numbers of a status vector: each isc_arg_gds item's value.
std::vector<long> errorCodes(const ISC_STATUS* status) {
    std::vector<long> codes;
    for (const ISC_STATUS* p = status; *p != isc_arg_end;) {
        const ISC_STATUS kind = *p++;
        if (kind == isc_arg_gds) codes.push_back(static_cast<long>(*p));
        if (kind == isc_arg_cstring) ++p;  // length, then the pointer
        ++p;
    }
    return codes;
}

}  // namespace

void raise(const ISC_STATUS* status) {
    QString text;
    char line[1024];
    const ISC_STATUS* cursor = status;
    while (fb_interpret(line, sizeof line, &cursor) > 0) {
        if (!text.isEmpty()) text += QLatin1Char('\n');
        text += fromWin1252(line, static_cast<qsizetype>(qstrlen(line)));
    }
    const long sqlCode = isc_sqlcode(status);
    throw Error(text, sqlCode, static_cast<long>(status[1]), errorCodes(status));
}

}  // namespace db::detail
