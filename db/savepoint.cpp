#include "savepoint.h"

#include "transaction.h"

namespace db {
namespace {

int nextSavepointNumber() {
    static int counter = 0;
    return ++counter;
}

}  // namespace

Savepoint::Savepoint(Transaction& transaction)
    : transaction_(transaction),
      run_(0),
      name_(QStringLiteral("CALYNDRA_SP_%1").arg(nextSavepointNumber())) {
    transaction_.ensureStarted();
    run_ = transaction_.run();
    transaction_.execute(QStringLiteral("SAVEPOINT ") + name_);
}

Savepoint::~Savepoint() {
    if (done_ || !stillOurs()) return;
    // Undoing must not throw from a destructor; a failure here leaves the error that
    // is already travelling to the caller.
    transaction_.executeQuietly(QStringLiteral("ROLLBACK TO SAVEPOINT ") + name_);
    transaction_.executeQuietly(QStringLiteral("RELEASE SAVEPOINT ") + name_ +
                                QStringLiteral(" ONLY"));
}

void Savepoint::release() {
    if (done_) return;
    done_ = true;
    if (stillOurs())
        transaction_.execute(QStringLiteral("RELEASE SAVEPOINT ") + name_ +
                             QStringLiteral(" ONLY"));
}

bool Savepoint::stillOurs() const {
    return transaction_.isActive() && transaction_.run() == run_;
}

}  // namespace db
