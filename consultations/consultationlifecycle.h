#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <functional>
#include <vector>

namespace db {
class Transaction;
}

namespace consultations {

// One consultation as the day profile shows it: every CONSULTAS column as text.
struct ShownConsultation {
    qint64 code = 0;
    QDate date;
    QHash<QString, QString> texts;
    QString text(const QString& column) const { return texts.value(column); }
};

// The life of a patient's consultation on the patient window's transaction:
// started on a date (the latest consultation's plan copied and its menu type
// inherited) or altered, then confirmed (written and committed) or cancelled
// (rolled back); deleted; selected by date or code. Starting and altering lock the
// consultation and the patient's progress notes for this station (nowait: another
// station meets the conflict at once); confirming writes the notes only when they
// changed. A row another station deleted meanwhile raises db::RowDeleted.
class ConsultationLifecycle {
public:
    explicit ConsultationLifecycle(db::Transaction& transaction);

    void setPatient(qint64 patient) { patient_ = patient; }
    qint64 patient() const { return patient_; }

    // Up to four consultations dated on or before `date` (every date when it is
    // invalid), the latest first; with `code`, that consultation first among those of
    // its date.
    std::vector<ShownConsultation> select(const QDate& date, qint64 code = 0) const;
    // True when `date` lies before a birth date shown as "dd/mm/yyyy" (blank: never).
    static bool beforeBirth(const QDate& date, const QString& birthText);
    // Inserts a consultation on `date` with the age on that date; returns its code.
    // On a failure nothing of it stays: the transaction is rolled back.
    qint64 start(const QDate& date, const QString& birthText);
    // Locks the consultation and the notes; returns the consultation's date as stored.
    QDate alter(qint64 code);
    // The progress notes as stored when the consultation was started or altered
    // (line ends as "\n").
    const QString& notesRead() const { return notesRead_; }
    // Writes column 1's texts (`valueOf(column)`) and the notes when they differ from
    // notesRead(), both or neither, and commits.
    void confirm(qint64 code, const std::function<QString(const QString&)>& valueOf,
                 const QString& notes);
    // Leaves the consultation as last committed (a started one is gone).
    void cancel();
    // Deletes the consultation and commits.
    void remove(qint64 code);

private:
    void lockNotes();

    db::Transaction& transaction_;
    qint64 patient_ = 0;
    QString notesRead_;
};

}  // namespace consultations
