/*
 * Runs the plan statements that plansql builds for the owner kind in owner_, binding each
 * parameter by the column names owner_ holds. readPlan reuses the page's qryPlano. The sums,
 * insert, increment and delete statements each open a fresh query on the shared transaction.
 */
#include "planstore.h"

#include "db/query.h"

std::vector<PlanRow> PlanStore::readPlan(db::Query& q, qint64 ownerKey) const {
    // Closed first so the same query can be given new SQL and reopened on every load().
    q.close();
    q.setSql(plansql::planQuery(owner_));
    q.param(owner_.planParam).setInteger(ownerKey);
    q.open();
    std::vector<PlanRow> rows;
    for (; !q.eof(); q.next()) {
        PlanRow r;
        // One PlanRow per result row, read by column name.
        r.key = q.field("PLA_COD__").asInteger();
        r.owner = q.field("PLA_CON__").asInteger();
        r.meal = q.field("PLA_REF__").asText();
        r.group = int(q.field("PLA_ITE__").asInteger());
        r.groupName = q.field("PLA_ITE_D").asText();
        r.unit = q.field("PLA_UNI__").asText();
        r.calories = q.field("PLA_CAL__").asDouble();
        r.carbohydrate = q.field("PLA_CAR__").asDouble();
        r.fat = q.field("PLA_GOR__").asDouble();
        r.protein = q.field("PLA_PRO__").asDouble();
        r.iron = q.field("PLA_FER__").asDouble();
        r.quantity = q.field("PLA_QTD__").asDouble();
        rows.push_back(std::move(r));
    }
    return rows;
}

PlanSums PlanStore::readSums(qint64 ownerKey) const {
    db::Query q(transaction_);
    q.setSql(plansql::totals(owner_));
    // The totals statement has its own parameter name, totalsParam, separate from planParam.
    q.param(owner_.totalsParam).setInteger(ownerKey);
    q.open();
    PlanSums s;
    s.calories = q.field("PLA_CAL_T").asDouble();
    s.carbohydrate = q.field("PLA_CAR_T").asDouble();
    s.fat = q.field("PLA_GOR_T").asDouble();
    s.protein = q.field("PLA_PRO_T").asDouble();
    s.iron = q.field("PLA_FER_T").asDouble();
    return s;
}

void PlanStore::addPortion(qint64 ownerKey, int group, const QString& meal) const {
    db::Query find(transaction_);
    find.setSql(plansql::findItem(owner_));
    find.param(owner_.mealColumn).setText(meal);
    find.param(owner_.groupColumn).setInteger(group);
    find.param(owner_.ownerColumn).setInteger(ownerKey);
    find.open();
    // Only the first matching row's key is used.
    const bool found = !find.eof();
    const qint64 itemKey = found ? find.field(owner_.keyColumn).asInteger() : 0;
    // The lookup is closed before the change statement runs on the same transaction.
    find.close();

    db::Query change(transaction_);
    // Clicking the same group twice in one meal leaves one item whose quantity goes up, not two
    // items.
    if (found) {
        change.setSql(plansql::addPortion(owner_));
        change.param(owner_.keyColumn).setInteger(itemKey);
    } else {
        change.setSql(plansql::insertItem(owner_));
        change.param(owner_.ownerColumn).setInteger(ownerKey);
        change.param(owner_.mealColumn).setText(meal);
        change.param(owner_.groupColumn).setInteger(group);
    }
    change.exec();
}

void PlanStore::removeItem(qint64 itemKey) const {
    db::Query q(transaction_);
    q.setSql(plansql::deleteItem(owner_));
    q.param(owner_.keyColumn).setInteger(itemKey);
    q.exec();
}
