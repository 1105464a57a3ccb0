/*
 * Period checking, filter values, SQL text, row reading and single-value formatting for the
 * appointment and payment searches. checkPeriod validates the typed dates before readAppointments
 * or readPayments binds them as DATAI and DATAF. filtersByForm decides both whether paymentsSql
 * adds the FORMA clause and whether readPayments binds FORMA, so the statement and its parameters
 * always agree. Every reader closes the query before and after use, so one query can serve each
 * search in turn.
 */
#include "searches.h"

#include "common/ptbr.h"
#include "db/query.h"

namespace searches {

namespace {

// The same text heads paymentFilters and turns off the form clause in filtersByForm, so the list's
// first item is exactly the "no filter" choice.
const QString kAll = QStringLiteral("TODOS");

// Both statements use BETWEEN, so both bound dates are included.
void bindPeriod(db::Query& q, const QDate& initial, const QDate& final) {
    q.param(QStringLiteral("DATAI")).setDate(initial);
    q.param(QStringLiteral("DATAF")).setDate(final);
}

}  // namespace

// Only the first failure is reported, in this order. With both texts empty, only the initial date
// is named. A final date before the initial one puts the focus on the initial date. Both dates are
// parsed even when the check fails.
PeriodCheck checkPeriod(const QString& initialText, const QString& finalText) {
    PeriodCheck c;
    c.initial = ptbr::parseDate(initialText);
    c.final = ptbr::parseDate(finalText);
    if (!c.initial.isValid()) {
        c.message = QStringLiteral("Data Inicial Inválida ou não Informada.");
        c.focus = PeriodCheck::Initial;
    } else if (!c.final.isValid()) {
        c.message = QStringLiteral("Data Final Inválida ou não Informada.");
        c.focus = PeriodCheck::Final;
    } else if (c.final < c.initial) {
        c.message = QStringLiteral("A Data Final não pode ser anterior à Data Inicial.");
        c.focus = PeriodCheck::Initial;
    }
    return c;
}

QString nothingFound() {
    return QStringLiteral("O Filtro informado não Retornou Nenhum Registro.");
}

const QStringList& paymentForms() {
    static const QStringList forms = {QStringLiteral("DINHEIRO"), QStringLiteral("CHEQUE"),
                                      QStringLiteral("CARTÃO"), QStringLiteral("CONVÊNIO")};
    return forms;
}

const QStringList& paymentFilters() {
    static const QStringList filters = QStringList{kAll} + paymentForms();
    return filters;
}

bool filtersByForm(const QString& filter) {
    return filter != kAll;
}

// The patient's photo and notes are BLOBs: only the printed columns are read.
QString appointmentsSql() {
    return QStringLiteral(
        "SELECT PAC_CON_P, PAC_CON_H, PAC_COD__, PAC_NOM__, PAC_FON_1, PAC_CEL__ "
        "FROM PACIENTES WHERE PAC_CON_P BETWEEN :DATAI AND :DATAF "
        "ORDER BY PAC_CON_P, PAC_CON_H, PAC_NOM__, PAC_COD__");
}

QString paymentsSql(bool byForm) {
    QStringList lines = {
        QStringLiteral("SELECT CON_DAT_B, CON_FOR_P, PAC_COD__, PAC_NOM__, CON_VAL__ "
                       "FROM CONSULTAS INNER JOIN PACIENTES ON (CON_PAC__ = PAC_COD__) "
                       "WHERE CON_DAT_B BETWEEN :DATAI AND :DATAF")};
    // The clause is added only for a real form; readPayments binds :FORMA under the same test.
    if (byForm) lines << QStringLiteral("AND CON_FOR_P = :FORMA");
    // Ties (one patient paying two consultations alike) print the same way every time.
    lines << QStringLiteral("ORDER BY CON_DAT_B, CON_FOR_P, PAC_NOM__, PAC_COD__, CON_COD__");
    // The lines are joined with newlines into one statement.
    return lines.join(QLatin1Char('\n'));
}

std::vector<Appointment> readAppointments(db::Query& q, const QDate& initial, const QDate& final) {
    q.close();
    q.setSql(appointmentsSql());
    bindPeriod(q, initial, final);
    std::vector<Appointment> rows;
    // The query is opened in the loop's first clause, so an empty result yields an empty vector
    // and the query is still closed below.
    for (q.open(); !q.eof(); q.next()) {
        Appointment a;
        a.date = q.field(0).asDate();
        // A null time leaves the QTime invalid, which timeText prints as blank.
        if (!q.field(1).isNull()) a.time = q.field(1).asTime();
        a.code = q.field(2).asInteger();
        a.name = q.field(3).asText();
        a.phone = q.field(4).asText();
        a.mobile = q.field(5).asText();
        rows.push_back(std::move(a));
    }
    q.close();
    return rows;
}

std::vector<Payment> readPayments(db::Query& q, const QDate& initial, const QDate& final,
                                  const QString& filter) {
    q.close();
    const bool byForm = filtersByForm(filter);
    q.setSql(paymentsSql(byForm));
    bindPeriod(q, initial, final);
    if (byForm) q.param(QStringLiteral("FORMA")).setText(filter);
    std::vector<Payment> rows;
    for (q.open(); !q.eof(); q.next()) {
        Payment p;
        p.date = q.field(0).asDate();
        p.form = q.field(1).asText();
        p.code = q.field(2).asInteger();
        p.name = q.field(3).asText();
        p.amount = q.field(4).asDouble();
        rows.push_back(std::move(p));
    }
    q.close();
    return rows;
}

QString timeText(const QTime& time) {
    // The time prints on a 24-hour clock; a missing time prints as empty.
    return time.isValid() ? time.toString(QStringLiteral("HH:mm")) : QString();
}

QString phoneText(const QString& stored) {
    // A stored text with no digit, such as a mask's bare punctuation and spaces, prints as blank.
    // One with any digit is printed with its outer spaces trimmed.
    for (const QChar c : stored)
        if (c.isDigit()) return stored.trimmed();
    return QString();
}

QString amountText(double amount) {
    return ptbr::formatFloat(QStringLiteral("#,##0.00"), amount);
}

}  // namespace searches
