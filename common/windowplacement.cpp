#include "windowplacement.h"

#include <QSettings>
#include <QWidget>

namespace {

QSettings store() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Calyndra"),
                     QStringLiteral("Calyndra20"));
}

QString key(const QString& name) {
    return QStringLiteral("Placement/") + name;
}

}  // namespace

void restoreWindowPlacement(QWidget* window, const QString& name) {
    const QByteArray geometry = store().value(key(name)).toByteArray();
    if (!geometry.isEmpty()) window->restoreGeometry(geometry);
}

void saveWindowPlacement(const QWidget* window, const QString& name) {
    QSettings s = store();
    s.setValue(key(name), window->saveGeometry());
}
