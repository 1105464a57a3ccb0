// The consultation half of the patient window: the day profile of the latest four
// consultations, the plan page, and the lifecycle of a consultation (new, alter,
// confirm, cancel, delete) with its editing state.
#include <QPushButton>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include "common/dialogs.h"
#include "common/guard.h"
#include "common/inputwidgets.h"
#include "common/messages.h"
#include "common/readonlycontrol.h"
#include "consultations/consultationlifecycle.h"
#include "consultations/dayprofilegrid.h"
#include "consultations/frmgeradata.h"
#include "db/error.h"
#include "followup/frmconfirmaconsulta.h"
#include "followup/frmhistorico.h"
#include "patients/frmpaciente.h"
#include "plans/planowner.h"
#include "plans/planpage.h"

void TfrmPaciente::buildConsultationArea() {
    grade_ = new DayProfileGrid;
    // The grid gets sex and colour through lambdas that read cboSexo and cboCor only when called,
    // so it sees the combos' values at that moment rather than at build time.
    grade_->setPatientSource([this] { return cboSexo()->currentText(); },
                             [this] { return cboCor()->currentText(); });
    auto* area = new QVBoxLayout(pnlConsultas_);
    area->setContentsMargins(0, 0, 0, 0);
    area->addWidget(grade_);

    // The plan page is handed the window's own transaction, so its reads and writes run in the
    // same transaction as the rest of the window.
    plano_ = new PlanPage(consultationPlanOwner(), Transacao_);
    auto* page = new QVBoxLayout(tabPlano_);
    page->setContentsMargins(4, 4, 4, 4);
    page->addWidget(plano_);
    // The practice's extra fields are read once, when the window is created.
    guarded([this] { grade_->ConfiguraCampoExtra(Transacao_); });
}

void TfrmPaciente::connectConsultationHandlers() {
    // SelecionarPaciente ends by emitting this signal, so every patient load also reloads the
    // consultation area. The empty date asks for the latest consultations with no date limit.
    connect(this, &TfrmPaciente::pacienteSelecionado, this,
            [this] { guarded([this] { SelecionarConsulta(QString()); }); });
    // Each command goes through guardedSlot, so a db::Error it throws ends in the standard error
    // box and the window keeps its state and open transaction.
    connect(btnNovaConsulta_, &QPushButton::clicked, this,
            guardedSlot([this] { btnNovaConsultaClick(); }));
    connect(btnAlterarConsulta_, &QPushButton::clicked, this,
            guardedSlot([this] { btnAlterarConsultaClick(); }));
    connect(btnConfirmaConsulta_, &QPushButton::clicked, this,
            guardedSlot([this] { btnConfirmaConsultaClick(); }));
    connect(btnCancelaConsulta_, &QPushButton::clicked, this,
            guardedSlot([this] { btnCancelaConsultaClick(); }));
    connect(btnExcluirConsulta_, &QPushButton::clicked, this,
            guardedSlot([this] { btnExcluirConsultaClick(); }));
    connect(btnMostraTudoE_, &QPushButton::clicked, this,
            guardedSlot([this] { btnMostraTudoEClick(); }));
    connect(plano_, &PlanPage::imprimePlanoClicked, this,
            guardedSlot([this] { btnImprimePlanoClick(); }));
    connect(plano_, &PlanPage::imprimeCardapioClicked, this,
            guardedSlot([this] { btnImprimeCardapioClick(); }));
}

// ---------------------------------------------------------------- loading

void TfrmPaciente::InserirConsulta(const QDate& date) {
    // ciclo_ serves whichever patient is loaded, so it is pointed at the current code before each
    // use. start receives the stored birth date so it can work out the age on the consultation
    // date.
    ciclo_.setPatient(codigoPaciente_);
    const qint64 code = ciclo_.start(date, txtNascimento_->storedText());
    showProgressNotes();
    // The date is formatted as "MM/dd/yyyy", the same format SelecionarConsulta parses. Passing
    // the new code puts it in column 1 even if a later consultation exists on the same date.
    SelecionarConsulta(date.toString(QStringLiteral("MM/dd/yyyy")), code);
}

void TfrmPaciente::SelecionarConsulta(const QString& date) {
    SelecionarConsulta(date, 0);
}

