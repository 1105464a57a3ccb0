/*
 * Runs the patient window's statements on PACIENTES and CONSULTAS through db::Query, each in the
 * caller's transaction. Reads share selectPatient and profileFrom, so loadPatient and lockPatient
 * return a Profile filled the same way. Texts from the controls are bound as parameters, while
 * integer codes are formatted into the SQL text. A new patient takes shape as nextPatientCode,
 * then insertProvisionalPatient, then updatePatient, all in one transaction.
 */
#include "patientstore.h"

#include <QStringList>

#include "db/editlock.h"
#include "db/query.h"
#include "db/transaction.h"

namespace patients {

namespace {

// Returns the statement as lines: the same SELECT, followed by "WITH LOCK" for a locking read or
// by an empty line for a plain one.
QStringList selectPatient(bool lock) {
    return {QStringLiteral("SELECT * FROM PACIENTES WHERE PAC_COD__ = :PAC_COD__"),
            lock ? QStringLiteral("WITH LOCK") : QString()};
}

// Copies the current row into a Profile. Every column becomes text except the price, which becomes
// a double, and the photo, which becomes bytes. Sex and state are trimmed of surrounding blanks
// before they reach the controls.
Profile profileFrom(const db::Query& q) {
    const auto text = [&q](const char* column) { return q.field(QLatin1String(column)).asText(); };
    Profile p;
    p.code = text("PAC_COD__");
    p.inclusion = text("PAC_INC__");
    p.name = text("PAC_NOM__");
    p.birthDate = text("PAC_NAS__");
    p.age = text("PAC_IDA__");
    p.sex = text("PAC_SEX__").trimmed();
    p.colour = text("PAC_COR__");
    p.remarks = text("PAC_OBS__");
    p.address = text("PAC_END__");
    p.city = text("PAC_CID__");
    p.state = text("PAC_EST__").trimmed();
    p.district = text("PAC_BAI__");
    p.postalCode = text("PAC_CEP__");
    p.phone1 = text("PAC_FON_1");
    p.phone2 = text("PAC_FON_2");
    p.mobile = text("PAC_CEL__");
    p.email = text("PAC_EMA__");
    p.plannedWeight = text("PAC_PES_P");
    p.notes = text("PAC_AND__");
    p.healthPlan = text("PAC_CON__");
    p.price = q.field(QStringLiteral("PAC_VAL__")).asDouble();
    p.photo = q.field(QStringLiteral("PAC_FOT__")).asBytes();
    return p;
}

}  // namespace

std::optional<Profile> loadPatient(db::Transaction& t, int code) {
    db::Query q(t);
    q.setSql(selectPatient(false));
    q.param(QStringLiteral("PAC_COD__")).setInteger(code);
    q.open();
    // An empty result is the only case that yields nothing; otherwise the first row is read.
    if (q.eof()) return std::nullopt;
    return profileFrom(q);
}

Profile lockPatient(db::Transaction& t, int code) {
    db::Query q(t);
    q.setSql(selectPatient(true));
    q.param(QStringLiteral("PAC_COD__")).setInteger(code);
    // The query is handed to db::lockRow rather than opened here, and profileFrom then reads the
    // row that lockRow leaves current.
    db::lockRow(q);
    return profileFrom(q);
}

int nextPatientCode(db::Transaction& t) {
    db::Query q(t);
    q.setSql(QStringLiteral("SELECT MAX(PAC_COD__) AS CODIGO FROM PACIENTES"));
    q.open();
    // Example: a largest code of 41 gives 42. The header says an empty table gives 1, so the NULL
    // maximum reads as 0 here.
    return static_cast<int>(q.field(QStringLiteral("CODIGO")).asInteger()) + 1;
}

// The code is an int formatted into the text, so no parameter is needed. 'TODAY' is cast on the
// server, so both dates are the server's date and not the station's.
void insertProvisionalPatient(db::Transaction& t, int code) {
    db::Query q(t);
    q.setSql(QStringList{
        QStringLiteral("INSERT INTO PACIENTES"),
        QStringLiteral("(PAC_COD__, PAC_INC__, PAC_NAS__, PAC_COR__, PAC_SEX__)"),
        QStringLiteral("VALUES (") + QString::number(code) +
            QStringLiteral(", CAST('TODAY' AS DATE), CAST('TODAY' AS DATE), 'BRANCO', 'M')")});
    q.exec();
}

void updatePatient(db::Transaction& t, int key, const Profile& p) {
    db::Query q(t);
    // The row is found by `key`, but PAC_COD__ is rewritten from p.code. An edited code therefore
    // moves the row to the new code in this one statement, and codeUsedBy can tell whether that
    // code belongs to another patient.
    q.setSql(QStringList{
        QStringLiteral("UPDATE PACIENTES SET"),
        QStringLiteral("PAC_COD__ = :PAC_COD__, PAC_INC__ = :PAC_INC__, PAC_NOM__ = :PAC_NOM__,"),
        QStringLiteral("PAC_NAS__ = :PAC_NAS__, PAC_SEX__ = :PAC_SEX__, PAC_COR__ = :PAC_COR__,"),
        QStringLiteral("PAC_OBS__ = :PAC_OBS__, PAC_END__ = :PAC_END__, PAC_CID__ = :PAC_CID__,"),
        QStringLiteral("PAC_EST__ = :PAC_EST__, PAC_BAI__ = :PAC_BAI__, PAC_CEP__ = :PAC_CEP__,"),
        QStringLiteral("PAC_FON_1 = :PAC_FON_1, PAC_FON_2 = :PAC_FON_2, PAC_CEL__ = :PAC_CEL__,"),
        QStringLiteral("PAC_EMA__ = :PAC_EMA__, PAC_FOT__ = :PAC_FOT__, PAC_PES_P = :PAC_PES_P,"),
        QStringLiteral("PAC_AND__ = :PAC_AND__, PAC_CON__ = :PAC_CON__, PAC_VAL__ = :PAC_VAL__"),
        QStringLiteral("WHERE PAC_COD__ = ") + QString::number(key)});
    // Every text column is bound through this helper, so quotes typed in the controls stay values
    // and never become part of the SQL.
    const auto set = [&q](const char* name, const QString& value) {
        q.param(QLatin1String(name)).setText(value);
    };
    set("PAC_COD__", p.code);
    set("PAC_INC__", p.inclusion);
    set("PAC_NOM__", p.name);
    set("PAC_NAS__", p.birthDate);
    set("PAC_SEX__", p.sex);
    set("PAC_COR__", p.colour);
    set("PAC_OBS__", p.remarks);
    set("PAC_END__", p.address);
    set("PAC_CID__", p.city);
    set("PAC_EST__", p.state);
    set("PAC_BAI__", p.district);
    set("PAC_CEP__", p.postalCode);
    set("PAC_FON_1", p.phone1);
    set("PAC_FON_2", p.phone2);
    set("PAC_CEL__", p.mobile);
    set("PAC_EMA__", p.email);
    set("PAC_PES_P", p.plannedWeight);
    set("PAC_AND__", p.notes);
    set("PAC_CON__", p.healthPlan);
    // The photo is bound as a blob and the price as a double; all other columns are bound as text.
    q.param(QStringLiteral("PAC_FOT__")).setBlob(p.photo);
    q.param(QStringLiteral("PAC_VAL__")).setDouble(p.price);
    // The same helper as deletePatient, so both report a row that has vanished in the same way.
    db::changeOneRow(q);
}

// The `<>` on the name excludes the patient's own row. A provisional row has a NULL name, and a
// comparison with NULL is not true, so that row is not found either.
std::optional<QString> codeUsedBy(db::Transaction& t, int code, const QString& name) {
    db::Query q(t);
    q.setSql(
        QStringLiteral("SELECT PAC_NOM__ FROM PACIENTES WHERE PAC_COD__ = :PAC_COD__ AND PAC_NOM__ "
                       "<> :PAC_NOM__"));
    q.param(QStringLiteral("PAC_COD__")).setInteger(code);
    q.param(QStringLiteral("PAC_NOM__")).setText(name);
    q.open();
    if (q.eof()) return std::nullopt;
    return q.field(QStringLiteral("PAC_NOM__")).asText();
}

// The age is computed by the stored procedure on the server's date. A query that returns no row
// gives an empty string.
QString ageOn(db::Transaction& t, const QString& birthDate) {
    db::Query q(t);
    q.setSql(
        QStringLiteral("SELECT IDADE FROM SP_RETORNA_IDADE(:NASCIMENTO, CAST('TODAY' AS DATE))"));
    q.param(QStringLiteral("NASCIMENTO")).setText(birthDate);
    q.open();
    return q.eof() ? QString() : q.field(QStringLiteral("IDADE")).asText();
}

// FIRST 1 stops at the first matching consultation, because only existence is tested.
bool hasConsultation(db::Transaction& t, int code) {
    db::Query q(t);
    q.setSql(QStringLiteral("SELECT FIRST 1 CON_COD__ FROM CONSULTAS WHERE CON_PAC__ = ") +
             QString::number(code));
    q.open();
    return !q.eof();
}

void deletePatient(db::Transaction& t, int code) {
    db::Query q(t);
    q.setSql(QStringLiteral("DELETE FROM PACIENTES WHERE PAC_COD__ = ") + QString::number(code));
    db::changeOneRow(q);
}

}  // namespace patients
