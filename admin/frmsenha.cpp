/*
 * Builds the backup password dialog: one masked field, or two when a confirmation is wanted, above
 * a Confirmar/Cancelar row. Confirmar runs btnConfirmarClick, which refuses an empty password and,
 * when the second field exists, a mismatch. Either refusal leaves the dialog open with focus on
 * the field to fix. Only an accepted check closes it, after which senha() returns the typed text.
 */
#include "frmsenha.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "common/dialogs.h"
#include "common/helpkey.h"
#include "common/messages.h"

namespace {

QLineEdit* passwordEdit(const char* name) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QLatin1String(name));
    edit->setEchoMode(QLineEdit::Password);
    // Both fields accept at most 128 characters.
    edit->setMaxLength(128);
    return edit;
}

}  // namespace

TfrmSenha::TfrmSenha(bool withConfirmation, QWidget* parent) : QDialog(parent, kFixedDialogFlags) {
    setObjectName(QStringLiteral("frmSenha"));
    installHelpKey(this, QStringLiteral("TfrmSenha"));
    setWindowTitle(QStringLiteral("Senha da Cópia de Segurança"));
    auto* form = new QFormLayout;
    txtSenha_ = passwordEdit("txtSenha");
    form->addRow(QStringLiteral("Senha:"), txtSenha_);
    if (withConfirmation) {
        txtConfirmacao_ = passwordEdit("txtConfirmacao");
        form->addRow(QStringLiteral("Confirme a senha:"), txtConfirmacao_);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(confirmCancelRow(this, QStringLiteral("btnConfirmar"),
                                       QStringLiteral("btnCancelar"),
                                       [this] { btnConfirmarClick(); }));
    // Height comes from the layout and width is at least 340. The dialog is then fixed at that
    // size.
    setFixedSize(sizeHint().expandedTo(QSize(340, 0)));
}

QString TfrmSenha::senha() const {
    return txtSenha_->text();
}

void TfrmSenha::btnConfirmarClick() {
    if (txtSenha_->text().isEmpty()) {
        messages().information(QStringLiteral("Impossível Continuar. A senha não foi informada."));
        txtSenha_->setFocus();
        return;
    }
    // txtConfirmacao_ stays null when no confirmation was asked for, so this test is skipped.
    if (txtConfirmacao_ && txtConfirmacao_->text() != txtSenha_->text()) {
        messages().information(QStringLiteral("Impossível Continuar. As senhas não conferem."));
        txtConfirmacao_->setFocus();
        return;
    }
    accept();
}
