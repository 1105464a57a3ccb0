#pragma once

#include <QByteArray>
#include <QString>

namespace db {

// Text in the database travels as Windows-1252 on a connection that declares no
// character set. These two functions are the only place where that conversion
// happens. Text is composed first (NFC); characters that Windows-1252 still cannot
// hold become '?' here: values bound to statements are refused before that
// (Param::setText).
QByteArray toWin1252(const QString& text);
QString fromWin1252(const char* data, qsizetype size);
inline QString fromWin1252(const QByteArray& bytes) {
    return fromWin1252(bytes.constData(), bytes.size());
}

// The text composed (NFC): a letter typed or pasted as base letter plus combining
// accent becomes the one character Windows-1252 holds ("JOA\u0303O" -> "JOÃO").
QString composed(const QString& text);

// The first character of the composed text that Windows-1252 cannot hold, with the
// marks that sit on it; empty when the whole text can be stored.
QString firstUnstorable(const QString& text);

// "O campo <label> contém o caractere <c>, que não pode ser gravado." for the
// first such character of `text`; empty when the whole text can be stored.
QString unstorableRefusal(const QString& label, const QString& text);

}  // namespace db
