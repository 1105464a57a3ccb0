#include "sonumero.h"

#include <QKeyEvent>
#include <QWidget>

namespace {

class NumericKeys final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (text.isEmpty()) return false;
        for (const QChar c : text) {
            // Control characters (Backspace, Delete, Enter, Tab) are keys, not text.
            const bool allowed = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                                 c == QLatin1Char(',') || !c.isPrint();
            if (!allowed) return true;
        }
        return false;
    }
};

}  // namespace

void SoNumero(QWidget* edit) {
    edit->installEventFilter(new NumericKeys(edit));
}
