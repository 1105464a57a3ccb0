#pragma once

#include <QDialog>

class QLineEdit;

// Asks for the password of the backup archives: once, with a confirmation, to
// protect new copies; or once to open a protected copy.
class TfrmSenha : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSenha(bool withConfirmation, QWidget* parent = nullptr);
    QString senha() const;

private:
    void btnConfirmarClick();

    QLineEdit* txtSenha_ = nullptr;
    QLineEdit* txtConfirmacao_ = nullptr;
};
