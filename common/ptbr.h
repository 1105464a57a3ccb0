#pragma once

#include <QDate>
#include <QString>

// Brazilian Portuguese number and date conventions: decimal comma, full stop
// between thousands, dates "dd/mm/yyyy".
namespace ptbr {

// Formats like Delphi's FormatFloat with pt-BR separators: '0' and '#' digit
// places, '.' the decimal point, ',' among the digit places asks for thousands
// separators, other text is copied; up to three sections "positive;negative;zero".
// formatFloat("#,##0.00", 1234.5) == "1.234,50"; formatFloat("0", 16.5) == "17".
QString formatFloat(const QString& format, double value);

// "#,##0.00", the format of computed measures.
inline QString twoDecimals(double value) {
    return formatFloat(QStringLiteral("#,##0.00"), value);
}

// Reads a number typed with a decimal comma and, optionally, full stops between
// thousands ("16.528,93", "1.234"). Empty or unreadable text reads as 0;
// `ok`, when given, tells whether the text was a number (empty counts as one).
double readNumber(const QString& text, bool* ok = nullptr);
// Reads a whole number (the integer part of what readNumber reads).
qint64 readWholeNumber(const QString& text);
// True when `text` is empty or a number readNumber accepts.
bool isNumber(const QString& text);

QString formatDate(const QDate& date);  // "dd/mm/yyyy", empty for an invalid date
QDate parseDate(const QString& text);   // invalid when not "dd/mm/yyyy"
QString longDate(const QDate& date);    // "sábado, 13 de dezembro de 2026"

}  // namespace ptbr
