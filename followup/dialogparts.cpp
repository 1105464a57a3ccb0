/*
 * Shared follow-up dialog helpers: reading a whole-number code from trimmed text, and checking a
 * date edit with a message and refocus.
 */
#include "dialogparts.h"

#include "common/edits.h"
#include "common/messages.h"

qint64 codeFromText(const QString& text) {
    bool ok = false;
    const qint64 code = text.trimmed().toLongLong(&ok);
    return ok ? code : 0;
}

QDate requireDate(DateEdit* edit) {
    const QDate date = edit->date();
    if (!date.isValid()) {
        messages().information(QStringLiteral("Data Inválida ou não Informada."));
        edit->setFocus();
    }
    return date;
}
