/*
 * Saves a window's geometry and maximized flag under "Posicoes/<name>" in the user's native
 * settings store. On restore, the rectangle is moved and shrunk onto the screen it lies on.
 * keepWindowPlacement restores first, then installs a filter owned by the window that saves on
 * every close or programmatic hide.
 */
#include "common/windowplacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QStyle>
#include <QWidget>

namespace placement {
namespace {

QString groupOf(const QString& name) {
    return QStringLiteral("Posicoes/") + name;
}

// Each call opens the store afresh; saveWindowPlacement syncs it so the values are written at
// once.
#define PLACEMENT_STORE(name)                                                                 \
    QSettings name(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Calyndra"), \
                   QStringLiteral("Calyndra20"))

// The height of the title bar over the window's client area; before the window is
// shown its frame is unknown, so the style's title-bar height stands in.
int titleBarOf(const QWidget* window) {
    if (window->isVisible()) return window->geometry().top() - window->frameGeometry().top();
    return window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
}

// When the centre lies on no screen the primary screen is used, and when there is no screen at all
// the rect itself is returned.
QRect availableFor(const QRect& rect) {
    const QScreen* screen = QGuiApplication::screenAt(rect.center());
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : rect;
}

class PlacementKeeper : public QObject {
public:
    PlacementKeeper(QWidget* window, const QString& name) : QObject(window), name_(name) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool closing = event->type() == QEvent::Close ||
                             (event->type() == QEvent::Hide && !event->spontaneous());
        if (closing) saveWindowPlacement(static_cast<QWidget*>(watched), name_);
        return false;
    }

private:
    QString name_;
};

}  // namespace

QRect fitOnScreen(const QRect& rect, const QRect& available, int titleBar) {
    // Lowering the top by the title-bar height keeps the frame's title bar on the screen. The size
    // is bounded first, then right and bottom are pulled in before left and top, so the top-left
    // wins. Example: with the room at (0, 30) sized 1920×1010, a 400×300 rect at x 1800 has its
    // right edge at 2199, which moves to 1919, so it ends at x 1520.
    const QRect room = available.adjusted(0, titleBar, 0, 0);
    QRect fitted(rect.topLeft(), rect.size().boundedTo(room.size()));
    if (fitted.right() > room.right()) fitted.moveRight(room.right());
    if (fitted.bottom() > room.bottom()) fitted.moveBottom(room.bottom());
    if (fitted.left() < room.left()) fitted.moveLeft(room.left());
    if (fitted.top() < room.top()) fitted.moveTop(room.top());
    return fitted;
}

void saveWindowPlacement(const QWidget* window, const QString& name) {
    PLACEMENT_STORE(settings);
    settings.beginGroup(groupOf(name));
    const bool maximized = window->isMaximized();
    settings.setValue(QStringLiteral("Geometria"),
                      maximized ? window->normalGeometry() : window->geometry());
    settings.setValue(QStringLiteral("Maximizada"), maximized);
    settings.endGroup();
    settings.sync();
}

bool restoreWindowPlacement(QWidget* window, const QString& name) {
    PLACEMENT_STORE(settings);
    settings.beginGroup(groupOf(name));
    const QRect saved = settings.value(QStringLiteral("Geometria")).toRect();
    const bool maximized = settings.value(QStringLiteral("Maximizada")).toBool();
    settings.endGroup();
    // When nothing was saved, the value reads as a null rect, which is invalid.
    if (!saved.isValid()) return false;
    window->setGeometry(fitOnScreen(saved, availableFor(saved), titleBarOf(window)));
    window->setWindowState(maximized ? (window->windowState() | Qt::WindowMaximized)
                                     : (window->windowState() & ~Qt::WindowMaximized));
    return true;
}

void keepWindowPlacement(QWidget* window, const QString& name) {
    restoreWindowPlacement(window, name);
    window->installEventFilter(new PlacementKeeper(window, name));
}

}  // namespace placement
