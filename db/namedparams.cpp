/*
 * Rewrites ":NAME" parameters into "?" markers in one left-to-right scan. String literals, quoted
 * identifiers, line comments and block comments are copied unchanged, so a colon inside them is
 * kept. positions records each name upper-cased, in order of appearance, once per occurrence;
 * names() drops the repeats.
 */
#include "namedparams.h"

namespace db {
namespace {

bool isNameStart(QChar c) {
    return c.isLetter() || c == QLatin1Char('_');
}
bool isNameChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// Index just past the quoted run that starts at `i` (quote character doubled inside).
qsizetype skipQuoted(const QString& sql, qsizetype i) {
    const QChar quote = sql[i];
    ++i;
    while (i < sql.size()) {
        if (sql[i] == quote) {
            // A doubled quote is an escaped quote inside the run: in 'it''s' the scan steps over
            // both quotes and continues.
            if (i + 1 < sql.size() && sql[i + 1] == quote) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    // An unterminated quote runs to the end of the text.
    return i;
}

}  // namespace

QStringList ParsedSql::names() const {
    QStringList out;
    for (const QString& n : positions)
        if (!out.contains(n)) out.append(n);
    return out;
}

ParsedSql parseNamedParameters(const QString& sql) {
    ParsedSql out;
    out.text.reserve(sql.size());
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql[i];
        qsizetype end = i + 1;
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            end = skipQuoted(sql, i);
        } else if (c == QLatin1Char('-') && sql.mid(i, 2) == QLatin1String("--")) {
            end = sql.indexOf(QLatin1Char('\n'), i);
            if (end < 0) end = sql.size();
        } else if (c == QLatin1Char('/') && sql.mid(i, 2) == QLatin1String("/*")) {
            end = sql.indexOf(QLatin1String("*/"), i + 2);
            end = end < 0 ? sql.size() : end + 2;
        } else if (c == QLatin1Char(':') && i + 1 < sql.size() && isNameStart(sql[i + 1])) {
            end = i + 1;
            while (end < sql.size() && isNameChar(sql[end])) ++end;
            // Example: "ID = :id OR P = :Id" gives text "ID = ? OR P = ?", positions ["ID", "ID"]
            // and names() ["ID"].
            out.positions.append(sql.mid(i + 1, end - i - 1).toUpper());
            out.text += QLatin1Char('?');
            i = end;
            continue;
        }
        out.text += QStringView(sql).mid(i, end - i);
        i = end;
    }
    return out;
}

}  // namespace db
