#pragma once

#include <QDate>
#include <QString>

namespace db {

// Helpers for the few statements whose text must carry a value: a text literal
// with its embedded quotes doubled, and a date written 'mm/dd/yyyy'.
QString quoted(const QString& text);
QString dateLiteral(const QDate& date);

}  // namespace db
