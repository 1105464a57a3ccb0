#pragma once

#include <QColor>

class QComboBox;

// A drop-down list follows the browse/editing convention of the edits: read-only
// it ignores the mouse, the wheel and typing (Tab and Enter still move on) and
// takes the light beige of read-only edits; editable it has the normal colours.
// The state is the combo's "readOnly" property.
void setComboReadOnly(QComboBox* combo, bool readOnly);
bool isComboReadOnly(const QComboBox* combo);

// Red 247, green 239, blue 230 (the value 15134711).
QColor readOnlyBackground();
