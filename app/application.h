#pragma once

#include <QApplication>

// The program's application object: speaks pt-BR whatever the system's locale
// is, and ends any database error that escaped a handler in the standard error box
// instead of ending the program.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // Brazilian Portuguese for numbers, dates and Qt's own dialogs.
    static void usePortuguese();
};
