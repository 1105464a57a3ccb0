/*
 * Reads the template menu as groups with their templates, copies a template's items into a
 * consultation's plan, and picks the menu type once a template has been applied. Every statement
 * runs in the caller's transaction.
 */
#include "plans/templatemenu.h"

#include "db/editlock.h"
#include "db/query.h"
#include "db/savepoint.h"
#include "plans/meals.h"

namespace plans {

std::vector<MenuGroup> readTemplateMenu(db::Transaction& transaction) {
    db::Query q(transaction);
    q.setSql(
        QStringLiteral("SELECT G.GRU_DES__, D.DIE_COD__, D.DIE_DES__ FROM DIETAS_GRUPOS G "
                       "LEFT JOIN DIETAS D ON (D.DIE_GRU__ = G.GRU_DES__) "
                       "ORDER BY G.GRU_ORD__, G.GRU_DES__, D.DIE_COD__"));
    std::vector<MenuGroup> groups;
    for (q.open(); !q.eof(); q.next()) {
        const QString group = q.field(0).asText();
        // Rows arrive sorted by group order, so a group's rows are consecutive, and a new entry
        // starts whenever the name changes. For example, group A with templates 3 and 7 and group
        // B with none give the rows (A,3), (A,7), (B,null), hence A:[3,7] and B:[].
        if (groups.empty() || groups.back().name != group) groups.push_back({group, {}});
        // The LEFT JOIN gives a group without templates one row whose template fields are null.
        // That row adds the group but no template.
        if (!q.field(1).isNull())
            groups.back().templates.push_back({q.field(1).asInteger(), q.field(2).asText()});
    }
    return groups;
}

void applyTemplate(db::Transaction& transaction, qint64 consultation, qint64 templateCode) {
    db::atomically(transaction, [&] {
        db::Query exists(transaction);
        exists.setSql(QStringLiteral("SELECT DIE_COD__ FROM DIETAS WHERE DIE_COD__ = :DIETA"));
        exists.param(QStringLiteral("DIETA")).setInteger(templateCode);
        exists.open();
        // Checked before the delete, so a vanished template leaves the plan as it was instead of
        // emptying it.
        if (exists.eof()) throw db::RowDeleted();
        exists.close();

        // The old plan goes first; otherwise the copied items would be added beside it.
        db::Query drop(transaction);
        drop.setSql(QStringLiteral("DELETE FROM CONSULTAS_PLANO WHERE PLA_CON__ = :PLA_CON__"));
        drop.param(QStringLiteral("PLA_CON__")).setInteger(consultation);
        drop.exec();

        db::Query copy(transaction);
        copy.setSql(QStringLiteral(
            "INSERT INTO CONSULTAS_PLANO(PLA_CON__, PLA_REF__, PLA_ITE__, PLA_QTD__) "
            "SELECT :PLA_CON__, DIT_REF__, DIT_ITE__, DIT_QTD__ FROM DIETAS_ITENS "
            "WHERE DIT_DIE__ = :DIETA ORDER BY DIT_COD__"));
        copy.param(QStringLiteral("PLA_CON__")).setInteger(consultation);
        copy.param(QStringLiteral("DIETA")).setInteger(templateCode);
        copy.exec();
    });
}

QString menuTypeAfterTemplate(const QString& group, const QString& current) {
    return menuTypes().contains(group) ? group : current;
}

}  // namespace plans
