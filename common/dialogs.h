#pragma once

#include <QString>
#include <Qt>
#include <functional>

class QDialog;
class QPushButton;

// Small dialogs: fixed size, centred, without title-bar buttons.
inline constexpr Qt::WindowFlags kFixedDialogFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint;

// A push button of a small dialog: Enter presses it, while on the other controls
// Enter passes the focus on (see EnterAsTab).
QPushButton* dialogButton(const QString& name, const QString& caption);

class QBoxLayout;
// The "Confirmar" / "Cancelar" row of a small dialog, right-aligned: "Confirmar"
// runs `confirm`, "Cancelar" closes the dialog without a result.
QBoxLayout* confirmCancelRow(QDialog* dialog, const QString& confirmName, const QString& cancelName,
                             std::function<void()> confirm);

// Escape does nothing special in `dialog`: it neither closes it nor cancels.
void ignoreEscape(QDialog* dialog);

// Shows a window modally and returns its result. Tests replace the way windows
// are shown so that they can work a modal window and close it.
int execModal(QDialog& dialog);

using ModalHook = std::function<int(QDialog&)>;
// Installs a hook run instead of QDialog::exec(); an empty hook restores exec().
void setModalHook(ModalHook hook);
