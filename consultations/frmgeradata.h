#pragma once

#include <QDateTime>
#include <QDialog>

class DateEdit;

// "Data da Consulta": asks the date of a new consultation, proposing the server's
// date, and makes the user confirm a date in the past or in the future.
class TfrmGeraData : public QDialog {
    Q_OBJECT
public:
    explicit TfrmGeraData(const QDateTime& serverDate, QWidget* parent = nullptr);

    // The date accepted by "Confirmar" (valid only after an accepted dialog).
    QDate date() const { return date_; }

    void btnConfirmarClick();

private:
    QDate today_;
    QDate date_;
    DateEdit* txtData_ = nullptr;
};
