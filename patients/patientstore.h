#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace db {
class Transaction;
}

// The statements of the patient window on PACIENTES, each run in the window's
// transaction. Values that come from the controls are bound as parameters; keys
// placed in a statement's text are integers formatted from integers.
namespace patients {

// One patient's profile as the controls show it: dates "dd/mm/yyyy", masked
// texts with their literal characters, numbers as text except the price.
struct Profile {
    QString code;
    QString inclusion;
    QString name;
    QString birthDate;
    QString age;
    QString sex;
    QString colour;
    QString remarks;
    QString address;
    QString city;
    QString state;
    QString district;
    QString postalCode;
    QString phone1;
    QString phone2;
    QString mobile;
    QString email;
    QString plannedWeight;
    QString notes;
    QString healthPlan;
    double price = 0;
    QByteArray photo;  // JPEG bytes; empty when the row holds none
};

// The row of PACIENTES with that code, or nothing.
std::optional<Profile> loadPatient(db::Transaction& t, int code);

// Locks the patient's row for the transaction (another station editing it: the
// server's conflict error at once; gone: db::RowDeleted) and reads it afresh.
Profile lockPatient(db::Transaction& t, int code);

// The largest code plus one (1 on an empty table).
int nextPatientCode(db::Transaction& t);

// The provisional row of a new patient: registration and birth date the server's
// today, colour "BRANCO", sex "M". Not committed. Fails with the server's key error
// when the code is taken, also by another station's uncommitted row.
void insertProvisionalPatient(db::Transaction& t, int code);

// Writes every column of the profile into the row whose key is `key`, in one
// statement. Texts go to the server as they are (it converts dates and the planned
// weight, or reports why it cannot); the price as a number, the photo as bytes.
// A row that is gone raises db::RowDeleted and nothing is written.
void updatePatient(db::Transaction& t, int key, const Profile& profile);

// The name of another patient that has `code`: a row with that code whose name is
// not `name`. Nothing when there is none (the provisional row has no name).
std::optional<QString> codeUsedBy(db::Transaction& t, int code, const QString& name);

// The age in whole years for a birth date typed "dd/mm/yyyy" on the server's today,
// as text. Other text goes to the server, which reports why it is not a date.
QString ageOn(db::Transaction& t, const QString& birthDate);

// Whether the patient has at least one consultation.
bool hasConsultation(db::Transaction& t, int code);

// A row that is gone raises db::RowDeleted.
void deletePatient(db::Transaction& t, int code);

}  // namespace patients
