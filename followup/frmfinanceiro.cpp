/*
 * Edits the payment fields of one consultation row while the dialog's own transaction holds a lock
 * on it. The constructor builds the widgets, then FormCreate selects the row WITH LOCK through
 * db::lockRow and fills the edits. Where the row has no value, it proposes the server date, the
 * patient's price and the health plan instead. Confirming reuses the same query and transaction to
 * update the row and commit. A deleted row or any other database error rolls back and rejects the
 * dialog.
 */
#include "frmfinanceiro.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/dialogs.h"
#include "common/edits.h"
#include "common/enterastab.h"
#include "common/helpkey.h"
#include "common/inputwidgets.h"
#include "common/messages.h"
#include "db/editlock.h"
#include "db/error.h"
#include "followup/dialogparts.h"
#include "followup/searches.h"

const QStringList& formasDePagamento() {
    return searches::paymentForms();
}

// The class declares transaction_ before qry_, so the query is built on a transaction that already
// exists; consultation_ is 0 when the code text holds no number.
TfrmFinanceiro::TfrmFinanceiro(AppContext& context, const QString& consultationCode,
                               const PaymentDefaults& defaults, QWidget* parent)
    : QDialog(parent, kFixedDialogFlags),
      context_(context),
      consultation_(codeFromText(consultationCode)),
      transaction_(*context.connection),
      qry_(transaction_) {
    buildWindow();
    // FormCreate runs after buildWindow because it writes into the edits; a lock conflict or a
    // deleted row raises from the constructor, so no dialog is created.
    FormCreate(defaults);
    ignoreEscape(this);
}

void TfrmFinanceiro::buildWindow() {
    setObjectName(QStringLiteral("frmFinanceiro"));
    installHelpKey(this, QStringLiteral("TfrmFinanceiro"));
    setWindowTitle(QStringLiteral("Dados Financeiros da Consulta"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    txtData_ = new DateEdit;
    txtData_->setObjectName(QStringLiteral("txtData"));
    txtValor_ = new CurrencyEdit;
    txtValor_->setObjectName(QStringLiteral("txtValor"));
    txtForma_ = new QComboBox;
    txtForma_->setObjectName(QStringLiteral("txtForma"));
    txtForma_->setMinimumWidth(160);
    txtObs_ = new UpperCaseMemo;
    txtObs_->setObjectName(QStringLiteral("txtObs"));
    txtObs_->setFixedHeight(70);
    form->addRow(QStringLiteral("DATA DO PAGAMENTO:"), txtData_);
    form->addRow(QStringLiteral("VALOR PAGO:"), txtValor_);
    form->addRow(QStringLiteral("FORMA DE PAGAMENTO:"), txtForma_);
    layout->addLayout(form);
    layout->addWidget(txtObs_);
    layout->addLayout(confirmCancelRow(this, QStringLiteral("btnConfirmaConsulta"),
                                       QStringLiteral("btnCancelaConsulta"),
                                       [this] { btnConfirmaConsultaClick(); }));
    layout->setSizeConstraint(QLayout::SetFixedSize);
    EnterAsTab::install(this);
}

// The field shows the proposed text as it is, even when it is none of the four
// forms; choosing from the list replaces it.
void TfrmFinanceiro::presetForm(const QString& text) {
    txtForma_->clear();
    // An unknown stored text is added first so setCurrentText has an item to select; a text
    // already in the list is selected there without a duplicate.
    if (!formasDePagamento().contains(text)) txtForma_->addItem(text);
    txtForma_->addItems(formasDePagamento());
    txtForma_->setCurrentText(text);
}

void TfrmFinanceiro::FormCreate(const PaymentDefaults& defaults) {
    qry_.setSql(
        QStringLiteral("SELECT CON_DAT_B, CON_VAL__, CON_FOR_P, CON_OBS_P FROM CONSULTAS WHERE "
                       "CON_COD__ = :CON_COD__ WITH LOCK"));
    qry_.param(QStringLiteral("CON_COD__")).setInteger(consultation_);
    db::lockRow(qry_);
    const QDate date = qry_.field(QStringLiteral("CON_DAT_B")).asDate();
    const double amount = qry_.field(QStringLiteral("CON_VAL__")).asDouble();
    const QString form = qry_.field(QStringLiteral("CON_FOR_P")).asText();
    const QString remark = qry_.field(QStringLiteral("CON_OBS_P")).asText();
    // Closing the query does not end the transaction, so the row lock lasts until confirming
    // commits or rolls it back.
    qry_.close();
    txtData_->setDate(date.isValid() ? date : context_.serverDate.date());
    // A stored amount of 0 or less counts as unset; for example 0.00 with a price of 150 proposes
    // 150.
    txtValor_->setValue(amount > 0 ? amount : defaults.price);
    // A blank or whitespace-only stored form proposes the patient's health plan instead.
    presetForm(form.trimmed().isEmpty() ? defaults.healthPlan : form);
    txtObs_->setPlainText(remark);
}

void TfrmFinanceiro::btnConfirmaConsultaClick() {
    // requireDate has already shown the message and refocused the edit when the date is invalid,
    // so the click just ends.
    const QDate date = requireDate(txtData_);
    if (!date.isValid()) return;
    try {
        transaction_.ensureStarted();
        qry_.setSql(QStringList{QStringLiteral("UPDATE CONSULTAS SET CON_DAT_B = :DATA, CON_VAL__ "
                                               "= :VALOR, CON_FOR_P = :FORMA, CON_OBS_P = :OBS"),
                                QStringLiteral("WHERE CON_COD__ = :CON_COD__")});
        qry_.param(QStringLiteral("DATA")).setDate(date);
        qry_.param(QStringLiteral("VALOR")).setDouble(txtValor_->value());
        qry_.param(QStringLiteral("FORMA")).setText(txtForma_->currentText());
        qry_.param(QStringLiteral("OBS")).setTextBlob(txtObs_->toPlainText());
        qry_.param(QStringLiteral("CON_COD__")).setInteger(consultation_);
        // The update runs in the same transaction that took the lock, and the commit on the next
        // line also ends that lock.
        db::changeOneRow(qry_);
        transaction_.commit();
        accept();
    } catch (const db::RowDeleted& e) {
        messages().information(e.message());
        // Rolling back releases the lock before reject tells the caller that no payment was saved.
        transaction_.forceRollback();
        reject();
    } catch (const db::Error&) {
        messages().information(QStringLiteral(
            "Ocorreu um erro durante o processo. O Pagamento da Consulta não foi Efetuado."));
        transaction_.forceRollback();
        reject();
    }
}
