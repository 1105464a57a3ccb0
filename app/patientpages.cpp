/*
 * Builds the SQL for reading PACIENTES a page at a time by key, and runs it through PageReader.
 * Each order has a four-part key. rangeSql turns a key and a level into one index range, and
 * range() walks the levels from the deepest to the shallowest, appending rows until the count is
 * met. Statements are prepared once per distinct SQL text and kept in queries_. Every read runs
 * inside inTransaction, which commits at once unless a Batch is alive, in which case the last
 * Batch to end commits. Backward reads come nearest first and are reversed into list order.
 */
#include "patientpages.h"

#include "db/connection.h"
#include "db/error.h"
#include "db/query.h"

namespace patientlist {
namespace {

// Kind picks the Row field that bindKey binds for a part, and the literal that smallest() writes
// for it.
enum class Kind { Text, Date, Time, Integer };

// One column of a sort key. nullable marks the parts whose NULL rows range() must fetch separately
// when going backward.
struct Part {
    const char* column;
    Kind kind;
    bool nullable;
};

constexpr int kParts = 4;
// seek answers none without a query for a prefix longer than this, since no stored name can begin
// with it.
constexpr int kNameLength = 100;  // PAC_NOM__ VARCHAR(100)

// By name the key is name, appointment date, appointment time, then code. The code comes last, so
// rows that tie on the first three parts still have a fixed order.
const Part kByName[kParts] = {{"PAC_NOM__", Kind::Text, false},
                              {"PAC_CON_P", Kind::Date, true},
                              {"PAC_CON_H", Kind::Time, true},
                              {"PAC_COD__", Kind::Integer, false}};
// By next appointment the date and time lead, then name and code. This array is both the ORDER BY
// and the order in which rangeSql compares the parts.
const Part kByNext[kParts] = {{"PAC_CON_P", Kind::Date, true},
                              {"PAC_CON_H", Kind::Time, true},
                              {"PAC_NOM__", Kind::Text, false},
                              {"PAC_COD__", Kind::Integer, false}};

const Part* partsOf(Order order) {
    return order == Order::Name ? kByName : kByNext;
}

// The field positions here are the ones readRow reads. The NULL-name filter means every later
// condition is appended with " AND".
const QString kColumns = QStringLiteral(
    "SELECT PAC_COD__, PAC_NOM__, PAC_SEX__, PAC_NAS__, PAC_COR__, PAC_FON_1, PAC_FON_2, "
    "PAC_CEL__, PAC_IDA__, PAC_CON_P, PAC_CON_H FROM PACIENTES WHERE PAC_NOM__ IS NOT NULL");

// Only date and time parts can be empty in a key; an invalid QDate or QTime stands for NULL. An
// empty name or a zero code never counts as null.
bool isNull(const Part& part, const Row& key) {
    switch (part.kind) {
        case Kind::Date:
            return !key.next.isValid();
        case Kind::Time:
            return !key.time.isValid();
        default:
            return false;
    }
}

// The smallest value of a part: "part >= smallest" is "part is not empty" in a
// form the index can serve.
QString smallest(Kind kind) {
    switch (kind) {
        case Kind::Date:
            return QStringLiteral("DATE '0001-01-01'");
        case Kind::Time:
            return QStringLiteral("TIME '00:00:00'");
        case Kind::Integer:
            return QStringLiteral("-2147483648");
        default:
            return QStringLiteral("''");
    }
}

// Backward puts DESC on every part, so the same index is walked in reverse. For example, by name
// backward this gives "ORDER BY PAC_NOM__ DESC, PAC_CON_P DESC, PAC_CON_H DESC, PAC_COD__ DESC".
QString orderBy(Order order, Direction direction) {
    QStringList columns;
    for (int i = 0; i < kParts; ++i)
        columns << QString::fromLatin1(partsOf(order)[i].column) +
                       (direction == Direction::Backward ? QStringLiteral(" DESC") : QString());
    return QStringLiteral(" ORDER BY ") + columns.join(QStringLiteral(", "));
}

// The SQL uses ":K0" to ":K3". bindKey looks up the same parameter without the colon, as ":N" is
// set through param("N").
QString keyParam(int i) {
    return QStringLiteral(":K") + QString::number(i);
}

void bindKey(db::Query& q, const Part& part, int i, const Row& key) {
    db::Param p = q.param(QStringLiteral("K") + QString::number(i));
    switch (part.kind) {
        case Kind::Text:
            p.setText(key.name);
            break;
        case Kind::Date:
            p.setDate(key.next);
            break;
        case Kind::Time:
            p.setTime(key.time);
            break;
        case Kind::Integer:
            p.setInteger(key.code);
            break;
    }
}

Row readRow(db::Query& q) {
    Row r;
    r.code = q.field(0).asInteger();
    r.name = q.field(1).asText();
    r.sex = q.field(2).asText();
    r.birth = q.field(3).asDate();
    r.colour = q.field(4).asText();
    r.phone1 = q.field(5).asText();
    r.phone2 = q.field(6).asText();
    r.mobile = q.field(7).asText();
    r.age = q.field(8).asText();
    r.next = q.field(9).asDate();
    r.time = q.field(10).asTime();
    return r;
}

}  // namespace

// Only zero gives name order; any other stored value gives next-appointment order.
Order orderFor(qint64 creOrdM) {
    return creOrdM != 0 ? Order::NextAppointment : Order::Name;
}

// Example: by name, forward, level 1, key name "Ana" with a valid date gives "... AND PAC_NOM__ =
// :K0 AND PAC_CON_P > :K1 ORDER BY ... ROWS :N".
QString rangeSql(Order order, Direction direction, const Row& key, int level, bool nullPart) {
    const Part* parts = partsOf(order);
    QString sql = kColumns;
    // The leading parts must equal the key. A NULL part is matched with IS NULL, because "= NULL"
    // matches no row in SQL.
    for (int i = 0; i < level; ++i) {
        const QString column = QString::fromLatin1(parts[i].column);
        sql += QStringLiteral(" AND ") + column +
               (isNull(parts[i], key) ? QStringLiteral(" IS NULL") : " = " + keyParam(i));
    }
    const Part& part = parts[level];
    const QString column = QString::fromLatin1(part.column);
    // Going forward from a NULL part, every non-NULL value lies after it, so ">= smallest" takes
    // them all through the index.
    if (direction == Direction::Forward) {
        sql += QStringLiteral(" AND ") + column +
               (isNull(part, key) ? " >= " + smallest(part.kind) : " > " + keyParam(level));
    } else {
        sql += QStringLiteral(" AND ") + column +
               (nullPart ? QStringLiteral(" IS NULL") : " < " + keyParam(level));
    }
    // ROWS :N stops the read at the number of rows still wanted.
    return sql + orderBy(order, direction) + QStringLiteral(" ROWS :N");
}

QString endSql(Order order, Direction direction) {
    return kColumns + orderBy(order, direction) + QStringLiteral(" ROWS :N");
}

// The "+ 0" and "|| ''" turn each sort column into an expression, so the sort cannot walk the
// appointment index and the STARTING WITH condition picks the name index.
QString seekSql(Order order) {
    // By next appointment the prefix's stretch of the name index is read and
    // sorted; walking the appointment index instead would read every patient
    // before the first match, all of them when nobody matches.
    const QString orderText = order == Order::Name ? orderBy(order, Direction::Forward)
                                                   : QStringLiteral(
                                                         " ORDER BY PAC_CON_P + 0, PAC_CON_H + 0, "
                                                         "PAC_NOM__ || '', PAC_COD__ + 0");
    return kColumns + QStringLiteral(" AND PAC_NOM__ STARTING WITH :T") + orderText +
           QStringLiteral(" ROWS 1");
}

PageReader::PageReader(db::Connection& connection)
    : connection_(connection), transaction_(connection, db::Transaction::Access::ReadOnly) {}

PageReader::~PageReader() = default;

// Statements are cached by their exact text. rangeSql varies with the level and with which key
// parts are NULL, so each variant is prepared once and then only rebound.
db::Query& PageReader::query(const QString& sql) {
    auto& slot = queries_[sql];
    if (!slot) {
        slot = std::make_unique<db::Query>(transaction_);
        slot->setSql(sql);
    }
    return *slot;
}

// Each read (or batch of reads) is one short transaction: the list holds nothing
// open between a user's actions.
template <typename Work>
auto PageReader::inTransaction(Work work) {
    // Starts the transaction only when none is running, so all reads inside a Batch share one.
    transaction_.ensureStarted();
    try {
        auto result = work();
        // A read outside any Batch commits at once; inside a Batch the commit waits for the last
        // Batch to end.
        if (batchDepth_ == 0) transaction_.commit();
        return result;
    } catch (...) {
        // Any exception ends the transaction and is passed on, so the next read starts afresh even
        // inside a Batch.
        transaction_.forceRollback();
        throw;
    }
}

PageReader::Batch::~Batch() {
    // A moved-from Batch has no reader and does nothing. Only the Batch that brings the depth to
    // zero commits.
    if (!reader_ || --reader_->batchDepth_ > 0) return;
    try {
        reader_->transaction_.commit();
    } catch (const db::Error&) {
        reader_->transaction_.forceRollback();  // nothing was written: nothing is lost
    }
}

// Appends rather than replaces, so range() can gather rows from several levels into one vector.
void PageReader::collect(db::Query& q, std::vector<Row>& out) {
    q.open();
    for (; !q.eof(); q.next()) out.push_back(readRow(q));
    q.close();
}

std::vector<Row> PageReader::first(int count) {
    return inTransaction([&] {
        std::vector<Row> rows;
        db::Query& q = query(endSql(order_, Direction::Forward));
        q.param(QStringLiteral("N")).setInteger(count);
        collect(q, rows);
        return rows;
    });
}

// The rows are read in descending order, nearest the end first, then reversed into list order.
std::vector<Row> PageReader::last(int count) {
    return inTransaction([&] {
        std::vector<Row> rows;
        db::Query& q = query(endSql(order_, Direction::Backward));
        q.param(QStringLiteral("N")).setInteger(count);
        collect(q, rows);
        return std::vector<Row>(rows.rbegin(), rows.rend());
    });
}

// The rows next to `key` in one direction, nearest first: the rows that share
// every part of the key but the last come first, then those that share one part
// fewer, and so on; each is one index range.
void PageReader::range(const Row& key, Direction direction, int count, std::vector<Row>& out) {
    const Part* parts = partsOf(order_);
    // Each run asks only for the rows still missing and does nothing once count is reached.
    const auto run = [&](int level, bool nullPart) {
        const int wanted = count - int(out.size());
        if (wanted <= 0) return;
        db::Query& q = query(rangeSql(order_, direction, key, level, nullPart));
        // NULL parts are skipped here, because their condition is IS NULL and has no parameter.
        for (int i = 0; i < level; ++i)
            if (!isNull(parts[i], key)) bindKey(q, parts[i], i, key);
        if (!nullPart && !isNull(parts[level], key)) bindKey(q, parts[level], level, key);
        q.param(QStringLiteral("N")).setInteger(wanted);
        collect(q, out);
    };
    // Example, forward by name with count 100: level 3 takes rows with the same name, date and
    // time and a greater code; level 2 takes later times; level 1 takes later dates; level 0 takes
    // later names. Each level only fills what is still short.
    for (int level = kParts - 1; level >= 0; --level) {
        if (direction == Direction::Forward) {
            run(level, false);
        } else if (!isNull(parts[level], key)) {
            run(level, false);
            if (parts[level].nullable) run(level, true);
        }
    }
}

std::vector<Row> PageReader::after(const Row& key, int count) {
    return inTransaction([&] {
        std::vector<Row> rows;
        range(key, Direction::Forward, count, rows);
        return rows;
    });
}

// range() gives the nearest row first, so the result is reversed to put it into list order.
std::vector<Row> PageReader::before(const Row& key, int count) {
    return inTransaction([&] {
        std::vector<Row> rows;
        range(key, Direction::Backward, count, rows);
        return std::vector<Row>(rows.rbegin(), rows.rend());
    });
}

std::optional<Row> PageReader::seek(const QString& prefix) {
    // An empty prefix would match every name, so it returns none without a query, as does a prefix
    // longer than any name.
    if (prefix.isEmpty() || prefix.size() > kNameLength) return std::nullopt;
    return inTransaction([&]() -> std::optional<Row> {
        std::vector<Row> rows;
        db::Query& q = query(seekSql(order_));
        q.param(QStringLiteral("T")).setText(prefix);
        collect(q, rows);
        // ROWS 1 leaves at most one row: the first match in list order.
        if (rows.empty()) return std::nullopt;
        return rows.front();
    });
}

std::optional<qint64> PageReader::stamp() {
    // GEN_ID with step 0 reads the generator's current value without changing it. RDB$DATABASE has
    // exactly one row.
    const QString sql =
        QStringLiteral("SELECT GEN_ID(GEN_PACIENTES_ALTERACAO, 0) FROM RDB$DATABASE");
    try {
        return inTransaction([&]() -> std::optional<qint64> {
            db::Query& q = query(sql);
            q.open();
            const qint64 value = q.field(0).asInteger();
            q.close();
            return value;
        });
    } catch (const db::Error&) {
        queries_.erase(sql);  // a database without the stamp: the statement never prepares
        return std::nullopt;
    }
}

}  // namespace patientlist
