/*
 * Builds the fixed-size "Finalizar Consulta" dialog: a title with a drop shadow and three buttons.
 * Scheduling opens TfrmProximaConsulta for the patient code. The payment button opens
 * TfrmFinanceiro for the consultation code, with the payment defaults kept from construction. Both
 * child dialogs run modally and return here, so the user can repeat either one, and only
 * "Retornar" accepts the dialog.
 */
#include "frmconfirmaconsulta.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/dialogs.h"
#include "common/enterastab.h"
#include "common/guard.h"
#include "common/helpkey.h"
#include "common/messages.h"
#include "followup/dialogparts.h"
#include "followup/frmfinanceiro.h"
#include "followup/frmproximaconsulta.h"

TfrmConfirmaConsulta::TfrmConfirmaConsulta(AppContext& context, const QString& consultationCode,
                                           const QString& patientCode, bool paymentEnabled,
                                           const PaymentDefaults& defaults, QWidget* parent)
    : QDialog(parent, kFixedDialogFlags),
      context_(context),
      consultation_(consultationCode),
      patient_(patientCode),
      defaults_(defaults) {
    setObjectName(QStringLiteral("frmConfirmaConsulta"));
    installHelpKey(this, QStringLiteral("TfrmConfirmaConsulta"));
    setWindowTitle(QStringLiteral("Finalizar Consulta"));
    setFixedSize(500, 152);
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("O que você deseja fazer ???"));
    title->setObjectName(QStringLiteral("RxLabel1"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(
        QStringLiteral("font-size: 20px; font-weight: bold; color: rgb(31, 59, 87);"));
    auto* shadow = new QGraphicsDropShadowEffect(title);
    shadow->setOffset(2, 2);
    shadow->setBlurRadius(2);
    shadow->setColor(QColor(160, 160, 160));
    title->setGraphicsEffect(shadow);
    layout->addWidget(title);
    auto* agendar =
        dialogButton(QStringLiteral("btnPaciente"), QStringLiteral("Agendar Nova Consulta"));
    auto* financeiro =
        dialogButton(QStringLiteral("JvXPButton1"), QStringLiteral("Incluir Financeiro"));
    auto* retornar = dialogButton(QStringLiteral("JvXPButton2"), QStringLiteral("Retornar"));
    // The caller decides whether payment is offered; JvXPButton1Click still checks the code itself
    // because it is public and can be called without the button.
    financeiro->setEnabled(paymentEnabled);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {agendar, financeiro, retornar}) {
        b->setMinimumHeight(36);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(agendar, &QPushButton::clicked, this, guardedSlot([this] { btnPacienteClick(); }));
    connect(financeiro, &QPushButton::clicked, this, guardedSlot([this] { JvXPButton1Click(); }));
    // Closing through the window frame rejects, so acceptance is reported only through this
    // button.
    connect(retornar, &QPushButton::clicked, this, &QDialog::accept);
    EnterAsTab::install(this);
}

void TfrmConfirmaConsulta::btnPacienteClick() {
    // Built on the stack, the child dialog is destroyed as soon as execModal returns, leaving this
    // dialog ready for another choice.
    TfrmProximaConsulta dialog(context_, patient_, this);
    execModal(dialog);
}

void TfrmConfirmaConsulta::JvXPButton1Click() {
    // The code text is parsed as a whole number; an empty, non-numeric or non-positive code, such
    // as "" giving 0, stops here before the financial dialog would try to lock a row.
    if (codeFromText(consultation_) <= 0) {
        messages().information(
            QStringLiteral("Impossível Continuar. Não existe uma Consulta para esse Paciente."));
        return;
    }
    TfrmFinanceiro dialog(context_, consultation_, defaults_, this);
    execModal(dialog);
}
