// The plan-template half of the configuration window: the bar of the template shown
// over the plan page, on the window's own transaction for templates. The statements
// and the lifecycle are plans::TemplateSession's.
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "admin/configwidgets.h"
#include "admin/frmconfig.h"
#include "common/dialogs.h"
#include "common/guard.h"
#include "common/inputwidgets.h"
#include "common/messages.h"
#include "common/readonlycontrol.h"
#include "common/uppercase.h"
#include "db/editlock.h"
#include "plans/frmlocalizaplano.h"
#include "plans/planowner.h"
#include "plans/planpage.h"

using configwidgets::button;
using configwidgets::named;
using plans::TemplateRefusal;

namespace {

const QString kConfirmaExclusao = QStringLiteral("Tem Certeza que Deseja Excluir esse Plano?");
const QString kConfirmaDuplicacao =
    QStringLiteral("Deseja Realmente Duplicar o Plano Selecionado?");

}  // namespace

// Builds the template bar (code, name, group picker and seven buttons) above the plan page.
// buildWindow calls it before filling confirmButtons_, so btnConfirmaPlano_ already exists when
// that list is made.
QWidget* TfrmConfig::buildTemplatesTab() {
    auto* tab = named(QStringLiteral("TabSheet2"), new QWidget);
    auto* label = named(QStringLiteral("Label7"), new QLabel(QStringLiteral("PLANO:")));
    txtCodigo_ = named(QStringLiteral("txtCodigo"), new QLineEdit);
    txtCodigo_->setFixedWidth(70);
    txtNome_ = named(QStringLiteral("txtNome"), new QLineEdit);
    txtNome_->setMaxLength(plans::kTemplateNameLength);
    forceUpperCase(txtNome_);
    cboGrupo_ = named(QStringLiteral("cboGrupo"), new PickList);
    cboGrupo_->setMinimumContentsLength(16);
    label->setBuddy(txtNome_);

    btnNovoPlano_ =
        button(QStringLiteral("btnNovoPlano"), QStringLiteral("Criar Novo Plano em Branco"));
    btnConfirmaPlano_ = button(QStringLiteral("btnConfirmaPlano"), QStringLiteral("Confirmar"));
    btnAlterarPlano_ = button(QStringLiteral("btnAlterarPlano"), QStringLiteral("Alterar Plano"));
    btnCancelaPlano_ = button(QStringLiteral("btnCancelaPlano"), QStringLiteral("Cancelar"));
    btnExcluirPlano_ = button(QStringLiteral("btnExcluirPlano"), QStringLiteral("Excluir Plano"));
    btnDuplicaPlano_ =
        button(QStringLiteral("btnDuplicaPlano"), QStringLiteral("Duplicar Plano Selecionado"));
    btnLocalizaPlano_ =
        button(QStringLiteral("btnLocalizaPlano"), QStringLiteral("Localizar Plano"));

    // Row 0 holds the label, code, name and group. Row 1 holds the button row, spanning all four
    // columns. Column 2, the name, takes any spare width.
    auto* bar = new QGridLayout;
    bar->addWidget(label, 0, 0);
    bar->addWidget(txtCodigo_, 0, 1);
    bar->addWidget(txtNome_, 0, 2);
    bar->addWidget(cboGrupo_, 0, 3);
    auto* buttons = new QHBoxLayout;
    // "Confirmar" stands where "Criar Novo Plano em Branco" was, "Cancelar" where
    // "Alterar Plano" was.
    for (QPushButton* b : {btnNovoPlano_, btnConfirmaPlano_, btnAlterarPlano_, btnCancelaPlano_,
                           btnExcluirPlano_, btnDuplicaPlano_, btnLocalizaPlano_})
        buttons->addWidget(b);
    buttons->addStretch();
    bar->addLayout(buttons, 1, 0, 1, 4);
    bar->setColumnStretch(2, 1);

    // The plan page works on Transacao_, the same transaction the search dialog gets. Its content
    // follows whatever code SelecionarPlano loads.
    plano_ = new PlanPage(templatePlanOwner(), Transacao_);
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(bar);
    layout->addWidget(plano_, 1);
    return tab;
}

void TfrmConfig::connectTemplateHandlers() {
    // Every button goes through the same guardedSlot wrapper. An exception a handler lets escape,
    // such as the db::RowDeleted that btnExcluirPlanoClick rethrows, leaves through that wrapper.
    const auto on = [this](QPushButton* b, void (TfrmConfig::*handler)()) {
        connect(b, &QPushButton::clicked, this,
                guardedSlot([this, handler] { (this->*handler)(); }));
    };
    on(btnNovoPlano_, &TfrmConfig::btnNovoPlanoClick);
    on(btnAlterarPlano_, &TfrmConfig::btnAlterarPlanoClick);
    on(btnConfirmaPlano_, &TfrmConfig::btnConfirmaPlanoClick);
    on(btnCancelaPlano_, &TfrmConfig::btnCancelaPlanoClick);
    on(btnExcluirPlano_, &TfrmConfig::btnExcluirPlanoClick);
    on(btnDuplicaPlano_, &TfrmConfig::btnDuplicaPlanoClick);
    on(btnLocalizaPlano_, &TfrmConfig::btnLocalizaPlanoClick);
}

// ---------------------------------------------------------------- data

void TfrmConfig::CarregarGrupos() {
    // Refills the picker with the store's groups. It then ends the session's browse step, as
    // SelecionarPlano does after each read.
    cboGrupo_->setItems(planos_.store().groups());
    planos_.finishBrowsing();
}

