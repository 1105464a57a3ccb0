#pragma once

#include <QDate>
#include <QLineEdit>
#include <QTime>

// A date typed "dd/mm/yyyy" into a mask. date() is invalid when the edit is blank
// or does not hold a real date.
class DateEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);
    QDate date() const;
    void setDate(const QDate& date);  // an invalid date blanks the edit
};

// A time of day typed "hh:mm" into a mask; time() is invalid when it is not one.
class TimeEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TimeEdit(QWidget* parent = nullptr);
    QTime time() const;
    void setTime(const QTime& time);
};

// An amount of money: digits and the decimal comma, shown "1.234,50" when left.
class CurrencyEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CurrencyEdit(QWidget* parent = nullptr);
    double value() const;  // empty or unreadable reads as 0
    void setValue(double value);

protected:
    void focusOutEvent(QFocusEvent* event) override;
};
