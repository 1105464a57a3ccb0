/*
 * Turns Enter and Return into Tab across a window. install() puts one filter, owned by the window,
 * on the window and on each widget it holds at that moment. eventFilter() either clicks a tagged
 * button or sends the focused widget a Tab key press.
 */
#include "enterastab.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

void EnterAsTab::install(QWidget* window) {
    auto* filter = new EnterAsTab(window);
    window->installEventFilter(filter);
    for (QWidget* child : window->findChildren<QWidget*>()) child->installEventFilter(filter);
}

bool EnterAsTab::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Only a bare Enter or Return is taken; the keypad flag is let through, so Shift+Enter or
    // Ctrl+Enter keep their usual meaning.
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
        key->modifiers() & ~Qt::KeypadModifier)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // A key that propagates to a parent reaches the filter again, so acting only for the focused
    // widget handles each key once.
    if (!widget || widget != QApplication::focusWidget()) return false;
    if (qobject_cast<QPlainTextEdit*>(widget) || qobject_cast<QTextEdit*>(widget)) return false;
    if (widget->property("tag").toInt() == kPressOnEnter) {
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) button->click();
        return true;
    }
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &tab);
    return true;
}

void EnterAsTab::setPressOnEnter(QWidget* control) {
    control->setProperty("tag", kPressOnEnter);
}