void TfrmPaciente::SelecionarConsulta(const QString& date, qint64 code) {
    // An empty or unparsable text gives an invalid QDate; per the declaration, that case shows all
    // consultations.
    const QDate limit = QDate::fromString(date.trimmed(), QStringLiteral("MM/dd/yyyy"));
    ciclo_.setPatient(codigoPaciente_);
    const std::vector<consultations::ShownConsultation> shown = ciclo_.select(limit, code);
    // All shown state is reset before filling, so an empty result leaves a blank grid,
    // consultaAtual_ at 0, no shown columns and an empty chart title.
    grade_->LimpaConsulta();
    plano_->setMenuType(QString());
    consultaAtual_ = 0;
    consultasMostradas_ = 0;
    tituloGrafico_.clear();
    if (shown.empty()) {
        // The chart title is refreshed even when nothing is shown, so the charts drop the previous
        // patient's title line.
        AtualizaTituloGrafico();
        return;
    }

    // The first entry is column 1: the latest consultation, or the requested one. It alone sets
    // the current consultation, the plan and the chart title.
    const consultations::ShownConsultation& current = shown.front();
    consultaAtual_ = current.code;
    dataConsultaAtual_ = current.date;
    plano_->load(consultaAtual_);
    plano_->setMenuType(current.text(QStringLiteral("CON_CAR__")));
    tituloGrafico_ = QStringLiteral("[Data: %1  -  Peso: %2 Kg  -  Altura: %3 cm]")
                         .arg(current.text(QStringLiteral("CON_DAT__")),
                              current.text(QStringLiteral("CON_PES__")),
                              current.text(QStringLiteral("CON_EST__")));
    // The pre-increment numbers the columns from 1. For example, three consultations fill columns
    // 1, 2 and 3 and leave consultasMostradas_ at 3. The lambda holds c by reference, so it is
    // valid only during the fillColumn call.
    for (const consultations::ShownConsultation& c : shown) {
        grade_->fillColumn(++consultasMostradas_, c.text(QStringLiteral("CON_DAT__")),
                           [&c](const QString& column) { return c.text(column); });
    }
    AtualizaTituloGrafico();
}

void TfrmPaciente::AtualizaConsulta(qint64 code) {
    // confirm pulls each column's value through the callback. The menu type comes from the plan
    // page; every other column comes from column 1 of the grid.
    ciclo_.confirm(
        code,
        [this](const QString& column) {
            if (column == QLatin1String("CON_CAR__")) return plano_->menuType();
            return grade_->columnOneText(column);
        },
        txtAndamento_->toPlainText());
}

// The progress notes become editable with a consultation, as now stored.
void TfrmPaciente::showProgressNotes() {
    txtAndamento_->setPlainText(ciclo_.notesRead());
    // The baseline is read back from the control after setPlainText, so a later comparison with
    // the control's text matches exactly when nothing was typed.
    andamentoLido_ = txtAndamento_->toPlainText();
}

// ---------------------------------------------------------------- state

void TfrmPaciente::MudaEstadoCamposConsulta(bool readOnly) {
    // Every consultation control follows readOnly; the exit, history and delete buttons work only
    // while browsing.
    grade_->setEditing(!readOnly);
    plano_->setEditing(!readOnly);
    setControlReadOnly(txtAndamento_, readOnly);
    btnMostraTudoE_->setEnabled(readOnly);
    btnSair_->setEnabled(readOnly);
    btnExcluirConsulta_->setEnabled(readOnly);
    btnAlterarConsulta_->setVisible(readOnly);
    btnNovaConsulta_->setVisible(readOnly);
    btnConfirmaConsulta_->setVisible(!readOnly);
    btnCancelaConsulta_->setVisible(!readOnly);
    // The profile buttons are disabled while a consultation is edited, so the profile and a
    // consultation are never in editing state at the same time.
    for (QPushButton* b : {btnEditar_, btnExcluir_, btnConfirmar_, btnCancelar_})
        b->setEnabled(readOnly);
    // The photo can change only while the profile itself is edited.
    btnAdicionaFoto_->setEnabled(readOnly && editandoPerfil());
    btnRemoveFoto_->setEnabled(readOnly && editandoPerfil());
}

// The first control of the page in view after a consultation is confirmed or
// cancelled.
void TfrmPaciente::focusAfterConsultation() {
    QWidget* page = pgcPaciente_->currentWidget();
    if (page == tabPerfilDoDia_) {
        txtInclusao_->setFocus();
    } else if (page == tabPlano_) {
        plano_->grdGrade()->setFocus();
    } else if (page == tabGrafico_) {
        btnImprimir()->setFocus();
    }
}

// ---------------------------------------------------------------- commands

