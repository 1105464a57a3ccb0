#include "edits.h"

#include "common/ptbr.h"
#include "common/sonumero.h"

namespace {
const QString kMoneyFormat = QStringLiteral(",0.00;-,0.00");
}

DateEdit::DateEdit(QWidget* parent) : QLineEdit(parent) {
    setInputMask(QStringLiteral("99/99/9999;_"));
    setAlignment(Qt::AlignCenter);
}

QDate DateEdit::date() const {
    return ptbr::parseDate(text());
}

void DateEdit::setDate(const QDate& date) {
    setText(ptbr::formatDate(date));
}

TimeEdit::TimeEdit(QWidget* parent) : QLineEdit(parent) {
    setInputMask(QStringLiteral("99:99;_"));
    setAlignment(Qt::AlignCenter);
}

QTime TimeEdit::time() const {
    return QTime::fromString(text(), QStringLiteral("HH:mm"));
}

void TimeEdit::setTime(const QTime& time) {
    setText(time.isValid() ? time.toString(QStringLiteral("HH:mm")) : QString());
}

CurrencyEdit::CurrencyEdit(QWidget* parent) : QLineEdit(parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SoNumero(this);
}

double CurrencyEdit::value() const {
    QString t = text();
    t.remove(QLatin1Char('.'));
    return ptbr::readNumber(t);
}

void CurrencyEdit::setValue(double value) {
    setText(ptbr::formatFloat(kMoneyFormat, value));
}

void CurrencyEdit::focusOutEvent(QFocusEvent* event) {
    if (!text().trimmed().isEmpty()) setValue(value());
    QLineEdit::focusOutEvent(event);
}
