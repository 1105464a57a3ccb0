#include "status.h"

#include "win1252.h"

namespace db::detail {

void raise(const ISC_STATUS* status) {
    QString text;
    char line[1024];
    const ISC_STATUS* cursor = status;
    while (fb_interpret(line, sizeof line, &cursor) > 0) {
        if (!text.isEmpty()) text += QLatin1Char('\n');
        text += fromWin1252(line, static_cast<qsizetype>(qstrlen(line)));
    }
    const long sqlCode = isc_sqlcode(status);
    throw Error(text, sqlCode, static_cast<long>(status[1]));
}

}  // namespace db::detail
