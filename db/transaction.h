#pragma once

#include <ibase.h>

#include <QString>
#include <QtGlobal>
#include <vector>

namespace db {

class Connection;
class Query;

// A transaction on the shared connection with read_committed, rec_version and
// nowait: a conflicting update fails at once instead of waiting. Started on demand
// when one of its queries opens; commit and rollback close its open queries.
//
// ReadWrite is for windows that edit; ReadOnly is for short browse reads that end
// after each load, so that no station pins the oldest active transaction.
class Transaction {
public:
    enum class Access { ReadWrite, ReadOnly };

    explicit Transaction(Connection& connection, Access access = Access::ReadWrite);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    Connection& connection() { return connection_; }
    bool isActive() const { return handle_ != 0; }
    bool isReadOnly() const { return access_ == Access::ReadOnly; }
    // Counts the starts of this object: tells one run of the transaction from the next.
    quint64 run() const { return run_; }

    // Opens the connection when it is closed, then starts the transaction.
    void start();
    void ensureStarted() {
        if (!isActive()) start();
    }
    void commit();
    void rollback();
    // Rolls back ignoring any failure; the transaction ends up inactive.
    void forceRollback();

    // Runs a statement without parameters or rows (SAVEPOINT and the like),
    // starting the transaction when needed.
    void execute(const QString& sql);
    // As execute(), ignoring any failure.
    void executeQuietly(const QString& sql);

    isc_tr_handle* handle() { return &handle_; }

private:
    friend class Query;
    friend class Connection;
    void attach(Query* q) { queries_.push_back(q); }
    void detach(Query* q);
    void closeQueries();
    void releaseStatements();

    Connection& connection_;
    Access access_;
    isc_tr_handle handle_ = 0;
    quint64 run_ = 0;
    std::vector<Query*> queries_;
};

}  // namespace db
