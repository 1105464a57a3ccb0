#pragma once

#include <QColor>

class QWidget;

// The browse/editing state of an input control. In browse the control is read-only
// on the light cream background: line edits, spin boxes and memos keep their text
// (the cursor may still move and select), pick lists, check boxes and radio
// buttons ignore clicks, the wheel, Space, arrows and letters. Tab and Enter still
// move on. Editable, the control has the standard colours again.
//
// A container that is none of these kinds (a radio group's frame) passes the state
// to the check boxes and radio buttons inside it.
void setControlReadOnly(QWidget* control, bool readOnly);
bool isControlReadOnly(const QWidget* control);

// Red 247, green 239, blue 230 (the value 15134711).
QColor readOnlyBackground();
