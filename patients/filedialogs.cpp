/*
 * Holds the file-dialog service that is installed. While none is installed, calls go to the native
 * dialog.
 */
#include "filedialogs.h"

namespace {
FileDialogService* current = nullptr;
}

FileDialogService& fileDialogs() {
    return current ? *current : nativeFileDialogs();
}

void setFileDialogService(FileDialogService* service) {
    current = service;
}
