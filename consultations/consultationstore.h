#pragma once

#include <QDate>
#include <QString>
#include <functional>

namespace db {
class Query;
class Transaction;
}  // namespace db

// The statements of a consultation's lifecycle, run in the patient window's
// transaction; none of them commits.
namespace consultations {

struct LatestConsultation {
    qint64 code = 0;   // 0 when the patient has none
    QString menuType;  // CON_CAR__ of that consultation
};

// The patient's latest consultation by date (the database picks among equal dates).
LatestConsultation latestConsultation(db::Transaction& transaction, qint64 patient);
// A new code from GEN_CONSULTAS_ID.
qint64 nextConsultationCode(db::Transaction& transaction);
// Completed years on `date` for a birth date as shown ("dd/mm/yyyy"; blank: no
// birth date, which gives 0).
double ageOn(db::Transaction& transaction, const QString& birthText, const QDate& date);
// The menu type a new consultation takes from the latest one.
QString inheritedMenuType(const QString& latestMenuType);
// Inserts the consultation with its date, age and menu type, and copies the plan
// items of `planFrom` (0: none) into it: both or, on a failure, neither.
void insertConsultation(db::Transaction& transaction, qint64 code, qint64 patient,
                        const QDate& date, double age, const QString& menuType, qint64 planFrom);

// Opens `query` on the patient's latest four consultations on or before `limit`
// (every one when `limit` is invalid), the latest first, the higher code first
// among equal dates. With `lastCode`, consultations of the limit's date whose code
// is higher are left out, so that consultation comes first.
void openLatestFour(db::Query& query, qint64 patient, const QDate& limit, qint64 lastCode = 0);

// Writes a consultation from the texts of column 1: `valueOf(column)` gives the
// text shown for a CONSULTAS column; numbers are read with the decimal comma (empty
// or unreadable as 0), blood pressure and menu type as text. A consultation that is
// gone raises db::RowDeleted.
void updateConsultation(db::Transaction& transaction, qint64 code,
                        const std::function<QString(const QString& column)>& valueOf);
// Locks the consultation for this transaction: another station that tries to
// alter it meanwhile fails at once (nowait) with the server's conflict error; a
// consultation that is gone raises db::RowDeleted. Returns its date as now stored.
QDate lockConsultation(db::Transaction& transaction, qint64 code);
// Locks the patient's row and returns the progress notes as now stored.
QString lockProgressNotes(db::Transaction& transaction, qint64 patient);
// Writes the notes into the patient's row (gone: db::RowDeleted).
void saveProgressNotes(db::Transaction& transaction, qint64 patient, const QString& notes);
// Deletes the consultation (gone: db::RowDeleted).
void deleteConsultation(db::Transaction& transaction, qint64 code);

}  // namespace consultations
