#pragma once

#include <QDialog>

class QPushButton;

// The about window: the program's artwork, its build number and "&Retornar".
// No border; Escape presses "&Retornar".
class TfrmSobre : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSobre(QWidget* parent = nullptr);

    void btnFecharClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPushButton* btnFechar_ = nullptr;
};
