#pragma once

#include <QDialog>

#include "common/appcontext.h"
#include "db/query.h"
#include "db/transaction.h"
#include "followup/paymentdefaults.h"

class CurrencyEdit;
class DateEdit;
class QComboBox;
class QPlainTextEdit;

// "Dados Financeiros da Consulta": date, amount, form and remark of the payment of
// one consultation, proposed from what is stored or from the patient's price and
// health plan.
class TfrmFinanceiro : public QDialog {
    Q_OBJECT
public:
    // Locks the row (another station editing it: the server's conflict error; gone:
    // db::RowDeleted) and reads the stored payment.
    TfrmFinanceiro(AppContext& context, const QString& consultationCode,
                   const PaymentDefaults& defaults, QWidget* parent = nullptr);

    void btnConfirmaConsultaClick();

private:
    void buildWindow();
    void FormCreate(const PaymentDefaults& defaults);
    void presetForm(const QString& text);

    AppContext& context_;
    qint64 consultation_;
    db::Transaction transaction_;
    db::Query qry_;
    DateEdit* txtData_ = nullptr;
    CurrencyEdit* txtValor_ = nullptr;
    QComboBox* txtForma_ = nullptr;
    QPlainTextEdit* txtObs_ = nullptr;
};

// The forms of payment offered, in order.
const QStringList& formasDePagamento();
