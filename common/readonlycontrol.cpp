/*
 * Switches an input control between browse and editing. Text and spin controls use their own
 * read-only mode. Pick lists and buttons get an event filter that swallows input. Any other widget
 * passes the state down to the buttons inside it. Every control, container included, then stores
 * the state in its "readOnly" property, which the filter reads on each event, and gets the browse
 * or the normal background.
 */
#include "common/readonlycontrol.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

const char* const kReadOnly = "readOnly";
// Marks a control that already has the filter, so repeated calls install it only once.
const char* const kFiltered = "readOnlyFiltered";

bool movesOn(int key) {
    return key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return ||
           key == Qt::Key_Enter;
}

// Swallows the user's input to a read-only pick list or button; Tab and Enter pass.
class ReadOnlyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->property(kReadOnly).toBool()) return false;
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick: {
                auto* widget = static_cast<QWidget*>(watched);
                // A click still moves the focus to the control, so the user can Tab on from it,
                // but the click never reaches it to change the value.
                if (widget->focusPolicy() & Qt::ClickFocus) widget->setFocus(Qt::MouseFocusReason);
                return true;
            }
            case QEvent::MouseButtonRelease:
            // Releases are swallowed too, because buttons act on release. A Shortcut event would
            // press a button through its mnemonic.
            case QEvent::Shortcut:
                return true;
            case QEvent::Wheel:
                // Returning true keeps the wheel from the control, while the ignored event lets Qt
                // offer it to the control's parents.
                event->ignore();  // the page around may still scroll
                return true;
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
                return !movesOn(static_cast<QKeyEvent*>(event)->key());
            default:
                return false;
        }
    }
};

void filterInput(QWidget* control) {
    if (control->property(kFiltered).toBool()) return;
    control->installEventFilter(new ReadOnlyFilter(control));
    control->setProperty(kFiltered, true);
}

void paint(QWidget* control, bool readOnly) {
    QPalette palette = control->palette();
    const QPalette normal = QApplication::palette(control);
    for (auto role : {QPalette::Base, QPalette::Button})
        palette.setColor(role, readOnly ? readOnlyBackground() : normal.color(role));
    control->setPalette(palette);
}

bool setTextReadOnly(QWidget* control, bool readOnly) {
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setReadOnly(readOnly);
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
        memo->setReadOnly(readOnly);
    else if (auto* rich = qobject_cast<QTextEdit*>(control))
        rich->setReadOnly(readOnly);
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(control))
        spin->setReadOnly(readOnly);
    else
        return false;
    return true;
}

}  // namespace

QColor readOnlyBackground() {
    return QColor(247, 239, 230);
}

void setControlReadOnly(QWidget* control, bool readOnly) {
    if (!setTextReadOnly(control, readOnly)) {
        // findChildren searches all descendants, so buttons inside nested frames are switched too,
        // each with its own filter and background.
        if (!qobject_cast<QComboBox*>(control) && !qobject_cast<QAbstractButton*>(control)) {
            for (auto* button : control->findChildren<QAbstractButton*>())
                setControlReadOnly(button, readOnly);
        } else {
            filterInput(control);
        }
    }
    control->setProperty(kReadOnly, readOnly);
    paint(control, readOnly);
}

bool isControlReadOnly(const QWidget* control) {
    return control->property(kReadOnly).toBool();
}
