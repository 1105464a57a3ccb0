/*
 * Runs the DIETAS statements of the template page in the transaction the store was built with.
 * read and lockAndRead share one SELECT and turn its row into a PlanTemplate through fromRow.
 * insertBlank and duplicate draw fresh codes from nextCode. save and remove go through
 * db::changeOneRow.
 */
#include "plans/templatestore.h"

#include "db/editlock.h"
#include "db/query.h"
#include "db/savepoint.h"

namespace plans {
namespace {

PlanTemplate fromRow(const db::Query& q) {
    PlanTemplate t;
    // No row gives code 0, which exists() reads as no template.
    if (q.eof()) return t;
    t.code = q.field(QStringLiteral("DIE_COD__")).asInteger();
    t.name = q.field(QStringLiteral("DIE_DES__")).asText();
    t.group = q.field(QStringLiteral("DIE_GRU__")).asText();
    t.system = q.field(QStringLiteral("DIE_SIS__")).asText();
    return t;
}

const QString kSelectTemplate = QStringLiteral(
    "SELECT DIE_COD__, DIE_DES__, DIE_GRU__, DIE_SIS__ FROM DIETAS WHERE DIE_COD__ = :DIE_COD__");

}  // namespace

QStringList TemplateStore::groups() const {
    db::Query q(transaction_);
    q.setSql(QStringLiteral("SELECT GRU_DES__ FROM DIETAS_GRUPOS ORDER BY GRU_ORD__, GRU_DES__"));
    QStringList names;
    for (q.open(); !q.eof(); q.next()) names << q.field(0).asText();
    return names;
}

PlanTemplate TemplateStore::read(qint64 code) const {
    db::Query q(transaction_);
    q.setSql(kSelectTemplate);
    q.param(QStringLiteral("DIE_COD__")).setInteger(code);
    q.open();
    return fromRow(q);
}

PlanTemplate TemplateStore::lockAndRead(qint64 code) const {
    db::Query q(transaction_);
    // The same statement as read with WITH LOCK appended, so fromRow finds the same columns.
    q.setSql(kSelectTemplate + QStringLiteral(" WITH LOCK"));
    q.param(QStringLiteral("DIE_COD__")).setInteger(code);
    db::lockRow(q);
    return fromRow(q);
}

qint64 TemplateStore::nextCode() const {
    db::Query q(transaction_);
    // GEN_ID adds 1 to the generator and returns the new value. A generator is not undone by a
    // rollback, so a cancelled new template leaves its code unused.
    q.setSql(QStringLiteral("SELECT GEN_ID(GEN_DIETAS_ID,1) AS CODIGO FROM RDB$DATABASE"));
    q.open();
    return q.field(0).asInteger();
}

qint64 TemplateStore::insertBlank() const {
    const qint64 code = nextCode();
    db::Query q(transaction_);
    // A new template is marked 'N', not system, and gets the default group. No name is set here,
    // so confirm has to supply one.
    q.setSql(
        QStringLiteral("INSERT INTO DIETAS (DIE_COD__, DIE_GRU__, DIE_SIS__) VALUES (:DIE_COD__, "
                       ":DIE_GRU__, 'N')"));
    q.param(QStringLiteral("DIE_COD__")).setInteger(code);
    q.param(QStringLiteral("DIE_GRU__")).setText(kDefaultTemplateGroup);
    q.exec();
    return code;
}

qint64 TemplateStore::duplicate(qint64 code) const {
    qint64 copy = 0;
    db::atomically(transaction_, [&] {
        // The code is drawn inside atomically together with both inserts.
        copy = nextCode();
        db::Query head(transaction_);
        head.setSql(
            QStringLiteral("INSERT INTO DIETAS (DIE_COD__, DIE_GRU__, DIE_SIS__) "
                           "SELECT :DIE_COD__, DIE_GRU__, 'N' FROM DIETAS "
                           "WHERE DIE_COD__ = :PLANO"));
        head.param(QStringLiteral("DIE_COD__")).setInteger(copy);
        head.param(QStringLiteral("PLANO")).setInteger(code);
        // The INSERT ... SELECT copies only when the source row exists. Any count other than one
        // means the source is gone, and the throw comes before any item is copied.
        if (head.exec() != 1) throw db::RowDeleted();
        db::Query items(transaction_);
        // The items are copied in the source's DIT_COD__ order and belong to the new code.
        items.setSql(
            QStringLiteral("INSERT INTO DIETAS_ITENS (DIT_DIE__, DIT_REF__, DIT_ITE__, DIT_QTD__) "
                           "SELECT :DIT_DIE__, DIT_REF__, DIT_ITE__, DIT_QTD__ FROM DIETAS_ITENS "
                           "WHERE DIT_DIE__ = :PLANO ORDER BY DIT_COD__"));
        items.param(QStringLiteral("DIT_DIE__")).setInteger(copy);
        items.param(QStringLiteral("PLANO")).setInteger(code);
        items.exec();
    });
    return copy;
}

void TemplateStore::save(qint64 code, const QString& name, const QString& group) const {
    db::Query q(transaction_);
    q.setSql(
        QStringLiteral("UPDATE DIETAS SET DIE_GRU__ = :DIE_GRU__, DIE_DES__ = :DIE_DES__ "
                       "WHERE DIE_COD__ = :DIE_COD__"));
    q.param(QStringLiteral("DIE_GRU__")).setText(group);
    q.param(QStringLiteral("DIE_DES__")).setText(name);
    q.param(QStringLiteral("DIE_COD__")).setInteger(code);
    // Saving a template another station deleted therefore fails instead of changing nothing
    // unnoticed.
    db::changeOneRow(q);
}

void TemplateStore::remove(qint64 code) const {
    db::Query q(transaction_);
    q.setSql(QStringLiteral("DELETE FROM DIETAS WHERE DIE_COD__ = :DIE_COD__"));
    q.param(QStringLiteral("DIE_COD__")).setInteger(code);
    db::changeOneRow(q);
}

}  // namespace plans
