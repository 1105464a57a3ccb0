/*
 * Keeps the current file-dialog service behind a pointer that starts at a fallback answering every
 * dialog with an empty name, which callers read as a cancel; setFileDialogService() only swaps the
 * pointer.
 */
#include "filedialogs.h"

#include <QDebug>

namespace {

// Used before the program or a test installs a service: every dialog is cancelled.
class CancelledFileDialogs final : public FileDialogService {
public:
    QString openFileName(QWidget*, const QString& caption, const QString&) override {
        qWarning().noquote() << "file dialog (cancelled):" << caption;
        return {};
    }
    QString saveFileName(QWidget*, const QString& caption, const QString&,
                         const QString&) override {
        qWarning().noquote() << "file dialog (cancelled):" << caption;
        return {};
    }
    QString existingDirectory(QWidget*, const QString& caption) override {
        qWarning().noquote() << "folder dialog (cancelled):" << caption;
        return {};
    }
};

CancelledFileDialogs fallback;
// Starts at a static object, and setFileDialogService() never stores null, so fileDialogs() always
// has an object to return.
FileDialogService* current = &fallback;

}  // namespace

FileDialogService& fileDialogs() {
    return *current;
}

void setFileDialogService(FileDialogService* service) {
    current = service ? service : &fallback;
}
