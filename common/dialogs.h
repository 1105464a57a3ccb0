#pragma once

#include <functional>

class QDialog;

// Shows a window modally and returns its result. Tests replace the way windows
// are shown so that they can work a modal window and close it.
int execModal(QDialog& dialog);

using ModalHook = std::function<int(QDialog&)>;
// Installs a hook run instead of QDialog::exec(); an empty hook restores exec().
void setModalHook(ModalHook hook);
