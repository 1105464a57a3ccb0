#include "dialogparts.h"

qint64 codeFromText(const QString& text) {
    bool ok = false;
    const qint64 code = text.trimmed().toLongLong(&ok);
    return ok ? code : 0;
}
