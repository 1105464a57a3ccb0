#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "db/transaction.h"

namespace db {
class Connection;
class Query;
}  // namespace db

// Reads the patient list a page at a time, by key, in either of its orders, from
// the indexes that keep that order; nothing ever reads the whole table.
namespace patientlist {

// CONFIG_RELATORIOS.CRE_ORD_M: 0 by name, anything else by next appointment.
enum class Order { Name, NextAppointment };
Order orderFor(qint64 creOrdM);

struct Row {
    qint64 code = 0;
    QString name;
    QString sex;
    QDate birth;
    QString colour;
    QString phone1;
    QString phone2;
    QString mobile;
    QString age;
    QDate next;
    QTime time;
};

enum class Direction { Forward, Backward };

// The statement of one range of the list: the rows that share the first `level`
// parts of `key` and come after (Forward) or before (Backward) it in the part
// `level`, nearest first. Each such range is one stretch of one index. `nullPart`
// asks, going backward, for the rows whose part `level` is empty (they come
// before every other value). Parameters: :K0 to :K3 and :N (rows wanted).
QString rangeSql(Order order, Direction direction, const Row& key, int level, bool nullPart);
// The statement of the first :N rows from either end of the list.
QString endSql(Order order, Direction direction);
// The statement of the first row, in list order, whose name begins with :T.
QString seekSql(Order order);

class PageReader {
public:
    explicit PageReader(db::Connection& connection);
    ~PageReader();

    void setOrder(Order order) { order_ = order; }
    Order order() const { return order_; }

    // The first (or last) `count` rows of the list, in list order.
    std::vector<Row> first(int count);
    std::vector<Row> last(int count);
    // Up to `count` rows right after (before) `key`, in list order.
    std::vector<Row> after(const Row& key, int count);
    std::vector<Row> before(const Row& key, int count);
    // The first row, in list order, whose name begins with `prefix`
    // (case-sensitive, as the database compares); none for an empty prefix.
    std::optional<Row> seek(const QString& prefix);
    // The change stamp of the patients; none when the database has none (then
    // every check must count as a change).
    std::optional<qint64> stamp();

    // Reads made while a Batch lives share one transaction, ended with the last
    // Batch; without one, each read is a transaction of its own.
    class Batch {
    public:
        explicit Batch(PageReader* reader) : reader_(reader) {
            if (reader_) ++reader_->batchDepth_;
        }
        ~Batch();
        Batch(Batch&& other) noexcept : reader_(std::exchange(other.reader_, nullptr)) {}
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        Batch& operator=(Batch&&) = delete;

    private:
        PageReader* reader_;
    };
    Batch batch() { return Batch(this); }

private:
    db::Query& query(const QString& sql);
    template <typename Work>
    auto inTransaction(Work work);
    void collect(db::Query& q, std::vector<Row>& out);
    void range(const Row& key, Direction direction, int count, std::vector<Row>& out);

    db::Connection& connection_;
    db::Transaction transaction_;
    std::map<QString, std::unique_ptr<db::Query>> queries_;
    Order order_ = Order::Name;
    int batchDepth_ = 0;
};

}  // namespace patientlist
