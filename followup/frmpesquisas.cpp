/*
 * Offers two printed searches over a date period: upcoming appointments, and payments filtered by
 * form of payment. Each button validates its period with searches::checkPeriod, then runs its read
 * through the search helper on a read-only transaction shared by both queries. A report preview
 * opens only when rows came back. The transaction is committed after each search, before the
 * preview opens, so it is not kept open while the report is viewed. Escape with no modifier acts
 * as the exit button, which rejects the dialog.
 */
#include "frmpesquisas.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/dialogs.h"
#include "common/edits.h"
#include "common/enterastab.h"
#include "common/guard.h"
#include "common/helpkey.h"
#include "common/inputwidgets.h"
#include "common/messages.h"
#include "followup/searches.h"
#include "report/reportservice.h"

namespace {

DateEdit* dateEdit(const QString& name) {
    auto* edit = new DateEdit;
    edit->setObjectName(name);
    edit->setFixedWidth(96);
    return edit;
}

QLabel* caption(const QString& text) {
    auto* label = new QLabel(text);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// Two dates side by side, each under its caption, in rows 0 and 1 of `grid`.
void addPeriod(QGridLayout* grid, DateEdit* initial, DateEdit* final) {
    grid->addWidget(new QLabel(QStringLiteral("DATA INICIAL:")), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("DATA FINAL:")), 0, 1);
    grid->addWidget(initial, 1, 0);
    grid->addWidget(final, 1, 1);
}

// Reads a search's rows and, when there are any, the practice's frame, in one run
// of the transaction that ends before the preview opens; nothing found says so. A
// database error rolls it back and goes on to the standard error box, leaving the
// entries as they were.
template <typename Read>
auto search(db::Transaction& transaction, Read read, report::PracticeSettings& practice) {
    try {
        auto rows = read();
        // When nothing is found, practice keeps the value the caller built, since no preview will
        // use it.
        if (!rows.empty()) practice = report::readPracticeSettings(transaction);
        transaction.commit();
        if (rows.empty()) messages().information(searches::nothingFound());
        // The return type follows read, so each button gets back its own row type.
        return rows;
    } catch (const db::Error&) {
        transaction.forceRollback();
        // The rethrow also keeps the caller from opening a preview.
        throw;
    }
}

}  // namespace

// Both queries share the one read-only transaction, which each search commits or rolls back.
TfrmPesquisas::TfrmPesquisas(AppContext& context, QWidget* parent)
    : QDialog(parent, kFixedDialogFlags),
      transaction_(*context.connection, db::Transaction::Access::ReadOnly),
      qryConsulta_(transaction_),
      qryFinanceiro_(transaction_) {
    buildWindow();
}

