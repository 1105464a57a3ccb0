#pragma once

#include <QDialog>

#include "common/appcontext.h"
#include "followup/paymentdefaults.h"

class QPushButton;

// "Finalizar Consulta": after a consultation, or from the main window, schedules
// the next appointment and records the payment, in either order, as often as the
// user likes.
class TfrmConfirmaConsulta : public QDialog {
    Q_OBJECT
public:
    TfrmConfirmaConsulta(AppContext& context, const QString& consultationCode,
                         const QString& patientCode, bool paymentEnabled,
                         const PaymentDefaults& defaults = {}, QWidget* parent = nullptr);

    void btnPacienteClick();
    void JvXPButton1Click();

private:
    AppContext& context_;
    QString consultation_;
    QString patient_;
    PaymentDefaults defaults_;
};
