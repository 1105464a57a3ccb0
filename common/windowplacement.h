#pragma once

#include <QRect>
#include <QString>

class QWidget;

// Position, size and window state of a window, kept between runs in the program's
// settings store under the window's name.
namespace placement {

// Restores what was saved under `name` now and saves it again whenever the window
// is closed or hidden. A window never saved keeps its own size and position.
void keepWindowPlacement(QWidget* window, const QString& name);

void saveWindowPlacement(const QWidget* window, const QString& name);
// False when nothing was saved under `name`.
bool restoreWindowPlacement(QWidget* window, const QString& name);

// `rect` moved (and shrunk when it is larger) so that it lies within `available`;
// `titleBar` is the height above the rect that must stay on the screen too.
QRect fitOnScreen(const QRect& rect, const QRect& available, int titleBar = 0);

}  // namespace placement
