#pragma once

#include <ibase.h>

#include <QString>
#include <functional>
#include <vector>

namespace db {

class Transaction;

// The one attachment to the database that every window shares. SQL dialect 3, no
// character set declared (text travels as Windows-1252; the file name and the
// credentials as UTF-8). Opened explicitly at
// start-up, and on demand whenever a query is opened while it is closed.
class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void setDatabaseName(const QString& name) { databaseName_ = name; }
    const QString& databaseName() const { return databaseName_; }
    void setUser(const QString& user) { user_ = user; }
    const QString& user() const { return user_; }
    void setPassword(const QString& password) { password_ = password; }
    const QString& password() const { return password_; }

    // Attaches to the database named by databaseName() and then runs every
    // "after connect" callback. Throws db::Error with the server's text; when a
    // callback fails, the connection is closed again before the error goes on.
    void open();
    void ensureOpen() {
        if (!isOpen()) open();
    }
    // Rolls back every active transaction (closing its queries) and detaches.
    void close();
    // As close(), but never fails: whatever the server answers, the connection
    // ends up closed.
    void forceClose();
    bool isOpen() const { return handle_ != 0; }

    // Callbacks run after every successful opening, in the order they were added.
    void addAfterConnect(std::function<void()> callback);

    isc_db_handle* handle() { return &handle_; }

private:
    friend class Transaction;
    void attach(Transaction* t) { transactions_.push_back(t); }
    void detach(Transaction* t);
    void endTransactions(bool force);

    QString databaseName_;
    QString user_;
    QString password_;
    isc_db_handle handle_ = 0;
    std::vector<Transaction*> transactions_;
    std::vector<std::function<void()>> afterConnect_;
};

// Creates a new, empty database file (page size 8192, default character set
// WIN1252, dialect 3) and leaves it closed. Fails if the file exists. The name is
// passed in UTF-8, as every connection passes it.
void createDatabaseFile(const QString& databaseName, const QString& user, const QString& password);

}  // namespace db
