#pragma once

#include <QString>
#include <vector>

namespace db {
class Transaction;
}

namespace plans {

// The template menu of a consultation's plan: every template group in its order,
// each with its templates in code order. A group without templates is listed;
// a template whose group has no row is not.
struct MenuTemplate {
    qint64 code = 0;
    QString name;
};
struct MenuGroup {
    QString name;
    std::vector<MenuTemplate> templates;
};
std::vector<MenuGroup> readTemplateMenu(db::Transaction& transaction);

// Replaces the plan of `consultation` by a copy of the items of the template
// `templateCode`, in the transaction, all or nothing. db::RowDeleted when the
// template is gone (the plan is then left as it was).
void applyTemplate(db::Transaction& transaction, qint64 consultation, qint64 templateCode);

// The menu type of a consultation after a template of `group` was applied to it:
// the group when it is one of the menu types, else `current` unchanged (an empty
// type would print an empty menu).
QString menuTypeAfterTemplate(const QString& group, const QString& current);

}  // namespace plans
