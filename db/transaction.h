#pragma once

#include <ibase.h>

#include <vector>

namespace db {

class Connection;
class Query;

// A transaction on the shared connection with write, read_committed, rec_version
// and nowait: a conflicting update fails at once instead of waiting. Started on
// demand when one of its queries opens; commit and rollback close its open queries.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    Connection& connection() { return connection_; }
    bool isActive() const { return handle_ != 0; }

    // Opens the connection when it is closed, then starts the transaction.
    void start();
    void ensureStarted() {
        if (!isActive()) start();
    }
    void commit();
    void rollback();
    // Rolls back ignoring any failure; the transaction ends up inactive.
    void forceRollback();

    isc_tr_handle* handle() { return &handle_; }

private:
    friend class Query;
    friend class Connection;
    void attach(Query* q) { queries_.push_back(q); }
    void detach(Query* q);
    void closeQueries();
    void releaseStatements();

    Connection& connection_;
    isc_tr_handle handle_ = 0;
    std::vector<Query*> queries_;
};

}  // namespace db
