#pragma once

#include <QObject>

class QWidget;

// The data-entry convention: Enter moves the focus to the next control as Tab
// does, except on a control whose "tag" property is 65536 (the push buttons of
// the small dialogs), where Enter presses it.
class EnterAsTab : public QObject {
    Q_OBJECT
public:
    static constexpr int kPressOnEnter = 65536;

    // Installs the convention on `window` and every control inside it.
    static void install(QWidget* window);
    static void setPressOnEnter(QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit EnterAsTab(QObject* parent) : QObject(parent) {}
};
