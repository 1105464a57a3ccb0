#pragma once

#include <QString>
#include <stdexcept>

namespace db {

// A failure of the database or of this layer. `message` is the server's own text
// (every line of the status vector, joined by newlines) or, for failures detected
// by the layer itself, a plain description. `sqlCode` is the SQLCODE and `errorCode`
// the first Firebird error number (0 when the layer raised the error itself).
class Error : public std::runtime_error {
public:
    Error(const QString& message, long sqlCode = 0, long errorCode = 0)
        : std::runtime_error(message.toStdString()),
          message_(message),
          sqlCode_(sqlCode),
          errorCode_(errorCode) {}

    const QString& message() const { return message_; }
    long sqlCode() const { return sqlCode_; }
    long errorCode() const { return errorCode_; }

private:
    QString message_;
    long sqlCode_;
    long errorCode_;
};

}  // namespace db