void TfrmPesquisas::buildWindow() {
    setObjectName(QStringLiteral("frmPesquisas"));
    installHelpKey(this, QStringLiteral("TfrmPesquisas"));
    setWindowTitle(QStringLiteral("Pesquisas de Consultas / Financeiro"));

    auto* GroupBox1 = new QGroupBox(QStringLiteral(" Próximas Consultas   "));
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    txtConsultaI_ = dateEdit(QStringLiteral("txtConsultaI"));
    txtConsultaF_ = dateEdit(QStringLiteral("txtConsultaF"));
    btnImprimeConsulta_ =
        dialogButton(QStringLiteral("btnImprimeConsulta"), QStringLiteral("Imprimir Pesquisa"));
    auto* consultas = new QGridLayout(GroupBox1);
    addPeriod(consultas, txtConsultaI_, txtConsultaF_);
    consultas->addWidget(btnImprimeConsulta_, 1, 3);
    // Column 2 takes the spare width, pushing the print button in column 3 to the right edge.
    consultas->setColumnStretch(2, 1);

    auto* GroupBox2 = new QGroupBox(QStringLiteral(" Financeiro   "));
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    txtFinanceiroI_ = dateEdit(QStringLiteral("txtFinanceiroI"));
    txtFinanceiroF_ = dateEdit(QStringLiteral("txtFinanceiroF"));
    txtForma_ = new PickList;
    txtForma_->setObjectName(QStringLiteral("txtForma"));
    txtForma_->setItems(searches::paymentFilters());
    txtForma_->setCurrentIndex(0);
    btnImprimeFinanceiro_ =
        dialogButton(QStringLiteral("btnImprimeFinanceiro"), QStringLiteral("Imprimir Pesquisa"));
    auto* financeiro = new QGridLayout(GroupBox2);
    addPeriod(financeiro, txtFinanceiroI_, txtFinanceiroF_);
    financeiro->addWidget(caption(QStringLiteral("FORMA PAGTO:")), 2, 0);
    financeiro->addWidget(txtForma_, 2, 1);
    financeiro->addWidget(btnImprimeFinanceiro_, 2, 3);
    // Same stretch as the first box, so both print buttons line up at the right.
    financeiro->setColumnStretch(2, 1);

    btnSair_ = dialogButton(QStringLiteral("btnSair"), QStringLiteral("Voltar ao Menu Principal"));
    btnSair_->setMinimumHeight(32);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addWidget(GroupBox2);
    layout->addStretch();
    layout->addWidget(btnSair_);

    connect(btnImprimeConsulta_, &QPushButton::clicked, this,
            guardedSlot([this] { btnImprimeConsultaClick(); }));
    connect(btnImprimeFinanceiro_, &QPushButton::clicked, this,
            guardedSlot([this] { btnImprimeFinanceiroClick(); }));
    connect(btnSair_, &QPushButton::clicked, this, [this] { btnSairClick(); });
    setFixedSize(411, 297);
    EnterAsTab::install(this);
}

void TfrmPesquisas::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // click() takes the same path as the button, so Escape and "Voltar ao Menu Principal" both
        // end in reject.
        btnSair_->click();
        return;
    }
    // Other keys, and Escape with a modifier, keep QDialog's own handling.
    QDialog::keyPressEvent(event);
}

bool TfrmPesquisas::readPeriod(DateEdit* initial, DateEdit* final, QDate& from, QDate& to) {
    // The raw texts are checked; checkPeriod supplies both the message and which field gets the
    // focus.
    const searches::PeriodCheck check = searches::checkPeriod(initial->text(), final->text());
    if (!check.ok()) {
        messages().information(check.message);
        (check.focus == searches::PeriodCheck::Final ? final : initial)->setFocus();
        return false;
    }
    // from and to are written only when the period is valid.
    from = check.initial;
    to = check.final;
    return true;
}

void TfrmPesquisas::btnImprimeConsultaClick() {
    QDate from, to;
    if (!readPeriod(txtConsultaI_, txtConsultaF_, from, to)) return;
    report::PracticeSettings practice;
    // An empty result means search has already told the user, so no preview opens.
    const auto rows = search(
        transaction_, [&] { return searches::readAppointments(qryConsulta_, from, to); }, practice);
    if (!rows.empty())
        reports().preview(searches::appointmentsDocument(rows, practice),
                          QStringLiteral("Pesquisa de Consultas"), this);
}

void TfrmPesquisas::btnImprimeFinanceiroClick() {
    QDate from, to;
    if (!readPeriod(txtFinanceiroI_, txtFinanceiroF_, from, to)) return;
    // The filter text as shown in the list goes to readPayments unchanged.
    const QString form = txtForma_->currentText();
    report::PracticeSettings practice;
    const auto rows = search(
        transaction_, [&] { return searches::readPayments(qryFinanceiro_, from, to, form); },
        practice);
    if (!rows.empty())
        reports().preview(searches::paymentsDocument(rows, practice),
                          QStringLiteral("Pesquisa Financeira"), this);
}

void TfrmPesquisas::btnSairClick() {
    reject();
}
