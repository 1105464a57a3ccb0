/*
 * Attaches to and detaches from the database through the client API, using a parameter block with
 * the credentials, a UTF-8 file name and dialect 3. It keeps the list of transactions that
 * Transaction registers, so closing ends them before the detach. open() runs the after-connect
 * callbacks once attached and detaches again if one throws. close() reports a detach failure,
 * while forceClose() ignores it. createDatabaseFile() reuses the same block with a page size and a
 * character set added.
 */
#include "connection.h"

#include <algorithm>

#include "status.h"
#include "transaction.h"

namespace db {
namespace {

void appendString(QByteArray& dpb, char tag, const QByteArray& value) {
    dpb.append(tag);
    // Each string item stores its length in one byte, so values are cut at 255 bytes: a 300-byte
    // password is sent as its first 255 bytes.
    dpb.append(static_cast<char>(std::min<qsizetype>(value.size(), 255)));
    dpb.append(value.left(255));
}

void appendInt(QByteArray& dpb, char tag, quint32 value) {
    dpb.append(tag);
    dpb.append(static_cast<char>(4));
    // The integer goes out as four bytes, least significant first: 8192 becomes 00 20 00 00.
    for (int shift = 0; shift < 32; shift += 8)
        dpb.append(static_cast<char>((value >> shift) & 0xff));
}

// Every string of the block is UTF-8, the file name included: the name reaches
// the file system in its own encoding, so folders with accents hold the database.
QByteArray buildDpb(const QString& user, const QString& password) {
    QByteArray dpb;
    dpb.append(static_cast<char>(isc_dpb_version1));
    dpb.append(static_cast<char>(isc_dpb_utf8_filename));
    // The UTF-8 file-name item is a flag with a zero length and no value.
    dpb.append(static_cast<char>(0));
    appendString(dpb, isc_dpb_user_name, user.toUtf8());
    appendString(dpb, isc_dpb_password, password.toUtf8());
    // Dialect item: tag, length 1, then the value 3.
    dpb.append(static_cast<char>(isc_dpb_sql_dialect));
    dpb.append(static_cast<char>(1));
    dpb.append(static_cast<char>(3));
    return dpb;
}

}  // namespace

Connection::Connection() = default;

Connection::~Connection() {
    forceClose();
}

void Connection::open() {
    if (isOpen()) return;
    const QByteArray name = databaseName_.toUtf8();
    const QByteArray dpb = buildDpb(user_, password_);
    ISC_STATUS_ARRAY status{};
    isc_attach_database(status, static_cast<short>(name.size()), name.constData(), &handle_,
                        static_cast<short>(dpb.size()), dpb.constData());
    // A status vector with 1 first and a non-zero second entry signals an error; the handle is
    // reset so isOpen() reports false before the error is raised.
    if (status[0] == 1 && status[1]) {
        handle_ = 0;
        detail::raise(status);
    }
    // An opening either completes or leaves the connection closed: a failure of
    // the work after the attach must not leave the caller attached to a database
    // it believes it could not open.
    try {
        for (const auto& callback : afterConnect_) callback();
    } catch (...) {
        forceClose();
        throw;
    }
}

void Connection::endTransactions(bool force) {
    // Iterates a copy, so any change to transactions_ made while transactions are ended does not
    // disturb the loop.
    const auto transactions = transactions_;
    for (Transaction* t : transactions) {
        if (!t->isActive()) continue;
        if (force) {
            t->forceRollback();
        } else {
            t->rollback();
        }
    }
    // Every registered transaction, active or not, releases its statements, and only after all
    // rollbacks have run.
    for (Transaction* t : transactions) t->releaseStatements();
}

void Connection::close() {
    if (!isOpen()) return;
    endTransactions(false);
    ISC_STATUS_ARRAY status{};
    isc_detach_database(status, &handle_);
    detail::check(status);
    handle_ = 0;
}

void Connection::forceClose() {
    if (!isOpen()) return;
    endTransactions(true);
    ISC_STATUS_ARRAY status{};
    isc_detach_database(status, &handle_);
    // The detach status is ignored and the handle is cleared regardless, so forceClose() always
    // leaves isOpen() false.
    handle_ = 0;
}

void Connection::addAfterConnect(std::function<void()> callback) {
    afterConnect_.push_back(std::move(callback));
}

void Connection::detach(Transaction* t) {
    transactions_.erase(std::remove(transactions_.begin(), transactions_.end(), t),
                        transactions_.end());
}

void createDatabaseFile(const QString& databaseName, const QString& user, const QString& password) {
    QByteArray dpb = buildDpb(user, password);
    // A new file gets the dialect-3 block plus page size and default character set; it is detached
    // at once, so it is left closed.
    appendInt(dpb, isc_dpb_page_size, 8192);
    appendString(dpb, isc_dpb_set_db_charset, QByteArrayLiteral("WIN1252"));
    const QByteArray name = databaseName.toUtf8();
    ISC_STATUS_ARRAY status{};
    isc_db_handle handle = 0;
    isc_create_database(status, static_cast<short>(name.size()), name.constData(), &handle,
                        static_cast<short>(dpb.size()), dpb.constData(), 0);
    detail::check(status);
    isc_detach_database(status, &handle);
    detail::check(status);
}

}  // namespace db
