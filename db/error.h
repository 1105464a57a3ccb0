#pragma once

#include <QString>
#include <stdexcept>
#include <vector>

namespace db {

// A failure of the database or of this layer. `message` is the server's own text
// (every line of the status vector, joined by newlines) or, for failures detected
// by the layer itself, a plain description. `sqlCode` is the SQLCODE and `errorCode`
// the first Firebird error number (0 when the layer raised the error itself);
// `codes` every Firebird error number of the status vector, the first included.
class Error : public std::runtime_error {
public:
    Error(const QString& message, long sqlCode = 0, long errorCode = 0,
          std::vector<long> codes = {})
        : std::runtime_error(message.toStdString()),
          message_(message),
          sqlCode_(sqlCode),
          errorCode_(errorCode),
          codes_(std::move(codes)) {}

    const QString& message() const { return message_; }
    long sqlCode() const { return sqlCode_; }
    long errorCode() const { return errorCode_; }
    // True when `code` is any of the error's Firebird numbers.
    bool has(long code) const {
        if (code == errorCode_) return true;
        for (long c : codes_)
            if (c == code) return true;
        return false;
    }

private:
    QString message_;
    long sqlCode_;
    long errorCode_;
    std::vector<long> codes_;
};

}  // namespace db
