#pragma once

#include <QString>

class QWidget;

// Keeps a window's position and state between runs in the settings store, under
// the window's name.
void restoreWindowPlacement(QWidget* window, const QString& name);
void saveWindowPlacement(const QWidget* window, const QString& name);
