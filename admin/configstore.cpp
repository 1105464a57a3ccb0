/*
 * Maps the CONFIG_RELATORIOS row to PracticeConfig and back. Column names for the extra fields are
 * built from a kind letter and a number. A single column list, valueColumns, feeds both the UPDATE
 * and the INSERT, so the two statements always bind the same parameters that save sets.
 */
#include "admin/configstore.h"

#include <QStringList>

#include "admin/configrules.h"
#include "db/blanklogo.h"
#include "db/editlock.h"
#include "db/query.h"

namespace admin {
namespace {

// For example, flagColumn("A", 2) gives "CRE_E2A_U", and nameColumn("E", 3) gives "CRE_E3E_N".
QString flagColumn(const char* kind, int number) {
    return QStringLiteral("CRE_E%1%2_U").arg(number).arg(QLatin1String(kind));
}
QString nameColumn(const char* kind, int number) {
    return QStringLiteral("CRE_E%1%2_N").arg(number).arg(QLatin1String(kind));
}

template <std::size_t N>
void readExtras(const db::Query& q, const char* kind, std::array<ExtraField, N>& extras) {
    for (std::size_t i = 0; i < N; ++i) {
        // The flag is trimmed first, so a padded "1" still counts as used.
        extras[i].used = extraFieldUsed(q.field(flagColumn(kind, int(i) + 1)).asText().trimmed());
        extras[i].name = q.field(nameColumn(kind, int(i) + 1)).asText();
    }
}

template <std::size_t N>
void bindExtras(db::Query& q, const char* kind, const std::array<ExtraField, N>& extras) {
    for (std::size_t i = 0; i < N; ++i) {
        q.param(flagColumn(kind, int(i) + 1)).setText(extraFieldFlag(extras[i].used));
        q.param(nameColumn(kind, int(i) + 1)).setText(extras[i].name);
    }
}

PracticeConfig fromRow(const db::Query& q) {
    PracticeConfig config;
    // An empty result gives the defaults, with code 0 marking that the table has no row.
    if (q.eof()) return config;
    config.code = q.field(QStringLiteral("CE_COD__")).asInteger();
    config.header = q.field(QStringLiteral("CRE_CAB__")).asText();
    config.footer = q.field(QStringLiteral("CRE_ROD__")).asText();
    config.logo = q.field(QStringLiteral("CRE_LOG__")).asBytes();
    config.byNextAppointment =
        ordersByNextAppointment(q.field(QStringLiteral("CRE_ORD_M")).asInteger());
    readExtras(q, "A", config.anthropometry);
    readExtras(q, "E", config.exams);
    return config;
}

// Every column but the key, as "COLUMN" or ":COLUMN".
QStringList valueColumns() {
    // The list has 4 fixed columns, plus 4 × 2 anthropometry columns, plus 3 × 2 exam columns, for
    // 18 in all.
    QStringList columns = {QStringLiteral("CRE_CAB__"), QStringLiteral("CRE_ROD__"),
                           QStringLiteral("CRE_LOG__"), QStringLiteral("CRE_ORD_M")};
    for (int i = 1; i <= 4; ++i) columns << flagColumn("A", i) << nameColumn("A", i);
    for (int i = 1; i <= 3; ++i) columns << flagColumn("E", i) << nameColumn("E", i);
    return columns;
}

QString updateSql() {
    QStringList sets;
    for (const QString& c : valueColumns()) sets << c + QStringLiteral(" = :") + c;
    // The key is matched through its own parameter, OLD_CE_COD__, so it is never among the updated
    // columns.
    return QStringLiteral("UPDATE CONFIG_RELATORIOS SET ") + sets.join(QStringLiteral(", ")) +
           QStringLiteral(" WHERE CE_COD__ = :OLD_CE_COD__");
}

QString insertSql() {
    const QStringList columns = valueColumns();
    // The key is written as the literal 1, so the first inserted row always gets code 1.
    return QStringLiteral("INSERT INTO CONFIG_RELATORIOS (CE_COD__, ") +
           columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (1, :") +
           columns.join(QStringLiteral(", :")) + QStringLiteral(")");
}

}  // namespace

PracticeConfig ConfigStore::read() {
    db::Query q(transaction_);
    q.setSql(QStringLiteral("SELECT FIRST 1 * FROM CONFIG_RELATORIOS ORDER BY CE_COD__"));
    q.open();
    return fromRow(q);
}

PracticeConfig ConfigStore::lockAndRead() {
    const PracticeConfig current = read();
    // With no row there is nothing to lock, and the defaults go back unchanged.
    if (current.code == 0) return current;
    db::Query q(transaction_);
    // The code is an integer read from the row and is formatted straight into the SQL.
    q.setSql(QStringLiteral("SELECT * FROM CONFIG_RELATORIOS WHERE CE_COD__ = %1 WITH LOCK")
                 .arg(current.code));
    db::lockRow(q);
    return fromRow(q);
}

void ConfigStore::save(const PracticeConfig& config) {
    db::Query q(transaction_);
    q.setSql(config.code == 0 ? insertSql() : updateSql());
    q.param(QStringLiteral("CRE_CAB__")).setTextBlob(config.header);
    q.param(QStringLiteral("CRE_ROD__")).setTextBlob(config.footer);
    q.param(QStringLiteral("CRE_LOG__"))
        .setBlob(config.logo.isEmpty() ? db::blankLogo() : config.logo);
    q.param(QStringLiteral("CRE_ORD_M")).setInteger(config.byNextAppointment ? 1 : 0);
    bindExtras(q, "A", config.anthropometry);
    bindExtras(q, "E", config.exams);
    // An insert runs directly. An update goes through db::changeOneRow, which also receives the
    // old key.
    if (config.code == 0) {
        q.exec();
        return;
    }
    q.param(QStringLiteral("OLD_CE_COD__")).setInteger(config.code);
    db::changeOneRow(q);
}

}  // namespace admin
