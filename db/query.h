#pragma once

#include <ibase.h>

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

#include "namedparams.h"

namespace db {

class Transaction;
class Query;

// A number as a field's text conversion writes it: decimals only where the value has
// them, decimal comma, no thousands separator ("2,5", "3", "1234,5").
QString numberText(double value);

// One column of the current row. A null value reads as empty text, 0, an invalid
// date or empty bytes.
class Field {
public:
    bool isNull() const;
    QString asText() const;  // dates "dd/mm/yyyy", numbers with a decimal comma
    qint64 asInteger() const;
    double asDouble() const;
    QDate asDate() const;
    QTime asTime() const;
    QDateTime asDateTime() const;
    QByteArray asBytes() const;  // a BLOB's or a text's raw bytes

private:
    friend class Query;
    Field(const Query& query, int index) : query_(query), index_(index) {}
    const XSQLVAR& var() const;
    const Query& query_;
    int index_;
};

// A value to bind to a named parameter.
class Param {
public:
    void setInteger(qint64 value);
    void setDouble(double value);
    // Text. For a DATE parameter the text must be a date written "dd/mm/yyyy"
    // (anything else fails with the server's conversion error); for other
    // parameters it goes to the server, which converts it or reports why not.
    // Text (here and in setTextBlob) is composed (NFC); a character Windows-1252
    // still cannot hold fails at once with a Portuguese message naming it.
    void setText(const QString& value);
    void setDate(const QDate& value);
    void setTime(const QTime& value);
    void setDateTime(const QDateTime& value);
    void setBlob(const QByteArray& bytes);
    void setTextBlob(const QString& text);
    void setNull();

    struct Value {
        enum Kind {
            Unset,
            Null,
            Integer,
            Double,
            Text,
            Date,
            Time,
            DateTime,
            Blob,
            TextBlob
        } kind = Unset;
        qint64 integer = 0;
        double number = 0;
        QString text;
        QDateTime dateTime;
        QByteArray bytes;
    };

private:
    friend class Query;
    explicit Param(Value& value) : value_(value) {}
    Value& value_;
};

// A statement on the shared connection, run in one transaction. Parameters are
// named (":NAME", the same name may repeat) and bound by name. open() starts the
// connection and the transaction when needed and positions on the first row.
class Query {
public:
    explicit Query(Transaction& transaction);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    void setSql(const QString& sql);
    void setSql(const QStringList& lines) { setSql(lines.join(QLatin1Char('\n'))); }
    const QString& sql() const { return sql_; }
    Transaction& transaction() { return transaction_; }

    // Throws when the statement has no parameter of that name.
    Param param(const QString& name);

    void open();
    bool isOpen() const { return open_; }
    bool eof() const { return eof_; }
    void next();
    void close();
    // Runs a statement that returns no rows; returns the number of rows it changed.
    int exec();

    int fieldCount() const { return out_ ? out_->sqld : 0; }
    QString fieldName(int index) const;
    bool hasField(const QString& name) const;
    Field field(const QString& name) const;
    Field field(int index) const { return Field(*this, index); }

private:
    friend class Field;
    friend class Transaction;
    void prepare();
    void unprepare();
    void transactionGone() { transactionAlive_ = false; }
    void bindParameters();
    void bindOne(XSQLVAR& var, const QString& name, QByteArray& buffer);
    ISC_QUAD writeBlob(const QByteArray& bytes);
    QByteArray readBlob(const ISC_QUAD& id) const;
    void fetch();
    int statementType();
    int recordsChanged();

    Transaction& transaction_;
    bool transactionAlive_ = true;
    QString sql_;
    ParsedSql parsed_;
    std::map<QString, Param::Value> values_;
    isc_stmt_handle statement_ = 0;
    XSQLDA* in_ = nullptr;
    XSQLDA* out_ = nullptr;
    std::vector<QByteArray> inBuffers_;
    std::vector<short> inNulls_;
    std::vector<QByteArray> outBuffers_;
    std::vector<short> outNulls_;
    QHash<QString, int> fieldIndex_;
    int statementType_ = 0;
    bool open_ = false;
    bool eof_ = true;
};

}  // namespace db
