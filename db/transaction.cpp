/*
 * Owns one Firebird transaction handle on a shared Connection and keeps track of the Queries
 * registered with it. start picks a parameter block by access mode and counts each successful
 * start. commit and rollback close the registered queries before ending the handle. The destructor
 * rolls back, frees the queries' statements, marks the queries as orphaned and deregisters from
 * the connection.
 */
#include "transaction.h"

#include <algorithm>

#include "connection.h"
#include "query.h"
#include "status.h"
#include "win1252.h"

namespace db {
namespace {

const char kReadWriteTpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                              isc_tpb_rec_version, isc_tpb_nowait};
const char kReadOnlyTpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed,
                             isc_tpb_rec_version, isc_tpb_nowait};

}  // namespace

Transaction::Transaction(Connection& connection, Access access)
    : connection_(connection), access_(access) {
    connection_.attach(this);
}

Transaction::~Transaction() {
    forceRollback();
    // Statements are allocated on the attachment: free them now, whatever the
    // order in which the owner's members die.
    releaseStatements();
    for (Query* q : queries_) q->transactionGone();
    connection_.detach(this);
}

void Transaction::start() {
    if (isActive()) return;
    connection_.ensureOpen();
    ISC_STATUS_ARRAY status{};
    const char* tpb = isReadOnly() ? kReadOnlyTpb : kReadWriteTpb;
    const auto size =
        static_cast<unsigned short>(isReadOnly() ? sizeof kReadOnlyTpb : sizeof kReadWriteTpb);
    isc_start_transaction(status, &handle_, 1, connection_.handle(), size, tpb);
    // The handle is reset before raising so that isActive() stays false after a failed start.
    if (status[0] == 1 && status[1]) {
        handle_ = 0;
        detail::raise(status);
    }
    // The counter grows only on a successful start, which lets a Savepoint see that the
    // transaction it was made in has ended.
    ++run_;
}

void Transaction::commit() {
    if (!isActive()) return;
    // The queries are closed first so that no open cursor is left on the handle being committed.
    closeQueries();
    ISC_STATUS_ARRAY status{};
    isc_commit_transaction(status, &handle_);
    detail::check(status);
    // The handle is cleared only after check() passes, so a failed commit leaves the transaction
    // active.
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

void Transaction::execute(const QString& sql) {
    ensureStarted();
    const QByteArray text = toWin1252(sql);
    ISC_STATUS_ARRAY status{};
    // The 3 is the SQL dialect used to parse the statement.
    isc_dsql_execute_immediate(status, connection_.handle(), &handle_, 0, text.constData(), 3,
                               nullptr);
    detail::check(status);
}

void Transaction::executeQuietly(const QString& sql) {
    if (!isActive()) return;
    const QByteArray text = toWin1252(sql);
    ISC_STATUS_ARRAY status{};
    isc_dsql_execute_immediate(status, connection_.handle(), &handle_, 0, text.constData(), 3,
                               nullptr);
}

void Transaction::closeQueries() {
    for (Query* q : queries_) q->close();
}

void Transaction::releaseStatements() {
    for (Query* q : queries_) q->unprepare();
}

void Transaction::detach(Query* q) {
    // Erase-remove drops every entry for this query, including duplicates.
    queries_.erase(std::remove(queries_.begin(), queries_.end(), q), queries_.end());
}

}  // namespace db
