/*
 * Checks typed text field by field for characters the database cannot store. On the first refusal
 * it shows the message, brings forward every enclosing tab page and focuses the field.
 */
#include "common/storabletext.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

#include "common/messages.h"
#include "db/win1252.h"

QString controlText(const QWidget* control) {
    if (auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->text();
    if (auto* memo = qobject_cast<const QPlainTextEdit*>(control)) return memo->toPlainText();
    if (auto* list = qobject_cast<const QComboBox*>(control)) return list->currentText();
    // Any other kind of widget gives empty text.
    return {};
}

void revealAndFocus(QWidget* control) {
    // A tab page's parent is the tab widget's stack, whose parent is the tab widget.
    for (QWidget* page = control; page->parentWidget(); page = page->parentWidget()) {
        QWidget* stack = page->parentWidget();
        auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget());
        // indexOf is -1 for widgets that are not pages of this tab widget, such as its tab bar, so
        // only real pages are selected; each level of nested tab widgets is switched.
        if (tabs && tabs->indexOf(page) >= 0) tabs->setCurrentWidget(page);
    }
    control->setFocus();
}

bool refuseUnstorableText(const std::vector<std::pair<QString, QWidget*>>& labelledControls) {
    for (const auto& [label, control] : labelledControls) {
        const QString refusal = db::unstorableRefusal(label, controlText(control));
        // An empty refusal means the text can be stored.
        if (refusal.isEmpty()) continue;
        messages().information(refusal);
        revealAndFocus(control);
        return true;
    }
    return false;
}
