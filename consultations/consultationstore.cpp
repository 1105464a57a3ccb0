/*
 * Holds the SQL for each step of a consultation's life as free functions, each building a
 * db::Query on the caller's transaction, binding its parameters and running it without committing.
 * Reads return plain values: the latest consultation, a new code, an age, a locked date or the
 * notes. Writes that must hit exactly one row go through db::changeOneRow, and row locks go
 * through db::lockRow. insertConsultation puts its two inserts under one savepoint. kNumberColumns
 * fixes which columns updateConsultation writes as numbers, and in what order.
 */
#include "consultationstore.h"

#include <QStringList>

#include "common/ptbr.h"
#include "db/editlock.h"
#include "db/query.h"
#include "db/savepoint.h"
#include "db/sqltext.h"
#include "db/transaction.h"

namespace consultations {
namespace {

// The columns written from column 1, in the order of the UPDATE.
const QStringList kNumberColumns = {
    "CON_IDA__", "CON_PES__", "CON_EST__", "CON_IMC__", "CON_PRE_T", "CON_PRE_S", "CON_GOR_P",
    "CON_RES__", "CON_GOR_R", "CON_PER_B", "CON_CMB__", "CON_AMB__", "CON_CIR_A", "CON_GLI_J",
    "CON_GLI_2", "CON_INS__", "CON_COL_T", "CON_HDL__", "CON_LDL__", "CON_TRI__", "CON_CAS_1",
    "CON_CAS_2", "CON_TSH__", "CON_T4L__", "CON_ACI_U", "CON_HEM__", "CON_FER__", "CON_PCR__",
    "CON_EX1_A", "CON_EX2_A", "CON_EX3_A", "CON_EX4_A", "CON_GEB__", "CON_EX1_E", "CON_EX2_E",
    "CON_EX3_E", "CON_HOM__"};

}  // namespace

LatestConsultation latestConsultation(db::Transaction& transaction, qint64 patient) {
    db::Query q(transaction);
    // Only the date orders the rows, so among several consultations on the latest date, which one
    // comes back is left to the database.
    q.setSql(
        QStringLiteral("SELECT FIRST 1 CON_COD__, CON_CAR__ FROM CONSULTAS WHERE CON_PAC__ = :PAC "
                       "ORDER BY CON_DAT__ DESC"));
    q.param(QStringLiteral("PAC")).setInteger(patient);
    q.open();
    LatestConsultation latest;
    // With no row, code stays 0 and the menu type stays empty; start turns these into no plan copy
    // and the default menu type.
    if (!q.eof()) {
        latest.code = q.field(QStringLiteral("CON_COD__")).asInteger();
        latest.menuType = q.field(QStringLiteral("CON_CAR__")).asText();
    }
    return latest;
}

qint64 nextConsultationCode(db::Transaction& transaction) {
    db::Query q(transaction);
    // GEN_ID advances the generator by one and reads it through the one-row system table, so each
    // call draws a fresh code.
    q.setSql(QStringLiteral("SELECT GEN_ID(GEN_CONSULTAS_ID,1) AS CODIGO FROM RDB$DATABASE"));
    q.open();
    return q.field(QStringLiteral("CODIGO")).asInteger();
}

double ageOn(db::Transaction& transaction, const QString& birthText, const QDate& date) {
    db::Query q(transaction);
    q.setSql(QStringLiteral("SELECT IDADE FROM SP_RETORNA_IDADE(:NASCIMENTO, :DATA_BASE)"));
    QString digits = birthText;
    digits.remove(QLatin1Char('/'));
    // The slashes are removed before the blank check, so a text holding only separators and
    // spaces, such as "  /  /    ", binds NULL instead of being sent as a birth date.
    if (digits.trimmed().isEmpty()) {
        q.param(QStringLiteral("NASCIMENTO")).setNull();
    } else {
        q.param(QStringLiteral("NASCIMENTO")).setText(birthText);
    }
    q.param(QStringLiteral("DATA_BASE")).setDate(date);
    q.open();
    return q.field(QStringLiteral("IDADE")).asDouble();
}

QString inheritedMenuType(const QString& latestMenuType) {
    // Example: an empty or all-space latest type gives PADRÃO, and a type "X" passes through
    // unchanged.
    return latestMenuType.trimmed().isEmpty() ? QStringLiteral("PADRÃO") : latestMenuType;
}

void insertConsultation(db::Transaction& transaction, qint64 code, qint64 patient,
                        const QDate& date, double age, const QString& menuType, qint64 planFrom) {
    // release is reached only when both statements have run; an exception from either leaves the
    // savepoint unreleased.
    db::Savepoint command(transaction);
    db::Query q(transaction);
    // Code, patient and date are formatted into the SQL text, while the age and the menu type go
    // in as bound parameters.
    q.setSql(QStringList{QStringLiteral("INSERT INTO CONSULTAS"),
                         QStringLiteral("(CON_COD__, CON_PAC__, CON_DAT__, CON_IDA__, CON_CAR__)"),
                         QStringLiteral("VALUES (%1, %2, %3, :IDADE, :CON_CAR__)")
                             .arg(code)
                             .arg(patient)
                             .arg(db::dateLiteral(date))});
    q.param(QStringLiteral("IDADE")).setDouble(age);
    q.param(QStringLiteral("CON_CAR__")).setText(menuType);
    q.exec();
    // planFrom 0 means no earlier consultation, so there is nothing to copy.
    if (planFrom != 0) {
        // The same query object is reused: the new code is selected as a constant as PLA_CON__, so
        // each plan row of planFrom is duplicated under the new consultation with its reference,
        // item and quantity.
        q.setSql(QStringList{
            QStringLiteral(
                "INSERT INTO CONSULTAS_PLANO (PLA_CON__, PLA_REF__, PLA_ITE__, PLA_QTD__)"),
            QStringLiteral("SELECT %1, PLA_REF__, PLA_ITE__, PLA_QTD__ FROM CONSULTAS_PLANO")
                .arg(code),
            QStringLiteral("WHERE PLA_CON__ = %1").arg(planFrom)});
        q.exec();
    }
    command.release();
}

void openLatestFour(db::Query& query, qint64 patient, const QDate& limit, qint64 lastCode) {
    query.close();
    // A code limits the date only together with a valid date; a code given with an invalid date is
    // ignored and every date is listed.
    const bool byCode = limit.isValid() && lastCode > 0;
    QString bound;
    // Example: limit 10/03 and lastCode 57 keep every row before 10/03, plus the rows on 10/03
    // with codes up to 57. The descending order then puts 57 first among that date.
    if (byCode)
        bound = QStringLiteral(
            "AND (CON_DAT__ < :DATA OR (CON_DAT__ = :DATA AND CON_COD__ <= :CON_COD__))");
    else if (limit.isValid())
        bound = QStringLiteral("AND CON_DAT__ <= :DATA");
    // With no limit, the bound is an empty string, which leaves a blank line between the WHERE and
    // the ORDER BY.
    query.setSql(
        QStringList{QStringLiteral("SELECT FIRST 4  * FROM CONSULTAS WHERE CON_PAC__ = :PAC_COD__"),
                    bound, QStringLiteral("ORDER BY CON_DAT__ DESC, CON_COD__ DESC;")});
    query.param(QStringLiteral("PAC_COD__")).setInteger(patient);
    // DATA is bound only when one of the bound texts above uses it.
    if (limit.isValid()) query.param(QStringLiteral("DATA")).setDate(limit);
    if (byCode) query.param(QStringLiteral("CON_COD__")).setInteger(lastCode);
    query.open();
}

void updateConsultation(db::Transaction& transaction, qint64 code,
                        const std::function<QString(const QString& column)>& valueOf) {
    QStringList sets;
    // Builds one "COLUMN = :COLUMN" pair per number column, so parameter names match column names
    // and the loop below can bind by name.
    for (const QString& column : kNumberColumns) sets << column + QStringLiteral(" = :") + column;
    sets << QStringLiteral("CON_PRE_A = :CON_PRE_A") << QStringLiteral("CON_CAR__ = :CON_CAR__");
    db::Query q(transaction);
    q.setSql(QStringLiteral("UPDATE CONSULTAS SET\n") + sets.join(QStringLiteral(", ")) +
             QStringLiteral("\nWHERE CON_COD__ = :CON_COD__"));
    // Each shown text is read as a number; per the header, empty or unreadable text becomes 0.
    for (const QString& column : kNumberColumns)
        q.param(column).setDouble(ptbr::readNumber(valueOf(column)));
    q.param(QStringLiteral("CON_PRE_A")).setText(valueOf(QStringLiteral("CON_PRE_A")));
    q.param(QStringLiteral("CON_CAR__")).setText(valueOf(QStringLiteral("CON_CAR__")));
    q.param(QStringLiteral("CON_COD__")).setInteger(code);
    // changeOneRow is what turns a consultation that has been deleted meanwhile into
    // db::RowDeleted.
    db::changeOneRow(q);
}

QDate lockConsultation(db::Transaction& transaction, qint64 code) {
    db::Query q(transaction);
    q.setSql(
        QStringLiteral("SELECT CON_DAT__ FROM CONSULTAS WHERE CON_COD__ = :CON_COD__ WITH LOCK"));
    q.param(QStringLiteral("CON_COD__")).setInteger(code);
    db::lockRow(q);
    // Field 0 is CON_DAT__, the only selected column.
    return q.field(0).asDate();
}

QString lockProgressNotes(db::Transaction& transaction, qint64 patient) {
    db::Query q(transaction);
    q.setSql(
        QStringLiteral("SELECT PAC_AND__ FROM PACIENTES WHERE PAC_COD__ = :PAC_COD__ WITH LOCK"));
    q.param(QStringLiteral("PAC_COD__")).setInteger(patient);
    db::lockRow(q);
    return q.field(0).asText();
}

void saveProgressNotes(db::Transaction& transaction, qint64 patient, const QString& notes) {
    db::Query q(transaction);
    q.setSql(QStringLiteral(
        "UPDATE PACIENTES SET PAC_AND__ = :PAC_AND__ WHERE PAC_COD__ = :PAC_COD__;"));
    // The notes are bound as a text blob, not a plain string parameter.
    q.param(QStringLiteral("PAC_AND__")).setTextBlob(notes);
    q.param(QStringLiteral("PAC_COD__")).setInteger(patient);
    db::changeOneRow(q);
}

void deleteConsultation(db::Transaction& transaction, qint64 code) {
    db::Query q(transaction);
    // The code is a qint64 formatted into the text, so no quoting is needed.
    q.setSql(QStringLiteral("DELETE FROM CONSULTAS WHERE CON_COD__ = %1").arg(code));
    db::changeOneRow(q);
}

}  // namespace consultations
