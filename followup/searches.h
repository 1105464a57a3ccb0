#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <vector>

#include "report/document.h"
#include "report/practice.h"

namespace db {
class Query;
}

// The searches over a period: the patients whose next appointment falls in it and
// the payments received in it, each printed as a grouped list.
namespace searches {

// A period typed as two dates "dd/mm/yyyy", both ends included.
struct PeriodCheck {
    enum Focus { None, Initial, Final };
    QDate initial;
    QDate final;
    QString message;  // the information box to show; empty when the period is good
    Focus focus = None;
    bool ok() const { return message.isEmpty(); }
};

// Checks the initial date, then the final date, then their order (equal dates are a
// one-day period).
PeriodCheck checkPeriod(const QString& initialText, const QString& finalText);

// The text shown when a search finds nothing.
QString nothingFound();

// The forms of payment offered when a payment is recorded, in order.
const QStringList& paymentForms();
// The form-of-payment filter's values: "TODOS" (every form), then the forms.
const QStringList& paymentFilters();
bool filtersByForm(const QString& filter);

struct Appointment {
    QDate date;  // PAC_CON_P
    QTime time;  // PAC_CON_H; invalid when none
    qint64 code = 0;
    QString name;
    QString phone;
    QString mobile;
};

struct Payment {
    QDate date;    // CON_DAT_B
    QString form;  // CON_FOR_P as stored; empty when none
    qint64 code = 0;
    QString name;
    double amount = 0;  // CON_VAL__; none counts as 0
};

// The statements, with DATAI and DATAF (and FORMA when filtered) as parameters.
QString appointmentsSql();
QString paymentsSql(bool byForm);

// Opens the search on `query` with the period bound, reads every row and closes the
// query again. Throws db::Error.
std::vector<Appointment> readAppointments(db::Query& query, const QDate& initial,
                                          const QDate& final);
std::vector<Payment> readPayments(db::Query& query, const QDate& initial, const QDate& final,
                                  const QString& filter);

// The report titles, as printed.
QString appointmentsTitle();
QString paymentsTitle();

// The printed lists: A4 portrait in the practice's frame, one group per date (and,
// for payments, per form within a date) with counts or sums.
report::Document appointmentsDocument(const std::vector<Appointment>& rows,
                                      const report::PracticeSettings& practice);
report::Document paymentsDocument(const std::vector<Payment>& rows,
                                  const report::PracticeSettings& practice);

// Printed texts of single values: a time "hh:mm" (blank when none), a phone (blank
// when it holds no digit) and an amount "#,##0.00".
QString timeText(const QTime& time);
QString phoneText(const QString& stored);
QString amountText(double amount);

}  // namespace searches
