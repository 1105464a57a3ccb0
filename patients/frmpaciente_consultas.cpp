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
#include "common/ptbr.h"
#include "common/readonlycontrol.h"
#include "consultations/consultationstore.h"
#include "consultations/dayprofilegrid.h"
#include "consultations/frmgeradata.h"
#include "db/editlock.h"
#include "db/savepoint.h"
#include "followup/frmconfirmaconsulta.h"
#include "followup/frmhistorico.h"
#include "patients/frmpaciente.h"
#include "plans/planowner.h"
#include "plans/planpage.h"

void TfrmPaciente::buildConsultationArea() {
    grade_ = new DayProfileGrid;
    grade_->setPatientSource([this] { return cboSexo()->currentText(); },
                             [this] { return cboCor()->currentText(); });
    auto* area = new QVBoxLayout(pnlConsultas_);
    area->setContentsMargins(0, 0, 0, 0);
    area->addWidget(grade_);

    plano_ = new PlanPage(consultationPlanOwner(), Transacao_);
    auto* page = new QVBoxLayout(tabPlano_);
    page->setContentsMargins(4, 4, 4, 4);
    page->addWidget(plano_);
    // The practice's extra fields are read once, when the window is created.
    guarded([this] { grade_->ConfiguraCampoExtra(Transacao_); });
}

void TfrmPaciente::connectConsultationHandlers() {
    connect(this, &TfrmPaciente::pacienteSelecionado, this,
            [this] { guarded([this] { SelecionarConsulta(QString()); }); });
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
    const qint64 patient = codigoPaciente_;
    const consultations::LatestConsultation latest =
        consultations::latestConsultation(Transacao_, patient);
    const qint64 code = consultations::nextConsultationCode(Transacao_);
    const double age = consultations::ageOn(Transacao_, txtNascimento_->storedText(), date);
    consultations::insertConsultation(Transacao_, code, patient, date, age,
                                      consultations::inheritedMenuType(latest.menuType),
                                      latest.code);
    SelecionarConsulta(date.toString(QStringLiteral("MM/dd/yyyy")), code);
}

void TfrmPaciente::SelecionarConsulta(const QString& date) {
    SelecionarConsulta(date, 0);
}

void TfrmPaciente::SelecionarConsulta(const QString& date, qint64 code) {
    const QDate limit = QDate::fromString(date.trimmed(), QStringLiteral("MM/dd/yyyy"));
    consultations::openLatestFour(qryTratamentos_, codigoPaciente_, limit, code);
    grade_->LimpaConsulta();
    plano_->setMenuType(QString());
    consultaAtual_ = 0;
    consultasMostradas_ = 0;
    tituloGrafico_.clear();
    if (qryTratamentos_.eof()) {
        AtualizaTituloGrafico();
        return;
    }

    consultaAtual_ = qryTratamentos_.field(QStringLiteral("CON_COD__")).asInteger();
    dataConsultaAtual_ = qryTratamentos_.field(QStringLiteral("CON_DAT__")).asDate();
    plano_->load(consultaAtual_);
    auto valueOf = [this](const QString& column) { return qryTratamentos_.field(column).asText(); };
    for (int column = 1; column <= 4 && !qryTratamentos_.eof(); ++column) {
        const QString shownDate = valueOf(QStringLiteral("CON_DAT__"));
        grade_->fillColumn(column, shownDate, valueOf);
        if (column == 1) {
            plano_->setMenuType(valueOf(QStringLiteral("CON_CAR__")));
            tituloGrafico_ = QStringLiteral("[Data: %1  -  Peso: %2 Kg  -  Altura: %3 cm]")
                                 .arg(shownDate, valueOf(QStringLiteral("CON_PES__")),
                                      valueOf(QStringLiteral("CON_EST__")));
        }
        consultasMostradas_ = column;
        qryTratamentos_.next();
    }
    qryTratamentos_.close();
    AtualizaTituloGrafico();
}

