#pragma once

#include <QString>
#include <QStringList>

namespace db {
class Connection;
class Transaction;
}  // namespace db

// Rows the plan tests need, written and read with plain SQL.
namespace plantest {

constexpr qint64 kPatient = 1;
constexpr qint64 kConsultation = 10;       // the consultation the tests work on
constexpr qint64 kOtherConsultation = 11;  // another one of the same patient
constexpr qint64 kTemplate = 500;
constexpr qint64 kOtherTemplate = 501;

// A patient with two consultations, and two plan templates, committed.
void seedOwners(db::Connection& connection);
// A plan item, committed.
void seedItem(db::Connection& connection, qint64 consultation, const QString& meal, int group,
              double quantity);
// The items of a consultation as `transaction` sees them, "meal|group|quantity"
// in the order of meal and key.
QStringList planIn(db::Transaction& transaction, qint64 consultation);
// The same in a transaction of its own: what is committed.
QStringList committedPlan(db::Connection& connection, qint64 consultation);
// Runs one statement and commits.
void execCommitted(db::Connection& connection, const QString& sql);

}  // namespace plantest
