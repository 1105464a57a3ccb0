#pragma once

#include <QString>

class QWidget;

// Every file the user picks goes through this service, so that tests can answer
// the dialog. The program installs the real file dialog at start
// (app/nativefiledialogs.cpp); tests install a scripted service.
class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    // The file chosen to open, or an empty text when the user cancelled. `filter` is
    // written as the file dialog expects: "JPEG Bitmap (JPG;JPEG) (*.jpg *.jpeg)".
    virtual QString openFileName(QWidget* parent, const QString& caption,
                                 const QString& filter) = 0;
    // The file chosen to write, or an empty text when the user cancelled; the dialog
    // proposes `proposedName`.
    virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& filter,
                                 const QString& proposedName) = 0;
    // An existing folder chosen in the system's folder dialog, or an empty text
    // when the user cancelled.
    virtual QString existingDirectory(QWidget* parent, const QString& caption) = 0;
};

FileDialogService& fileDialogs();
// Installs `service` (not owned); nullptr restores the service that answers
// every dialog as cancelled.
void setFileDialogService(FileDialogService* service);
