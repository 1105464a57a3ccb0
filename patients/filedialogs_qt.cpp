/*
 * The native FileDialogService is a single function-local static that opens QFileDialog with no
 * starting directory. It returns an empty text when cancelled.
 */
#include <QFileDialog>

#include "filedialogs.h"

namespace {

class NativeFileDialogs final : public FileDialogService {
public:
    QString openFileName(QWidget* parent, const QString& caption, const QString& filter) override {
        return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
    }
};

}  // namespace

FileDialogService& nativeFileDialogs() {
    static NativeFileDialogs service;
    return service;
}
