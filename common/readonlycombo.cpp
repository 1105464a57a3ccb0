/*
 * Makes a combo box read-only through an event filter that reads the combo's "readOnly" property
 * on every event, so changing the state only rewrites the property and the palette. A second
 * property makes sure the filter is installed only once per combo. The filter is parented to the
 * combo, so it is deleted with it.
 */
#include "common/readonlycombo.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>

namespace {

class ReadOnlyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->property("readOnly").toBool()) return false;
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseButtonRelease:
            case QEvent::Wheel:
                return true;
            case QEvent::KeyPress:
            case QEvent::KeyRelease: {
                const int key = static_cast<QKeyEvent*>(event)->key();
                return key != Qt::Key_Tab && key != Qt::Key_Backtab && key != Qt::Key_Return &&
                       key != Qt::Key_Enter;
            }
            default:
                return false;
        }
    }
};

}  // namespace

QColor readOnlyBackground() {
    return QColor(247, 239, 230);
}

void setComboReadOnly(QComboBox* combo, bool readOnly) {
    // Without this guard, each call would add another filter to the same combo.
    if (!combo->property("readOnlyFilter").toBool()) {
        combo->installEventFilter(new ReadOnlyFilter(combo));
        combo->setProperty("readOnlyFilter", true);
    }
    combo->setProperty("readOnly", readOnly);
    QPalette p = combo->palette();
    // The application palette for this widget supplies the normal colours that are put back when
    // the combo leaves read-only.
    const QPalette normal = QApplication::palette(combo);
    for (auto role : {QPalette::Base, QPalette::Button})
        p.setColor(role, readOnly ? readOnlyBackground() : normal.color(role));
    combo->setPalette(p);
}

bool isComboReadOnly(const QComboBox* combo) {
    return combo->property("readOnly").toBool();
}
