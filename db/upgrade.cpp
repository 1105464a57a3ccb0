/*
 * Brings an older database's schema up to date by walking a fixed list of steps, oldest first.
 * Each step's presence query runs in its own read-only transaction, and only a step found missing
 * has its resource script read and handed to runScript. A db::Error from either stage is caught
 * for that step alone and recorded as the step name plus the server's message, so later steps are
 * still tried. schemaStepsText joins the same scripts in the same order.
 */
#include "upgrade.h"

#include <QFile>

#include "connection.h"
#include "error.h"
#include "query.h"
#include "script.h"
#include "transaction.h"

namespace db {
namespace {

// Reads the script at the step's resource path as UTF-8; when the file cannot be opened the result
// is an empty string.
QString stepText(const SchemaStep& step) {
    QFile file(step.script);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

// No rows, or a first column of 0, counts as absent, so a COUNT(*) of 1 means the step is present;
// the transaction is committed before returning.
bool isPresent(Connection& connection, const SchemaStep& step) {
    Transaction transaction(connection, Transaction::Access::ReadOnly);
    Query query(transaction);
    query.setSql(step.presentQuery);
    query.open();
    const bool present = !query.eof() && query.field(0).asInteger() != 0;
    query.close();
    transaction.commit();
    return present;
}

}  // namespace

// Built once on the first call as a function-local static and shared by every caller;
// upgradeSchema and schemaStepsText both depend on its order.
const std::vector<SchemaStep>& schemaSteps() {
    static const std::vector<SchemaStep> steps = {
        {QStringLiteral("patient list indexes and change stamp"),
         QStringLiteral("SELECT COUNT(*) FROM RDB$TRIGGERS "
                        "WHERE RDB$TRIGGER_NAME = 'TRG_PACIENTES_ALTERACAO_C'"),
         QStringLiteral(":/db/upgrades/patient_list.sql")},
        {QStringLiteral("mobile numbers of nine digits"),
         QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS RF "
                        "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                        "WHERE RF.RDB$RELATION_NAME = 'PACIENTES' "
                        "AND RF.RDB$FIELD_NAME = 'PAC_CEL__' AND F.RDB$CHARACTER_LENGTH >= 15"),
         QStringLiteral(":/db/upgrades/mobile_nine_digits.sql")},
    };
    return steps;
}

QStringList upgradeSchema(Connection& connection) {
    QStringList failed;
    for (const SchemaStep& step : schemaSteps()) {
        try {
            // Checking first lets a later start skip a step that was already applied.
            if (!isPresent(connection, step)) runScript(connection, stepText(step));
        } catch (const Error& e) {
            failed << step.name + QStringLiteral(": ") + e.message();
        }
    }
    return failed;
}

QString schemaStepsText() {
    QString text;
    for (const SchemaStep& step : schemaSteps()) text += stepText(step);
    return text;
}

}  // namespace db
