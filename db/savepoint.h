#pragma once

#include <QString>

namespace db {

class Transaction;

// Makes a command of several statements atomic inside a longer transaction: the
// statements run after construction are undone when the object dies before
// release(), so a failure between them leaves the transaction as before the command.
// Starts the transaction when it is not active.
class Savepoint {
public:
    explicit Savepoint(Transaction& transaction);
    ~Savepoint();
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;

    // Keeps the statements' work (in the transaction, still uncommitted).
    void release();

private:
    bool stillOurs() const;

    Transaction& transaction_;
    quint64 run_;
    QString name_;
    bool done_ = false;
};

// Runs `command` inside a savepoint of `transaction`: all of its work or none.
template <class Command>
void atomically(Transaction& transaction, Command&& command) {
    Savepoint savepoint(transaction);
    command();
    savepoint.release();
}

}  // namespace db
