/*
 * Wraps one DSQL statement of the client API. SQL with named parameters is rewritten to '?'
 * markers, and each Param value is bound into the input descriptor. Rows are fetched into
 * per-column buffers that Field reads and converts. Text crosses to the server in Windows-1252,
 * dates are converted from Qt Julian days, and blobs move in 32 KB segments. A Query registers
 * with its Transaction on construction. open() and exec() start that transaction, prepare on first
 * use and rebind every parameter on each run; setSql() drops the prepared statement and resets
 * every parameter to unset.
 */
#include "query.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "connection.h"
#include "status.h"
#include "transaction.h"
#include "win1252.h"

namespace db {
namespace {

constexpr qint64 kIscDateOffset = 2400001;  // Julian day of 17/11/1858, day 0 of ISC_DATE
constexpr int kSegment = 32 * 1024;
constexpr short kBooleanType = 32764;      // SQL_BOOLEAN, Firebird 3
constexpr long kConversionSqlCode = -413;  // SQLCODE of a conversion error

XSQLDA* allocateSqlda(int count) {
    // A count of zero still gets one slot; calloc zero-fills the descriptor, so every sqldata and
    // sqlind pointer starts null.
    auto* da = static_cast<XSQLDA*>(std::calloc(1, XSQLDA_LENGTH(count < 1 ? 1 : count)));
    da->version = SQLDA_VERSION1;
    da->sqln = static_cast<short>(count < 1 ? 1 : count);
    return da;
}

ISC_DATE encodeDate(const QDate& d) {
    return static_cast<ISC_DATE>(d.toJulianDay() - kIscDateOffset);
}
QDate decodeDate(ISC_DATE d) {
    return QDate::fromJulianDay(qint64(d) + kIscDateOffset);
}
ISC_TIME encodeTime(const QTime& t) {
    // ISC_TIME counts ten-thousandths of a second, so milliseconds are multiplied by 10: noon,
    // 43,200,000 ms, becomes 432,000,000.
    return static_cast<ISC_TIME>(t.msecsSinceStartOfDay()) * 10;
}
QTime decodeTime(ISC_TIME t) {
    // Dividing by 10 drops the sub-millisecond digit.
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(t / 10));
}

double scaled(qint64 raw, short scale) {
    // A negative scale means the integer holds the value times 10^-scale: raw 1234 with scale -2
    // gives 12.34.
    return scale < 0 ? double(raw) / std::pow(10.0, -scale) : double(raw);
}

}  // namespace

