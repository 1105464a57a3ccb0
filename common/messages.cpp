#include "messages.h"

#include <QDebug>

namespace {

// Used before the program or a test installs a service: writes to the debug log
// and answers No.
class LoggingMessages final : public MessageService {
public:
    void information(const QString& text) override {
        qWarning().noquote() << "information:" << text;
    }
    bool confirm(const QString& text) override {
        qWarning().noquote() << "confirm (answered No):" << text;
        return false;
    }
    void warning(const QString& text) override { qWarning().noquote() << "warning:" << text; }
    void notice(const QString& text) override { qWarning().noquote() << "notice:" << text; }
    void error(const QString& text) override { qWarning().noquote() << "error:" << text; }
};

LoggingMessages fallback;
MessageService* current = &fallback;

}  // namespace

MessageService& messages() {
    return *current;
}

void setMessageService(MessageService* service) {
    current = service ? service : &fallback;
}
