#pragma once

#include <QString>
#include <QStringList>

namespace db {
class Transaction;
}

namespace plans {

// The longest name a template can have (DIETAS.DIE_DES__).
constexpr int kTemplateNameLength = 100;
// The group of every new template.
inline const QString kDefaultTemplateGroup = QStringLiteral("PADRÃO");

// A plan template's row (DIETAS); code 0 is "no template".
struct PlanTemplate {
    qint64 code = 0;
    QString name;    // DIE_DES__
    QString group;   // DIE_GRU__: a DIETAS_GRUPOS.GRU_DES__ stored as text
    QString system;  // DIE_SIS__: only the exact "S" protects a template
    bool exists() const { return code != 0; }
    bool isSystem() const { return system == QLatin1String("S"); }
};

// The statements of the template page, run in the transaction it is given; nothing
// here commits. Failures are db::Error with the server's text; values are bound.
class TemplateStore {
public:
    explicit TemplateStore(db::Transaction& transaction) : transaction_(transaction) {}

    // The names of the template groups, in their order.
    QStringList groups() const;
    // The template with that code, or an empty one when there is none.
    PlanTemplate read(qint64 code) const;
    // Locks the template's row against other stations (nowait: a holder makes it
    // fail at once with the server's text) and reads it again. db::RowDeleted when
    // it is gone.
    PlanTemplate lockAndRead(qint64 code) const;
    // A new template of the user, without name, in the default group; its code.
    qint64 insertBlank() const;
    // A copy of the template `code` with its group and items, of the user, without
    // name; its code. All or nothing; db::RowDeleted when the template is gone.
    qint64 duplicate(qint64 code) const;
    // Stores name and group of one template; db::RowDeleted unless exactly that row
    // changed.
    void save(qint64 code, const QString& name, const QString& group) const;
    // Deletes one template (its items go with it); db::RowDeleted when it is gone.
    void remove(qint64 code) const;

private:
    qint64 nextCode() const;

    db::Transaction& transaction_;
};

}  // namespace plans
