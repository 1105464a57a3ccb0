#include "transaction.h"

#include <algorithm>

#include "connection.h"
#include "query.h"
#include "status.h"

namespace db {
namespace {

const char kTpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                     isc_tpb_nowait};

}  // namespace

Transaction::Transaction(Connection& connection) : connection_(connection) {
    connection_.attach(this);
}

Transaction::~Transaction() {
    forceRollback();
    for (Query* q : queries_) q->transactionGone();
    connection_.detach(this);
}

void Transaction::start() {
    if (isActive()) return;
    connection_.ensureOpen();
    ISC_STATUS_ARRAY status{};
    isc_start_transaction(status, &handle_, 1, connection_.handle(),
                          static_cast<unsigned short>(sizeof kTpb), kTpb);
    if (status[0] == 1 && status[1]) {
        handle_ = 0;
        detail::raise(status);
    }
}

void Transaction::commit() {
    if (!isActive()) return;
    closeQueries();
    ISC_STATUS_ARRAY status{};
    isc_commit_transaction(status, &handle_);
    detail::check(status);
    handle_ = 0;
}

void Transaction::rollback() {
    if (!isActive()) return;
    closeQueries();
    ISC_STATUS_ARRAY status{};
    isc_rollback_transaction(status, &handle_);
    detail::check(status);
    handle_ = 0;
}

void Transaction::forceRollback() {
    if (!isActive()) return;
    for (Query* q : queries_) q->close();
    ISC_STATUS_ARRAY status{};
    isc_rollback_transaction(status, &handle_);
    handle_ = 0;
}

void Transaction::closeQueries() {
    for (Query* q : queries_) q->close();
}

void Transaction::releaseStatements() {
    for (Query* q : queries_) q->unprepare();
}

void Transaction::detach(Query* q) {
    queries_.erase(std::remove(queries_.begin(), queries_.end(), q), queries_.end());
}

}  // namespace db