void TfrmPaciente::AtualizaConsulta(qint64 code) {
    db::atomically(Transacao_, [&] {
        consultations::updateConsultation(Transacao_, code, [this](const QString& column) {
            if (column == QLatin1String("CON_CAR__")) return plano_->menuType();
            return grade_->columnOneText(column);
        });
        // The notes' row is locked since editing started; unchanged notes stay as
        // they are.
        if (txtAndamento_->toPlainText() != andamentoLido_)
            consultations::saveProgressNotes(Transacao_, codigoPaciente_,
                                             txtAndamento_->toPlainText());
    });
    Transacao_.commit();
}

// The progress notes become editable with a consultation: lock the patient's row
// and show the notes as now stored.
void TfrmPaciente::lockProgressNotes() {
    QString notes = consultations::lockProgressNotes(Transacao_, codigoPaciente_);
    txtAndamento_->setPlainText(notes.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    andamentoLido_ = txtAndamento_->toPlainText();
}

// ---------------------------------------------------------------- state

void TfrmPaciente::MudaEstadoCamposConsulta(bool readOnly) {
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
    TfrmGeraData dialog(context_.serverDate, this);
    if (execModal(dialog) != QDialog::Accepted) return;
    const QDate birth = ptbr::parseDate(txtNascimento_->storedText());
    if (birth.isValid() && dialog.date() < birth) {
        messages().information(
            QStringLiteral("A Data da Consulta é anterior à Data de Nascimento do Paciente."));
        return;
    }
    try {
        underLock([&] {
            lockProgressNotes();
            InserirConsulta(dialog.date());
        });
    } catch (const db::Error&) {
        // Nothing of the command stays: the window is as before it.
        Transacao_.forceRollback();
        SelecionarPaciente(codigoPaciente_);
        throw;
    }
    MudaEstadoCamposConsulta(false);
    pgcPaciente_->setCurrentWidget(tabPerfilDoDia_);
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
        const qint64 locked = consultaAtual_;
        const QDate date = consultations::lockConsultation(Transacao_, locked);
        lockProgressNotes();
        SelecionarConsulta(date.toString(QStringLiteral("MM/dd/yyyy")), locked);
    });
    MudaEstadoCamposConsulta(false);
    QWidget* page = pgcPaciente_->currentWidget();
    if (page == tabPerfilDoDia_) grade_->value(QStringLiteral("txtPeso"), 1)->setFocus();
    if (page == tabPlano_) plano_->grdGrade()->setFocus();
    if (page == tabGrafico_) btnImprimir()->setFocus();
}

void TfrmPaciente::btnConfirmaConsultaClick() {
    if (refusesUnstorableConsultationText()) return;
    const qint64 code = consultaAtual_;
    underLock([&] { AtualizaConsulta(code); });
    MudaEstadoCamposConsulta(true);
    SelecionarPaciente(txtCodigo_->text().toInt());
    focusAfterConsultation();
    TfrmConfirmaConsulta chooser(context_, QString::number(code), QString::number(codigoPaciente_),
                                 true, PaymentDefaults{valor(), txtConvenio_->text()}, this);
    execModal(chooser);
}

void TfrmPaciente::btnCancelaConsultaClick() {
    Transacao_.rollback();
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
    underLock([this] { consultations::deleteConsultation(Transacao_, consultaAtual_); });
    Transacao_.commit();
    SelecionarPaciente(codigoPaciente_);
}

void TfrmPaciente::btnMostraTudoEClick() {
    if (consultasMostradas_ == 0) {
        messages().information(
            QStringLiteral("Não Existem Consultas para o Paciente Selecionado."));
        return;
    }
    HistoryPatient patient{
        Transacao_, codigoPaciente_, [this] { return grade_->extraNames(); },
        [this](const QString& date, qint64 code) { SelecionarConsulta(date, code); }};
    TfrmHistorico history(patient, this);
    execModal(history);
}
