/*
 * A line edit for mobile numbers that reformats each user edit through formatMobile. It stores
 * kBlankPhone in place of an empty text and loads a text without any digit as empty.
 */
#include "mobileedit.h"

#include "patients/profilerules.h"

MobileEdit::MobileEdit(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(15);
    setPlaceholderText(QStringLiteral("(99) 99999-9999"));
    connect(this, &QLineEdit::textEdited, this, &MobileEdit::reformat);
}

QString MobileEdit::storedText() const {
    return text().isEmpty() ? patients::kBlankPhone : text();
}

void MobileEdit::setStoredText(const QString& text) {
    bool hasDigit = false;
    for (const QChar c : text) hasDigit = hasDigit || c.isDigit();
    setText(hasDigit ? text : QString());
}

// Only what the user typed is reformatted; a stored number is shown as it is.
void MobileEdit::reformat(const QString& typed) {
    const QString formatted = patients::formatMobile(typed);
    // Returning when nothing changed leaves the cursor where the user put it. Otherwise it moves
    // to the end.
    if (formatted == typed) return;
    setText(formatted);
    setCursorPosition(int(formatted.size()));
}
