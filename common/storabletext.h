#pragma once

#include <QString>
#include <utility>
#include <vector>

class QWidget;

// Typed text that the database cannot hold is refused in the window, naming the
// field, before anything is written.

// The text a control holds: a line edit's, a memo's, a pick list's current text.
QString controlText(const QWidget* control);

// Brings forward every tab page `control` sits in and gives it the focus.
void revealAndFocus(QWidget* control);

// The first control, in order, whose text holds a character Windows-1252 cannot
// hold: says so through the message service ("O campo <label> contém o caractere
// <c>, que não pode ser gravado."), shows and focuses it, and returns true.
bool refuseUnstorableText(const std::vector<std::pair<QString, QWidget*>>& labelledControls);
