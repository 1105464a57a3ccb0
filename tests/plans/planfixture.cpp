/*
 * Writes and reads the plan tests' rows with plain SQL. Every write runs in a transaction of its
 * own and is committed at once, so transactions started later on any connection see it. seedOwners
 * provides the patient, consultations and templates that seedItem's rows refer to. planIn reads
 * through a transaction the caller holds, pending changes included, while committedPlan opens a
 * fresh one.
 */
#include "planfixture.h"

#include "db/connection.h"
#include "db/query.h"
#include "db/transaction.h"

namespace plantest {

void execCommitted(db::Connection& connection, const QString& sql) {
    db::Transaction t(connection);
    db::Query q(t);
    q.setSql(sql);
    q.exec();
    t.commit();
}

void seedOwners(db::Connection& c) {
    execCommitted(
        c, QStringLiteral(
               "INSERT INTO PACIENTES (PAC_COD__, PAC_INC__, PAC_SEX__, PAC_COR__, PAC_NOM__)"
               " VALUES (%1, '11/02/2026', 'F', 'BRANCO', 'ANA')")
               .arg(kPatient));
    // The key doubles as the day part of the date, so consultations 10 and 11 get '11/10/2026' and
    // '11/11/2026'.
    for (qint64 code : {kConsultation, kOtherConsultation})
        execCommitted(
            c, QStringLiteral("INSERT INTO CONSULTAS (CON_COD__, CON_PAC__, CON_DAT__, CON_CAR__)"
                              " VALUES (%1, %2, '11/%3/2026', 'PADRÃO')")
                   .arg(code)
                   .arg(kPatient)
                   .arg(code));
    // Both templates sit in the PADRÃO group with the same description.
    for (qint64 code : {kTemplate, kOtherTemplate})
        execCommitted(
            c, QStringLiteral("INSERT INTO DIETAS (DIE_COD__, DIE_DES__, DIE_GRU__, DIE_SIS__)"
                              " VALUES (%1, 'TESTE', 'PADRÃO', 'N')")
                   .arg(code));
}

void seedItem(db::Connection& c, qint64 consultation, const QString& meal, int group,
              double quantity) {
    db::Transaction t(c);
    db::Query q(t);
    // Bound parameters keep the accented meal labels out of the SQL text.
    q.setSql(
        "INSERT INTO CONSULTAS_PLANO (PLA_CON__, PLA_REF__, PLA_ITE__, PLA_QTD__) VALUES (:C, :M, "
        ":G, :Q)");
    q.param("C").setInteger(consultation);
    q.param("M").setText(meal);
    q.param("G").setInteger(group);
    q.param("Q").setDouble(quantity);
    q.exec();
    t.commit();
}

QStringList planIn(db::Transaction& t, qint64 consultation) {
    db::Query q(t);
    q.setSql(
        "SELECT PLA_REF__, PLA_ITE__, PLA_QTD__ FROM CONSULTAS_PLANO WHERE PLA_CON__ = :C ORDER BY "
        "1, PLA_COD__");
    q.param("C").setInteger(consultation);
    QStringList out;
    for (q.open(); !q.eof(); q.next())
        out << QStringLiteral("%1|%2|%3")
                   .arg(q.field("PLA_REF__").asText(), q.field("PLA_ITE__").asText(),
                        q.field("PLA_QTD__").asText());
    return out;
}

QStringList committedPlan(db::Connection& c, qint64 consultation) {
    // The commit only ends the read; nothing is written.
    db::Transaction t(c);
    const QStringList out = planIn(t, consultation);
    t.commit();
    return out;
}

}  // namespace plantest