// Asks the session for a code, then loads the page and fills the bar from whatever template the
// session shows, which need not be the one asked for. When that template does not exist, the page
// is still loaded with its code but the bar is emptied by LimparPlano.
void TfrmConfig::SelecionarPlano(qint64 code) {
    planos_.select(code);
    const plans::PlanTemplate& shown = planos_.shown();
    plano_->load(shown.code);
    planos_.finishBrowsing();
    if (!shown.exists()) {
        LimparPlano();
        return;
    }
    txtCodigo_->setText(QString::number(shown.code));
    txtNome_->setText(shown.name);
    cboGrupo_->setValue(shown.group);
}

void TfrmConfig::LimparPlano() {
    txtCodigo_->clear();
    txtNome_->clear();
    // Index -1 leaves the picker with no group chosen rather than on its first entry.
    cboGrupo_->setCurrentIndex(-1);
}

// Creates the template in the session and reloads bar and page from the code it got. It then
// presses the page's "btnCafe" button, the same step that follows a duplication.
void TfrmConfig::InserirPlano() {
    planos_.create();
    SelecionarPlano(planos_.shown().code);
    plano_->pressMealButton(QStringLiteral("btnCafe"));
}

// The code only serves the assertion that the caller passes the shown template. confirm gets the
// typed name and group text and answers None or a refusal. On a refusal, focus goes to the name
// for BlankName and to the group picker for any other reason.
bool TfrmConfig::AtualizarPlano(qint64 code) {
    Q_ASSERT(code == planos_.shown().code);
    const TemplateRefusal refusal = planos_.confirm(txtNome_->text(), cboGrupo_->currentText());
    if (refused(refusal)) {
        (refusal == TemplateRefusal::BlankName ? static_cast<QWidget*>(txtNome_) : cboGrupo_)
            ->setFocus();
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- states

void TfrmConfig::MudaEstadoCamposPlanos(bool browse) {
    // browse true makes name and group read-only, shows Novo/Alterar, hides Confirmar/Cancelar,
    // enables the other three buttons and turns page editing off; false is the reverse. The code
    // field stays read-only in both states.
    setControlReadOnly(txtNome_, browse);
    setControlReadOnly(cboGrupo_, browse);
    setControlReadOnly(txtCodigo_, true);
    btnNovoPlano_->setVisible(browse);
    btnAlterarPlano_->setVisible(browse);
    btnConfirmaPlano_->setVisible(!browse);
    btnCancelaPlano_->setVisible(!browse);
    for (QPushButton* b : {btnExcluirPlano_, btnDuplicaPlano_, btnLocalizaPlano_})
        b->setEnabled(browse);
    plano_->setEditing(!browse);
}

// True tells the caller to stop, after the refusal's text is shown. None passes silently.
bool TfrmConfig::refused(TemplateRefusal refusal) {
    if (refusal == TemplateRefusal::None) return false;
    messages().information(plans::refusalText(refusal));
    return true;
}

// ---------------------------------------------------------------- handlers

void TfrmConfig::btnNovoPlanoClick() {
    InserirPlano();
    MudaEstadoCamposPlanos(false);
    txtNome_->setFocus();
}

void TfrmConfig::btnAlterarPlanoClick() {
    const TemplateRefusal refusal = planos_.startAltering();
    // For NothingToAlter the form is first reloaded from the session, so the message appears over
    // current data. On success it is reloaded again, so editing starts from the row as the lock
    // read it.
    if (refusal == TemplateRefusal::NothingToAlter) SelecionarPlano(planos_.shown().code);
    if (refused(refusal)) return;
    SelecionarPlano(planos_.shown().code);  // what the lock read
    MudaEstadoCamposPlanos(false);
    txtNome_->setFocus();
}

void TfrmConfig::btnConfirmaPlanoClick() {
    // On a refusal the fields stay editable and Confirmar keeps showing. Only an accepted confirm
    // returns to browse and reloads.
    if (!AtualizarPlano(planos_.shown().code)) return;
    MudaEstadoCamposPlanos(true);
    SelecionarPlano(planos_.shown().code);
}

void TfrmConfig::btnCancelaPlanoClick() {
    planos_.cancel();
    MudaEstadoCamposPlanos(true);
    SelecionarPlano(planos_.shown().code);
}

void TfrmConfig::btnExcluirPlanoClick() {
    // A session refusal, an empty code field or a declined confirmation ends the click with
    // nothing removed. If remove throws db::RowDeleted, the form is reset to code 0 exactly as
    // after a removal that succeeds, then the exception goes on.
    if (refused(planos_.refusalToDelete())) return;
    if (txtCodigo_->text().trimmed().isEmpty() || !messages().confirm(kConfirmaExclusao)) return;
    try {
        planos_.remove();
    } catch (const db::RowDeleted&) {
        SelecionarPlano(0);
        throw;
    }
    SelecionarPlano(0);
}

void TfrmConfig::btnDuplicaPlanoClick() {
    // After the refusal check and the confirmation, the copy is shown and opened for editing
    // straight away, like a new template.
    if (refused(planos_.refusalToDuplicate())) return;
    if (!messages().confirm(kConfirmaDuplicacao)) return;
    planos_.duplicate();
    SelecionarPlano(planos_.shown().code);
    plano_->pressMealButton(QStringLiteral("btnCafe"));
    MudaEstadoCamposPlanos(false);
    txtNome_->setFocus();
}

void TfrmConfig::btnLocalizaPlanoClick() {
    // The result of execModal is not checked. Whatever dialog.codigo() holds when the dialog
    // closes is passed to SelecionarPlano.
    TfrmLocalizaPlano dialog(Transacao_, this);
    execModal(dialog);
    SelecionarPlano(dialog.codigo());
}
