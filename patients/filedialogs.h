#pragma once

#include <QString>

class QWidget;

// Every file the user picks goes through this service, so that tests can answer
// the dialog. The program uses the real file dialog (filedialogs_qt.cpp); tests
// install a scripted service. Meant to join the message service in common/.
class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    // The file chosen to open, or an empty text when the user cancelled. `filter` is
    // written as the file dialog expects: "JPEG Bitmap (JPG;JPEG) (*.jpg *.jpeg)".
    virtual QString openFileName(QWidget* parent, const QString& caption,
                                 const QString& filter) = 0;
};

FileDialogService& fileDialogs();
// Installs `service` (not owned); nullptr restores the real file dialog.
void setFileDialogService(FileDialogService* service);

// The real file dialog (filedialogs_qt.cpp, which belongs in app/).
FileDialogService& nativeFileDialogs();
