#pragma once

#include <QString>
#include <functional>

class QWidget;

// F1 in `window` opens its page of the manual. `window` names the window (its
// class name); `page`, when given, names the page or tab it shows at that moment.
void installHelpKey(QWidget* window, const QString& windowName, std::function<QString()> page = {});
