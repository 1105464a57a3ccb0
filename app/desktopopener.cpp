#include "desktopopener.h"

#include <QDesktopServices>

// On X11 the whole address, anchor included, goes to xdg-open; the result is
// false when no launcher could be started.
bool DesktopOpener::open(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}
