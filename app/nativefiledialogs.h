/*
 * Implements the file-dialog service with Qt's `QFileDialog`, so callers going through the service
 * get interactive open, save and folder pickers.
 */
#pragma once

#include "common/filedialogs.h"

// The real file dialogs.
class NativeFileDialogs final : public FileDialogService {
public:
    QString openFileName(QWidget* parent, const QString& caption, const QString& filter) override;
    QString saveFileName(QWidget* parent, const QString& caption, const QString& filter,
                         const QString& proposedName) override;
    QString existingDirectory(QWidget* parent, const QString& caption) override;
};
