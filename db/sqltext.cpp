/*
 * Builds SQL literal text: quoted doubles each single quote, so O'Neil becomes 'O''Neil'; dates
 * put the month first.
 */
#include "sqltext.h"

namespace db {

QString quoted(const QString& text) {
    QString doubled = text;
    doubled.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

QString dateLiteral(const QDate& date) {
    return QLatin1Char('\'') + date.toString(QStringLiteral("MM/dd/yyyy")) + QLatin1Char('\'');
}

}  // namespace db
