#pragma once

#include <vector>

#include "plans/plangridmodel.h"
#include "plans/planowner.h"
#include "plans/plantotals.h"

namespace db {
class Query;
class Transaction;
}  // namespace db

// The statements of the plan page, run in the transaction of the window that
// hosts it; nothing here commits. Failures are db::Error with the server's text.
class PlanStore {
public:
    PlanStore(PlanOwner owner, db::Transaction& transaction)
        : owner_(std::move(owner)), transaction_(transaction) {}

    const PlanOwner& owner() const { return owner_; }

    // Opens the plan query on `query` (qryPlano) with the owner's code and reads
    // it to its end.
    std::vector<PlanRow> readPlan(db::Query& query, qint64 ownerKey) const;
    // The sums of the owner's items.
    PlanSums readSums(qint64 ownerKey) const;
    // One portion more of `group` in `meal`: a new item of one portion, or one
    // portion added to the item of that meal and group.
    void addPortion(qint64 ownerKey, int group, const QString& meal) const;
    // Removes an item whole, whatever its quantity.
    void removeItem(qint64 itemKey) const;

private:
    PlanOwner owner_;
    db::Transaction& transaction_;
};
