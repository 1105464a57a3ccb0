/*
 * Forwards each request to Qt's static `QFileDialog` functions, which return an empty string when
 * the user cancels. Open starts in the default folder, while save starts from the proposed name.
 */
#include "nativefiledialogs.h"

#include <QFileDialog>

QString NativeFileDialogs::openFileName(QWidget* parent, const QString& caption,
                                        const QString& filter) {
    return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
}

QString NativeFileDialogs::saveFileName(QWidget* parent, const QString& caption,
                                        const QString& filter, const QString& proposedName) {
    return QFileDialog::getSaveFileName(parent, caption, proposedName, filter);
}

QString NativeFileDialogs::existingDirectory(QWidget* parent, const QString& caption) {
    return QFileDialog::getExistingDirectory(parent, caption);
}
