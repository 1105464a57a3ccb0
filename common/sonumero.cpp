#include "sonumero.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace {

class NumericKeys final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::FocusIn:
                enter(watched, static_cast<QFocusEvent*>(event)->reason());
                return false;
            case QEvent::MouseButtonRelease:
                // A click that entered the field selects once the press has
                // placed the cursor (a drag keeps its own selection).
                if (clickEntered_) {
                    clickEntered_ = false;
                    auto* edit = qobject_cast<QLineEdit*>(watched);
                    if (edit && !edit->hasSelectedText()) edit->selectAll();
                }
                return false;
            case QEvent::KeyPress:
                return keyPress(watched, static_cast<QKeyEvent*>(event));
            default:
                return false;
        }
    }

private:
    // Typing into a field just entered replaces its value instead of adding to
    // it ("0" then "32" gives 32).
    void enter(QObject* watched, Qt::FocusReason reason) {
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (!edit || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return;
        edit->selectAll();
        clickEntered_ = reason == Qt::MouseFocusReason;
    }

    static bool keyPress(QObject* watched, QKeyEvent* key) {
        const QString text = key->text();
        if (text.isEmpty()) return false;
        // A full stop, typed or from the numeric keypad, is the decimal separator:
        // dropping it would turn "52.5" into 525.
        if (text == QLatin1String(".")) {
            QKeyEvent comma(QEvent::KeyPress, Qt::Key_Comma, key->modifiers(), QStringLiteral(","));
            QCoreApplication::sendEvent(watched, &comma);
            return true;
        }
        for (const QChar c : text) {
            // Control characters (Backspace, Delete, Enter, Tab) are keys, not text.
            const bool allowed = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                                 c == QLatin1Char(',') || !c.isPrint();
            if (!allowed) return true;
        }
        return false;
    }

    bool clickEntered_ = false;
};

}  // namespace

void SoNumero(QWidget* edit) {
    edit->installEventFilter(new NumericKeys(edit));
}