QString numberText(double v) {
    // Fifteen significant digits with a decimal comma: 2.5 gives "2,5", and 0.1 + 0.2 gives "0,3".
    return QString::number(v, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

// ---------------------------------------------------------------- Param

void Param::setInteger(qint64 v) {
    // Each setter resets the whole Value, so fields left by an earlier kind never leak into the
    // new one.
    value_ = Value{};
    value_.kind = Value::Integer;
    value_.integer = v;
}
void Param::setDouble(double v) {
    value_ = Value{};
    value_.kind = Value::Double;
    value_.number = v;
}
namespace {

// Nothing reaches the database with a character silently replaced.
void refuseUnstorable(const QString& text) {
    // Any non-empty result is put into the message and the value is not stored.
    const QString c = firstUnstorable(text);
    if (!c.isEmpty())
        throw Error(
            QStringLiteral("O texto contém o caractere %1, que não pode ser gravado.").arg(c));
}

}  // namespace

void Param::setText(const QString& v) {
    refuseUnstorable(v);
    value_ = Value{};
    value_.kind = Value::Text;
    value_.text = v;
}
void Param::setDate(const QDate& v) {
    value_ = Value{};
    // An invalid date binds as NULL instead of failing; only the date part is used when bound.
    value_.kind = v.isValid() ? Value::Date : Value::Null;
    value_.dateTime = QDateTime(v, QTime(0, 0));
}
void Param::setTime(const QTime& v) {
    value_ = Value{};
    value_.kind = v.isValid() ? Value::Time : Value::Null;
    // The fixed date only carries the time; only the time part is bound.
    value_.dateTime = QDateTime(QDate(2000, 1, 1), v);
}
void Param::setDateTime(const QDateTime& v) {
    value_ = Value{};
    value_.kind = v.isValid() ? Value::DateTime : Value::Null;
    value_.dateTime = v;
}
void Param::setBlob(const QByteArray& bytes) {
    value_ = Value{};
    value_.kind = Value::Blob;
    value_.bytes = bytes;
}
void Param::setTextBlob(const QString& text) {
    refuseUnstorable(text);
    value_ = Value{};
    value_.kind = Value::TextBlob;
    // Text for a blob is converted to Windows-1252 when set, then written like a byte blob.
    value_.bytes = toWin1252(text);
}
void Param::setNull() {
    value_ = Value{};
    value_.kind = Value::Null;
}

// ---------------------------------------------------------------- Query

Query::Query(Transaction& transaction) : transaction_(transaction) {
    // Registration lets the transaction reach this query when it ends.
    transaction_.attach(this);
}

Query::~Query() {
    // Without a live transaction, the statement is neither closed nor freed here; only the
    // descriptors are released.
    if (transactionAlive_) {
        close();
        unprepare();
        transaction_.detach(this);
    }
    std::free(in_);
    std::free(out_);
}

void Query::setSql(const QString& sql) {
    if (open_) close();
    unprepare();
    sql_ = sql;
    parsed_ = parseNamedParameters(sql);
    values_.clear();
    // Every distinct name starts Unset, so running without setting one raises in bindOne();
    // param() throws for a name absent from the SQL.
    for (const QString& name : parsed_.names()) values_[name] = Param::Value{};
}

Param Query::param(const QString& name) {
    const auto it = values_.find(name.toUpper());
    if (it == values_.end())
        throw Error(QStringLiteral("O parâmetro %1 não existe no comando:\n%2").arg(name, sql_));
    // Names match case-insensitively because both the parser and this lookup upper-case them.
    return Param(it->second);
}

void Query::prepare() {
    if (statement_) return;
    Connection& connection = transaction_.connection();
    ISC_STATUS_ARRAY status{};
    isc_dsql_allocate_statement(status, connection.handle(), &statement_);
    detail::check(status);

    std::free(out_);
    // A 20-column descriptor is tried first; if the prepare reports more columns, it is
    // reallocated and described again below.
    out_ = allocateSqlda(20);
    const QByteArray text = toWin1252(parsed_.text);
    // A failed prepare frees the new handle and clears statement_, so a later prepare() starts
    // over instead of returning early.
    isc_dsql_prepare(status, transaction_.handle(), &statement_, 0, text.constData(), 3, out_);
    if (status[0] == 1 && status[1]) {
        ISC_STATUS_ARRAY ignored{};
        isc_dsql_free_statement(ignored, &statement_, DSQL_drop);
        statement_ = 0;
        detail::raise(status);
    }
    if (out_->sqld > out_->sqln) {
        const int n = out_->sqld;
        std::free(out_);
        out_ = allocateSqlda(n);
        isc_dsql_describe(status, &statement_, 1, out_);
        detail::check(status);
    }
    outBuffers_.assign(out_->sqld, QByteArray());
    outNulls_.assign(out_->sqld, 0);
    fieldIndex_.clear();
    for (int i = 0; i < out_->sqld; ++i) {
        XSQLVAR& v = out_->sqlvar[i];
        const short type = v.sqltype & ~1;
        int size = v.sqllen;
        // VARYING columns need two extra bytes for their length prefix.
        if (type == SQL_VARYING) size += 2;
        // At least one byte is kept, so data() gives a usable pointer even for zero-length
        // columns.
        outBuffers_[i].resize(size > 0 ? size : 1);
        v.sqldata = outBuffers_[i].data();
        // Every column is marked nullable, so the server always writes its null indicator into
        // outNulls_.
        v.sqltype = static_cast<short>(type | 1);
        v.sqlind = &outNulls_[i];
        // Aliases are upper-cased and the first column wins: with two columns aliased ID,
        // field("id") reads the first.
        const QString name = QString::fromLatin1(v.aliasname, v.aliasname_length).toUpper();
        if (!fieldIndex_.contains(name)) fieldIndex_.insert(name, i);
    }

    std::free(in_);
    // The input descriptor is sized from the parser's count; bindParameters() then checks it
    // against the server's sqld.
    in_ = allocateSqlda(parsed_.positions.size());
    isc_dsql_describe_bind(status, &statement_, 1, in_);
    detail::check(status);
    // The statement type is cached so exec() can tell procedures and selects apart without asking
    // again.
    statementType_ = statementType();
}

void Query::unprepare() {
    if (!statement_) return;
    // Dropping the statement also ends any open cursor, so the flags are reset to match.
    open_ = false;
    eof_ = true;
    ISC_STATUS_ARRAY status{};
    isc_dsql_free_statement(status, &statement_, DSQL_drop);
    statement_ = 0;
}

ISC_QUAD Query::writeBlob(const QByteArray& bytes) {
    ISC_STATUS_ARRAY status{};
    isc_blob_handle blob = 0;
    ISC_QUAD id{};
    isc_create_blob2(status, transaction_.connection().handle(), transaction_.handle(), &blob, &id,
                     0, nullptr);
    detail::check(status);
    // Bytes are written in 32 KB pieces: 70,000 bytes go as 32,768, 32,768 and 4,464.
    for (qsizetype at = 0; at < bytes.size(); at += kSegment) {
        const auto len = static_cast<unsigned short>(qMin<qsizetype>(kSegment, bytes.size() - at));
        isc_put_segment(status, &blob, len, bytes.constData() + at);
        if (status[0] == 1 && status[1]) {
            ISC_STATUS_ARRAY ignored{};
            // A failed segment cancels the blob, so the half-written blob is discarded before the
            // error is raised.
            isc_cancel_blob(ignored, &blob);
            detail::raise(status);
        }
    }
    isc_close_blob(status, &blob);
    detail::check(status);
    return id;
}

QByteArray Query::readBlob(const ISC_QUAD& id) const {
    // Connection::handle() is non-const, so the const reader needs a mutable reference to reach
    // it.
    auto& self = const_cast<Query&>(*this);
    ISC_STATUS_ARRAY status{};
    isc_blob_handle blob = 0;
    ISC_QUAD blobId = id;
    isc_open_blob2(status, self.transaction_.connection().handle(), self.transaction_.handle(),
                   &blob, &blobId, 0, nullptr);
    detail::check(status);
    QByteArray out;
    char segment[kSegment];
    for (;;) {
        unsigned short got = 0;
        const ISC_STATUS rc = isc_get_segment(status, &blob, &got, sizeof segment, segment);
        // isc_segment means the segment was larger than the buffer and reading continues; any
        // other non-zero code, end of blob included, stops the loop.
        if (rc != 0 && rc != isc_segment) break;
        out.append(segment, got);
    }
    // Only a code other than end-of-blob or partial segment counts as failure; the blob is closed
    // before the error is raised.
    const bool failed = status[1] && status[1] != isc_segstr_eof && status[1] != isc_segment;
    ISC_STATUS_ARRAY closeStatus{};
    isc_close_blob(closeStatus, &blob);
    if (failed) detail::raise(status);
    return out;
}

void Query::bindOne(XSQLVAR& var, const QString& name, QByteArray& buffer) {
    // Every position name is present, because setSql() created an entry for each distinct name.
    const Param::Value& value = values_.at(name);
    const short described = var.sqltype & ~1;
    // The variable is retyped to what the value holds, and the server converts it to the column's
    // type; the nullable bit is always set so sqlind is honoured.
    auto store = [&](short type, const void* data, int size) {
        buffer = QByteArray(static_cast<const char*>(data), size);
        var.sqltype = static_cast<short>(type | 1);
        var.sqllen = static_cast<short>(size);
        var.sqlscale = 0;
        var.sqlsubtype = 0;
        var.sqldata = buffer.data();
    };
    using V = Param::Value;
    switch (value.kind) {
        case V::Unset:
            throw Error(
                QStringLiteral("O parâmetro %1 não recebeu valor no comando:\n%2").arg(name, sql_));
        case V::Null:
            // A NULL gets a zeroed buffer of the described length plus two, room for any described
            // type, and indicator -1.
            buffer = QByteArray(var.sqllen > 0 ? var.sqllen + 2 : 2, '\0');
            var.sqltype = static_cast<short>(described | 1);
            var.sqldata = buffer.data();
            *var.sqlind = -1;
            return;
        case V::Integer: {
            const ISC_INT64 v = value.integer;
            store(SQL_INT64, &v, sizeof v);
            break;
        }
        case V::Double: {
            const double v = value.number;
            store(SQL_DOUBLE, &v, sizeof v);
            break;
        }
        case V::Text: {
            // Only a text parameter bound to a DATE column is parsed here, as dd/MM/yyyy; a
            // failure raises SQLCODE -413 with isc_convert_error, as the server's own conversion
            // error does.
            if (described == SQL_TYPE_DATE) {
                const QDate asDate =
                    QDate::fromString(value.text.trimmed(), QStringLiteral("dd/MM/yyyy"));
                // The server would read "01/13/2015" as 13 January: text that is not
                // a date written dd/mm/yyyy is refused here, in the server's words.
                if (!asDate.isValid())
                    throw Error(
                        QStringLiteral("conversion error from string \"%1\"").arg(value.text),
                        kConversionSqlCode, isc_convert_error);
                const ISC_DATE v = encodeDate(asDate);
                store(SQL_TYPE_DATE, &v, sizeof v);
            } else if (described == SQL_BLOB) {
                // Text bound to a blob column is written as a new Windows-1252 blob, and its id is
                // bound.
                const ISC_QUAD id = writeBlob(toWin1252(value.text));
                store(SQL_BLOB, &id, sizeof id);
            } else {
                // Any other column receives fixed-length text and the server converts it.
                const QByteArray bytes = toWin1252(value.text);
                store(SQL_TEXT, bytes.constData(), static_cast<int>(bytes.size()));
            }
            break;
        }
        case V::Date: {
            const ISC_DATE v = encodeDate(value.dateTime.date());
            store(SQL_TYPE_DATE, &v, sizeof v);
            break;
        }
        case V::Time: {
            const ISC_TIME v = encodeTime(value.dateTime.time());
            store(SQL_TYPE_TIME, &v, sizeof v);
            break;
        }
        case V::DateTime: {
            const ISC_TIMESTAMP v{encodeDate(value.dateTime.date()),
                                  encodeTime(value.dateTime.time())};
            store(SQL_TIMESTAMP, &v, sizeof v);
            break;
        }
        case V::Blob:
        case V::TextBlob: {
            const ISC_QUAD id = writeBlob(value.bytes);
            store(SQL_BLOB, &id, sizeof id);
            break;
        }
    }
    *var.sqlind = 0;
}

void Query::bindParameters() {
    const int count = parsed_.positions.size();
    // A mismatch between the parser's markers and the server's description stops the run before
    // anything executes.
    if (in_->sqld != count)
        throw Error(QStringLiteral("O comando tem %1 parâmetros, o servidor espera %2:\n%3")
                        .arg(count)
                        .arg(in_->sqld)
                        .arg(sql_));
    inBuffers_.assign(count, QByteArray());
    inNulls_.assign(count, 0);
    for (int i = 0; i < count; ++i) {
        XSQLVAR& var = in_->sqlvar[i];
        // The indicator pointer is set first, because bindOne() writes through sqlind.
        var.sqlind = &inNulls_[i];
        bindOne(var, parsed_.positions[i], inBuffers_[i]);
    }
}

int Query::statementType() {
    const char items[] = {isc_info_sql_stmt_type};
    char buffer[16] = {};
    ISC_STATUS_ARRAY status{};
    isc_dsql_sql_info(status, &statement_, sizeof items, items, sizeof buffer, buffer);
    detail::check(status);
    // The reply is the item byte, a two-byte little-endian length and the value, which
    // isc_vax_integer reads; an unexpected first byte yields type 0.
    if (buffer[0] != isc_info_sql_stmt_type) return 0;
    const short len = static_cast<short>(isc_vax_integer(buffer + 1, 2));
    return static_cast<int>(isc_vax_integer(buffer + 3, len));
}

int Query::recordsChanged() {
    const char items[] = {isc_info_sql_records};
    char buffer[64] = {};
    ISC_STATUS_ARRAY status{};
    isc_dsql_sql_info(status, &statement_, sizeof items, items, sizeof buffer, buffer);
    // A failure to read the counts yields 0, which changeOneRow() treats as a deleted row.
    if (status[0] == 1 && status[1]) return 0;
    if (buffer[0] != isc_info_sql_records) return 0;
    int total = 0;
    // Skips the item tag and its two-byte length to reach the first count entry.
    const char* p = buffer + 3;
    while (*p != isc_info_end && p < buffer + sizeof buffer - 3) {
        const char item = *p++;
        const short len = static_cast<short>(isc_vax_integer(p, 2));
        p += 2;
        const int count = static_cast<int>(isc_vax_integer(p, len));
        p += len;
        // Only inserts, updates and deletes add up; selected rows are not counted, so a one-row
        // UPDATE returns 1.
        if (item == isc_info_req_insert_count || item == isc_info_req_update_count ||
            item == isc_info_req_delete_count)
            total += count;
    }
    return total;
}

void Query::open() {
    if (open_) close();
    // Each open closes the previous cursor, rebinds every parameter and fetches the first row at
    // once, so eof() is already true for an empty result.
    transaction_.ensureStarted();
    prepare();
    bindParameters();
    ISC_STATUS_ARRAY status{};
    isc_dsql_execute(status, transaction_.handle(), &statement_, 3, in_);
    detail::check(status);
    open_ = true;
    eof_ = false;
    fetch();
}

void Query::fetch() {
    ISC_STATUS_ARRAY status{};
    const ISC_STATUS rc = isc_dsql_fetch(status, &statement_, 3, out_);
    // 100 is the fetch's end-of-cursor code.
    if (rc == 100) {
        eof_ = true;
        return;
    }
    if (rc != 0) {
        // Any other failure also marks the cursor finished before the error is raised.
        eof_ = true;
        detail::raise(status);
    }
}

void Query::next() {
    // Calling next() on a closed or finished cursor does nothing.
    if (!open_ || eof_) return;
    fetch();
}

void Query::close() {
    if (!open_) return;
    open_ = false;
    eof_ = true;
    ISC_STATUS_ARRAY status{};
    // DSQL_close ends the cursor but keeps the statement prepared for the next run.
    isc_dsql_free_statement(status, &statement_, DSQL_close);
}

int Query::exec() {
    if (open_) close();
    transaction_.ensureStarted();
    prepare();
    bindParameters();
    ISC_STATUS_ARRAY status{};
    // An EXECUTE PROCEDURE with outputs gets them in the same call through execute2, written into
    // out_.
    if (statementType_ == isc_info_sql_stmt_exec_procedure && out_->sqld > 0) {
        isc_dsql_execute2(status, transaction_.handle(), &statement_, 3, in_, out_);
    } else {
        isc_dsql_execute(status, transaction_.handle(), &statement_, 3, in_);
    }
    detail::check(status);
    // The counts are read before any cursor is closed below.
    const int changed = recordsChanged();
    if (statementType_ == isc_info_sql_stmt_select) {
        ISC_STATUS_ARRAY ignored{};
        // A SELECT run through exec() opens a cursor; it is closed at once, so no rows are read.
        isc_dsql_free_statement(ignored, &statement_, DSQL_close);
    }
    return changed;
}

QString Query::fieldName(int index) const {
    const XSQLVAR& v = out_->sqlvar[index];
    // Returns the alias in its stored case, unlike the upper-cased keys of fieldIndex_.
    return QString::fromLatin1(v.aliasname, v.aliasname_length);
}

bool Query::hasField(const QString& name) const {
    return fieldIndex_.contains(name.toUpper());
}

Field Query::field(const QString& name) const {
    const auto it = fieldIndex_.constFind(name.toUpper());
    if (it == fieldIndex_.constEnd())
        throw Error(
            QStringLiteral("O campo %1 não existe no resultado do comando:\n%2").arg(name, sql_));
    return Field(*this, it.value());
}

// ---------------------------------------------------------------- Field

const XSQLVAR& Field::var() const {
    return query_.out_->sqlvar[index_];
}

bool Field::isNull() const {
    // With no current row, every field reads as NULL, so values read before open() or past the end
    // are empty or zero.
    return !query_.open_ || query_.eof_ || query_.outNulls_[index_] < 0;
}

QByteArray Field::asBytes() const {
    if (isNull()) return {};
    const XSQLVAR& v = var();
    switch (v.sqltype & ~1) {
        case SQL_TEXT:
            return QByteArray(v.sqldata, v.sqllen);
        case SQL_VARYING: {
            const auto len = static_cast<unsigned short>(isc_vax_integer(v.sqldata, 2));
            return QByteArray(v.sqldata + 2, len);
        }
        case SQL_BLOB: {
            ISC_QUAD id;
            std::memcpy(&id, v.sqldata, sizeof id);
            return query_.readBlob(id);
        }
        default:
            // Other types go through their text form, narrowed to Latin-1.
            return asText().toLatin1();
    }
}

double Field::asDouble() const {
    if (isNull()) return 0;
    const XSQLVAR& v = var();
    switch (v.sqltype & ~1) {
        case SQL_SHORT:
            return scaled(*reinterpret_cast<const short*>(v.sqldata), v.sqlscale);
        case SQL_LONG:
            return scaled(*reinterpret_cast<const ISC_LONG*>(v.sqldata), v.sqlscale);
        case SQL_INT64:
            return scaled(*reinterpret_cast<const ISC_INT64*>(v.sqldata), v.sqlscale);
        case SQL_FLOAT:
            return *reinterpret_cast<const float*>(v.sqldata);
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
            return *reinterpret_cast<const double*>(v.sqldata);
        case kBooleanType:
            return *reinterpret_cast<const unsigned char*>(v.sqldata) ? 1 : 0;
        case SQL_TEXT:
        case SQL_VARYING: {
            QString t = asText().trimmed();
            // Text numbers accept a decimal comma: " 3,5 " gives 3.5, and unparsable text gives 0.
            t.replace(QLatin1Char(','), QLatin1Char('.'));
            return t.toDouble();
        }
        default:
            return 0;
    }
}

qint64 Field::asInteger() const {
    if (isNull()) return 0;
    const XSQLVAR& v = var();
    const short type = v.sqltype & ~1;
    // Unscaled integers are returned exactly; scaled ones are rounded, so a stored 12.50 gives 13.
    if (v.sqlscale == 0) {
        if (type == SQL_SHORT) return *reinterpret_cast<const short*>(v.sqldata);
        if (type == SQL_LONG) return *reinterpret_cast<const ISC_LONG*>(v.sqldata);
        if (type == SQL_INT64) return *reinterpret_cast<const ISC_INT64*>(v.sqldata);
    }
    return qRound64(asDouble());
}

QDateTime Field::asDateTime() const {
    if (isNull()) return {};
    const XSQLVAR& v = var();
    switch (v.sqltype & ~1) {
        case SQL_TYPE_DATE:
            return QDateTime(decodeDate(*reinterpret_cast<const ISC_DATE*>(v.sqldata)),
                             QTime(0, 0));
        case SQL_TYPE_TIME:
            // A time alone is placed on 30/12/1899.
            return QDateTime(QDate(1899, 12, 30),
                             decodeTime(*reinterpret_cast<const ISC_TIME*>(v.sqldata)));
        case SQL_TIMESTAMP: {
            const auto* ts = reinterpret_cast<const ISC_TIMESTAMP*>(v.sqldata);
            return QDateTime(decodeDate(ts->timestamp_date), decodeTime(ts->timestamp_time));
        }
        case SQL_TEXT:
        case SQL_VARYING:
            // Text is read as dd/MM/yyyy; any other text gives an invalid date at midnight.
            return QDateTime(QDate::fromString(asText().trimmed(), QStringLiteral("dd/MM/yyyy")),
                             QTime(0, 0));
        default:
            return {};
    }
}

QDate Field::asDate() const {
    if (isNull()) return {};
    const XSQLVAR& v = var();
    if ((v.sqltype & ~1) == SQL_TYPE_DATE)
        return decodeDate(*reinterpret_cast<const ISC_DATE*>(v.sqldata));
    return asDateTime().date();
}

QTime Field::asTime() const {
    if (isNull()) return {};
    const XSQLVAR& v = var();
    if ((v.sqltype & ~1) == SQL_TYPE_TIME)
        return decodeTime(*reinterpret_cast<const ISC_TIME*>(v.sqldata));
    return asDateTime().time();
}

QString Field::asText() const {
    if (isNull()) return {};
    const XSQLVAR& v = var();
    switch (v.sqltype & ~1) {
        case SQL_TEXT:
        case SQL_VARYING:
            return fromWin1252(asBytes());
        case SQL_BLOB:
            return fromWin1252(asBytes());
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64:
            if (v.sqlscale == 0) return QString::number(asInteger());
            // Scaled integers keep as many decimals as the scale, with a comma: raw 1250 at scale
            // -2 gives "12,50".
            return QString::number(asDouble(), 'f', -v.sqlscale)
                .replace(QLatin1Char('.'), QLatin1Char(','));
        case SQL_FLOAT:
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
            return numberText(asDouble());
        case kBooleanType:
            return asInteger() ? QStringLiteral("True") : QStringLiteral("False");
        case SQL_TYPE_DATE:
            return asDate().toString(QStringLiteral("dd/MM/yyyy"));
        case SQL_TYPE_TIME:
            return asTime().toString(QStringLiteral("HH:mm:ss"));
        case SQL_TIMESTAMP: {
            const QDateTime dt = asDateTime();
            // A timestamp at exactly midnight is shown as its date alone.
            if (dt.time() == QTime(0, 0)) return dt.date().toString(QStringLiteral("dd/MM/yyyy"));
            return dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        }
        default:
            return {};
    }
}

}  // namespace db
