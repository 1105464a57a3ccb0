/*
 * Drives one patient's consultation through the patient window's transaction by composing the
 * store's statements. select copies the latest four rows as text; start and alter take the row
 * locks; confirm writes inside one atomic block and then commits; cancel rolls back; remove
 * deletes and then commits. setPatient must come first, since patient_ starts at 0. start or alter
 * must come before confirm, because lockNotes records the notes text that confirm compares
 * against.
 */
#include "consultations/consultationlifecycle.h"

#include "common/ptbr.h"
#include "consultations/consultationstore.h"
#include "db/query.h"
#include "db/savepoint.h"
#include "db/transaction.h"

namespace consultations {

ConsultationLifecycle::ConsultationLifecycle(db::Transaction& transaction)
    : transaction_(transaction) {}

std::vector<ShownConsultation> ConsultationLifecycle::select(const QDate& date,
                                                             qint64 code) const {
    db::Query q(transaction_);
    openLatestFour(q, patient_, date, code);
    std::vector<ShownConsultation> shown;
    // The SQL already asks for FIRST 4, and the size check keeps the vector at four whatever the
    // cursor yields.
    for (; !q.eof() && shown.size() < 4; q.next()) {
        ShownConsultation c;
        c.code = q.field(QStringLiteral("CON_COD__")).asInteger();
        c.date = q.field(QStringLiteral("CON_DAT__")).asDate();
        // Every column is stored as text under its field name, code and date included, so
        // ShownConsultation::text can answer for any CONSULTAS column.
        for (int i = 0; i < q.fieldCount(); ++i) c.texts.insert(q.fieldName(i), q.field(i).asText());
        shown.push_back(std::move(c));
    }
    return shown;
}

bool ConsultationLifecycle::beforeBirth(const QDate& date, const QString& birthText) {
    const QDate birth = ptbr::parseDate(birthText);
    // When parseDate gives an invalid date (blank text, per the header), the answer is false
    // instead of a comparison against an invalid date.
    return birth.isValid() && date < birth;
}

qint64 ConsultationLifecycle::start(const QDate& date, const QString& birthText) {
    try {
        // The notes are locked before a code is drawn or a row inserted, so a lock conflict with
        // another station stops the start before any insert.
        lockNotes();
        const LatestConsultation latest = latestConsultation(transaction_, patient_);
        const qint64 code = nextConsultationCode(transaction_);
        const double age = ageOn(transaction_, birthText, date);
        // latest.code is 0 when the patient has no consultation, which insertConsultation treats
        // as no plan to copy; a blank latest menu type becomes the default type.
        insertConsultation(transaction_, code, patient_, date, age,
                           inheritedMenuType(latest.menuType), latest.code);
        return code;
    } catch (...) {
        // Any failure, including a lock conflict, discards the whole transaction before
        // rethrowing, so no part of this start waits for a later commit.
        transaction_.forceRollback();
        throw;
    }
}

QDate ConsultationLifecycle::alter(qint64 code) {
    const QDate date = lockConsultation(transaction_, code);
    lockNotes();
    return date;
}

void ConsultationLifecycle::confirm(qint64 code,
                                   const std::function<QString(const QString&)>& valueOf,
                                   const QString& notes) {
    // Both writes run in one atomic block; a consultation or patient row that is gone throws out
    // of it, so commit is never reached.
    db::atomically(transaction_, [&] {
        updateConsultation(transaction_, code, valueOf);
        // notesRead_ has its CRLF line ends turned into LF, so notes that only differ in line ends
        // compare equal and are not rewritten.
        if (notes != notesRead_) saveProgressNotes(transaction_, patient_, notes);
    });
    transaction_.commit();
}

void ConsultationLifecycle::cancel() {
    transaction_.rollback();
}

void ConsultationLifecycle::remove(qint64 code) {
    deleteConsultation(transaction_, code);
    transaction_.commit();
}

void ConsultationLifecycle::lockNotes() {
    notesRead_ = lockProgressNotes(transaction_, patient_);
    // The normalisation gives confirm a stable text to compare with whatever line ends the editor
    // hands back.
    notesRead_.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace consultations
