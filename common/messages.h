#pragma once

#include <QString>

// Every text the program shows in a message box goes through this service, so
// that tests can answer the boxes and check their texts. The program installs
// the real boxes at start; tests install a scripted service.
class MessageService {
public:
    virtual ~MessageService() = default;
    // Information box with an OK button: invalid input, refused operations.
    virtual void information(const QString& text) = 0;
    // Yes/No question; true when the answer is Yes.
    virtual bool confirm(const QString& text) = 0;
    // Warning box with an OK button.
    virtual void warning(const QString& text) = 0;
    // The "Aviso" box announcing that a long operation succeeded.
    virtual void notice(const QString& text) = 0;
    // The standard error box, showing a database error in the database's own words.
    virtual void error(const QString& text) = 0;
};

MessageService& messages();
// Installs `service` (not owned); nullptr restores the service that only records.
void setMessageService(MessageService* service);
