#pragma once

#include <QByteArray>
#include <QString>

namespace db {

// Text in the database travels as Windows-1252 on a connection that declares no
// character set. These two functions are the only place where that conversion
// happens. Characters that Windows-1252 cannot hold become '?'.
QByteArray toWin1252(const QString& text);
QString fromWin1252(const char* data, qsizetype size);
inline QString fromWin1252(const QByteArray& bytes) {
    return fromWin1252(bytes.constData(), bytes.size());
}

}  // namespace db
