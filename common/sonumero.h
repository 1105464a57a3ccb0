#pragma once

class QWidget;

// The numeric key filter of the data-entry edits: only the digits 0 to 9, the
// comma and Backspace reach the edit; every other character key is discarded.
// Keys that type nothing (arrows, Delete, Tab, Enter) pass as usual.
void SoNumero(QWidget* edit);
