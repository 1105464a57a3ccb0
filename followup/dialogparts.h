#pragma once

#include <QDate>
#include <QString>

class DateEdit;

// A code received as text: the whole number it holds, 0 when it holds none.
qint64 codeFromText(const QString& text);

// The date of a dialog's date edit; when it holds none, says so ("Data Inválida
// ou não Informada."), puts the focus back on it and returns an invalid date.
QDate requireDate(DateEdit* edit);
