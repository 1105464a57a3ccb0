#include "upgrade.h"

#include "connection.h"
#include "query.h"
#include "transaction.h"

namespace db {

const std::vector<UpgradeStep>& upgradeSteps() {
    static const std::vector<UpgradeStep> steps = {
        {QStringLiteral("PAC_CEL__ holds a mobile number of nine digits"),
         QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS RF "
                        "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                        "WHERE RF.RDB$RELATION_NAME = 'PACIENTES' "
                        "AND RF.RDB$FIELD_NAME = 'PAC_CEL__' AND F.RDB$CHARACTER_LENGTH < 15"),
         {QStringLiteral("ALTER TABLE PACIENTES ALTER COLUMN PAC_CEL__ TYPE VARCHAR(15)")}},
    };
    return steps;
}

namespace {

bool needed(Connection& connection, const UpgradeStep& step) {
    Transaction transaction(connection);
    Query query(transaction);
    query.setSql(step.neededSql);
    query.open();
    const bool result = !query.eof() && query.field(0).asInteger() != 0;
    transaction.commit();
    return result;
}

}  // namespace

std::vector<QString> upgradeDatabase(Connection& connection) {
    std::vector<QString> applied;
    for (const UpgradeStep& step : upgradeSteps()) {
        if (!needed(connection, step)) continue;
        Transaction transaction(connection);
        Query query(transaction);
        for (const QString& sql : step.statements) {
            query.setSql(sql);
            query.exec();
        }
        transaction.commit();
        applied.push_back(step.description);
    }
    return applied;
}

}  // namespace db
