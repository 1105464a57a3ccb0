#pragma once

#include <QStringList>
#include <utility>

#include "common/messages.h"

class QWidget;

// What the operations need to drive the windows in-process: boxes answered and
// recorded instead of shown, modal windows worked by the program, and waiting for
// a window to be painted.
namespace bench {

// Answers every question "No" and records every text.
class RecordedMessages : public MessageService {
public:
    void information(const QString& text) override { texts_ << "information: " + text; }
    bool confirm(const QString& text) override {
        texts_ << "confirm: " + text;
        return false;
    }
    void warning(const QString& text) override { texts_ << "warning: " + text; }
    void notice(const QString& text) override { texts_ << "notice: " + text; }
    void error(const QString& text) override { texts_ << "error: " + text; }
    QStringList take() { return std::exchange(texts_, {}); }

private:
    QStringList texts_;
};

// Works the modal windows an operation opens without showing them: the date of a
// new consultation is confirmed as proposed (today), the chooser after a confirmed
// consultation is closed with "Retornar"; any other window is rejected and recorded.
class ModalDriver {
public:
    ModalDriver();
    ~ModalDriver();
    ModalDriver(const ModalDriver&) = delete;
    ModalDriver& operator=(const ModalDriver&) = delete;
    // The object names of the windows opened since the last call.
    QStringList take() { return std::exchange(opened_, {}); }

private:
    QStringList opened_;
};

// Throws when a box was shown or the modal windows opened were not `windows`.
void expectQuiet(RecordedMessages& boxes, ModalDriver& modals, const QString& step,
                 const QStringList& windows = {});

// Shows `window` and returns once `painted` (the window or a widget in it) has
// received a paint event. Throws after ten seconds.
void showAndWaitForPaint(QWidget* window, QWidget* painted);
// Delivers the pending events (layout, repaint) of the windows shown.
void settle();
// Clicks the keys of `text` (letters, digits, comma) on `widget`, as typing does.
void typeText(QWidget* widget, const QString& text);
// Clicks the button `name` of `window`; throws when there is none or it is disabled.
void clickButton(QWidget* window, const QString& name);

}  // namespace bench
