#pragma once

class QWidget;

// The numeric key filter of the data-entry edits: only the digits 0 to 9, the
// comma and Backspace reach the edit; a full stop (typed or from the numeric
// keypad) puts the decimal comma; every other character key is discarded. Keys
// that type nothing (arrows, Delete, Tab, Enter) pass as usual. Entering the edit
// selects its text, so that what is typed replaces the value.
void SoNumero(QWidget* edit);
