#include "windowplacement.h"

#include <QSettings>
#include <QWidget>

namespace {

QSettings store() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Calyndra"),
                     QStringLiteral("Calyndra20"));
}

QString key(const QString& name, const char* value) {
    return QStringLiteral("Placement/") + name + QLatin1Char('/') + QLatin1String(value);
}

}  // namespace

void restoreWindowPlacement(QWidget* window, const QString& name) {
    QSettings s = store();
    const QPoint pos = s.value(key(name, "pos")).toPoint();
    const QSize size = s.value(key(name, "size")).toSize();
    if (!s.contains(key(name, "pos"))) return;
    if (size.isValid()) window->resize(size);
    window->move(pos);
    if (s.value(key(name, "maximized")).toBool()) window->setWindowState(Qt::WindowMaximized);
}

void saveWindowPlacement(const QWidget* window, const QString& name) {
    QSettings s = store();
    const bool maximized = window->isMaximized();
    s.setValue(key(name, "maximized"), maximized);
    if (maximized) return;  // the place it returns to stays as it was
    s.setValue(key(name, "pos"), window->pos());
    s.setValue(key(name, "size"), window->size());
}