void TfrmPaciente::btnNovaConsultaClick() {
    // The date dialog starts from the server's date, not the workstation's.
    TfrmGeraData dialog(context_.serverDate, this);
    if (execModal(dialog) != QDialog::Accepted) return;
    // The birth-date check runs before any lock or insert, so a refused date touches nothing.
    if (consultations::ConsultationLifecycle::beforeBirth(dialog.date(),
                                                          txtNascimento_->storedText())) {
        messages().information(
            QStringLiteral("A Data da Consulta é anterior à Data de Nascimento do Paciente."));
        return;
    }
    // On any db::Error the patient is reloaded before the error is rethrown to the caller's guard,
    // and the window stays in browse state.
    try {
        underLock([&] { InserirConsulta(dialog.date()); });
    } catch (const db::Error&) {
        // Nothing of the command stays: the window is as before it.
        SelecionarPaciente(codigoPaciente_);
        throw;
    }
    MudaEstadoCamposConsulta(false);
    pgcPaciente_->setCurrentWidget(tabPerfilDoDia_);
    // Column 1 now holds the new consultation, so its weight field takes the focus.
    grade_->value(QStringLiteral("txtPeso"), 1)->setFocus();
}

void TfrmPaciente::btnAlterarConsultaClick() {
    if (consultasMostradas_ == 0) {
        messages().information(QStringLiteral("Não Existe Consulta para o Paciente Selecionado."));
        return;
    }
    // One station at a time alters a consultation: the lock fails at once when
    // another one is altering it, and once held the column shows what was last
    // committed, so that confirming never writes over another station's values.
    // The column shown is the locked consultation, read afresh.
    underLock([this] {
        // The locked code is taken before SelecionarConsulta clears consultaAtual_ and sets it
        // again.
        const qint64 locked = consultaAtual_;
        const QDate date = ciclo_.alter(locked);
        showProgressNotes();
        SelecionarConsulta(date.toString(QStringLiteral("MM/dd/yyyy")), locked);
    });
    MudaEstadoCamposConsulta(false);
    QWidget* page = pgcPaciente_->currentWidget();
    // Unlike focusAfterConsultation, the day-profile page focuses column 1's weight field, the
    // first value to edit.
    if (page == tabPerfilDoDia_) grade_->value(QStringLiteral("txtPeso"), 1)->setFocus();
    if (page == tabPlano_) plano_->grdGrade()->setFocus();
    if (page == tabGrafico_) btnImprimir()->setFocus();
}

void TfrmPaciente::btnConfirmaConsultaClick() {
    // Text the database cannot store is refused before any lock is taken.
    if (refusesUnstorableConsultationText()) return;
    // The code is kept aside because SelecionarPaciente below reloads the window and sets
    // consultaAtual_ again; the chooser still needs this consultation's code.
    const qint64 code = consultaAtual_;
    underLock([&] { AtualizaConsulta(code); });
    MudaEstadoCamposConsulta(true);
    SelecionarPaciente(txtCodigo_->text().toInt());
    focusAfterConsultation();
    // The chooser receives the confirmed consultation, the patient and the profile's price and
    // insurance text as payment defaults.
    TfrmConfirmaConsulta chooser(context_, QString::number(code), QString::number(codigoPaciente_),
                                 true, PaymentDefaults{valor(), txtConvenio_->text()}, this);
    execModal(chooser);
}

void TfrmPaciente::btnCancelaConsultaClick() {
    // After ciclo_.cancel, reloading the patient replaces any unconfirmed values in the grid with
    // the stored ones.
    ciclo_.cancel();
    MudaEstadoCamposConsulta(true);
    SelecionarPaciente(codigoPaciente_);
    focusAfterConsultation();
}

void TfrmPaciente::btnExcluirConsultaClick() {
    if (consultasMostradas_ == 0) {
        messages().information(
            QStringLiteral("Não Existe uma Consulta para o Paciente Selecionado."));
        return;
    }
    if (!messages().confirm(
            QStringLiteral("Tem Certeza que Deseja Excluir a Consulta Selecionada?")))
        return;
    // After removal, the reload shifts the remaining consultations into the columns.
    underLock([this] { ciclo_.remove(consultaAtual_); });
    SelecionarPaciente(codigoPaciente_);
}

void TfrmPaciente::btnMostraTudoEClick() {
    if (consultasMostradas_ == 0) {
        messages().information(
            QStringLiteral("Não Existem Consultas para o Paciente Selecionado."));
        return;
    }
    // The history window can call back into SelecionarConsulta to put the consultation picked
    // there in column 1.
    HistoryPatient patient{
        Transacao_, codigoPaciente_, [this] { return grade_->extraNames(); },
        [this](const QString& date, qint64 code) { SelecionarConsulta(date, code); }};
    TfrmHistorico history(patient, this);
    execModal(history);
}
