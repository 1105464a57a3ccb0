/*
 * A settings window over a config session. The constructor opens the session and copies its values
 * into the widgets, and every edit step follows the same order: a session call, then AtualizaDados
 * to refresh the fields, then MudaEstadoCampos to set which controls are editable in the session's
 * state. The General state covers the texts, logo, ordering and connection fields, and each of the
 * two extra groups has its own state, so only one area is editable at a time. Closing is refused
 * while any confirm button is visible.
 */
#include "admin/frmconfig.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "common/filedialogs.h"
#include "common/inputwidgets.h"
#include "common/logo.h"
#include "common/messages.h"
#include "common/readonlycontrol.h"
#include "common/windowplacement.h"
#include "db/blanklogo.h"

using admin::ConfigState;

namespace {

const QString kConfirmeAntes =
    QStringLiteral("Confirme os Dados em Aberto antes de sair das Configurações.");
const QString kLogoInvalido = QStringLiteral(
    "Não foi possível abrir o arquivo escolhido como logotipo: ele não é uma imagem válida.");

}  // namespace

// session_ is built from TransacaoG_, which relies on TransacaoG_ being declared before session_
// in the class.
TfrmConfig::TfrmConfig(AppContext& context, admin::SettingsAccess settings, QWidget* parent)
    : QDialog(parent),
      TransacaoG_(*context.connection),
      session_(TransacaoG_, std::move(settings)) {
    buildWindow();
    placement::keepWindowPlacement(this, objectName());
    session_.open();
    AtualizaDados();
    MudaEstadoCampos();
    pgcConfig_->setCurrentWidget(TabSheet1_);
}

TfrmConfig::~TfrmConfig() {
    // Destroying the window mid-edit rolls the transaction back, so unconfirmed changes are not
    // kept.
    if (session_.editing()) TransacaoG_.forceRollback();
}

// ---------------------------------------------------------------- data

void TfrmConfig::showLogo(const QByteArray& stored) {
    // The stored bytes are kept even when they don't decode; only the view is cleared.
    logo_ = stored;
    const QImage picture = decodeStoredLogo(stored);
    if (picture.isNull())
        txtFoto_->clearImage();
    else
        txtFoto_->setImage(picture);
}

void TfrmConfig::AtualizaDados() {
    const admin::PracticeConfig& config = session_.config();
    txtCabecalho_->setPlainText(config.header);
    txtRodape_->setPlainText(config.footer);
    showLogo(config.logo);
    // Button id 1 is the next-appointment ordering, and id 0 is the other.
    ordem_->button(config.byNextAppointment ? 1 : 0)->setChecked(true);
    const auto showExtras = [](ExtraGroup& group, const auto& extras) {
        // Indexes the config's array with each row's index, so the array must have at least as
        // many entries as the group has rows.
        for (std::size_t i = 0; i < group.rows.size(); ++i) {
            group.rows[i].check->setChecked(extras[i].used);
            group.rows[i].name->setText(extras[i].name);
        }
    };
    showExtras(extrasA_, config.anthropometry);
    showExtras(extrasE_, config.exams);
    const admin::ConnectionSettings& connection = session_.connection();
    txtCaminhoBD_->setText(connection.location);
    txtUsuarioBD_->setText(connection.user);
    txtSenhaBD_->setText(connection.password);
}

admin::PracticeConfig TfrmConfig::dadosDigitados() const {
    admin::PracticeConfig config;
    config.header = txtCabecalho_->toPlainText();
    config.footer = txtRodape_->toPlainText();
    // An empty view is the blank logo, whatever unreadable bytes were stored.
    config.logo = decodeStoredLogo(logo_).isNull() ? db::blankLogo() : logo_;
    config.byNextAppointment = ordem_->checkedId() == 1;
    const auto readExtras = [](const ExtraGroup& group, auto& extras) {
        for (std::size_t i = 0; i < group.rows.size(); ++i)
            extras[i] = {group.rows[i].check->isChecked(), group.rows[i].name->text()};
    };
    readExtras(extrasA_, config.anthropometry);
    readExtras(extrasE_, config.exams);
    return config;
}

admin::ConnectionSettings TfrmConfig::conexaoDigitada() const {
    return {txtCaminhoBD_->text(), txtUsuarioBD_->text(), txtSenhaBD_->text()};
}

// ---------------------------------------------------------------- states

TfrmConfig::ExtraGroup* TfrmConfig::groupOf(ConfigState state) {
    // Null for any state other than the two groups' states; btnAlterarExtraClick dereferences the
    // result, so it must be given a group's state.
    if (state == extrasA_.state) return &extrasA_;
    if (state == extrasE_.state) return &extrasE_;
    return nullptr;
}

void TfrmConfig::MudaEstadoCampos() {
    const ConfigState state = session_.state();
    const bool browse = state == ConfigState::Browse;
    const bool general = state == ConfigState::General;
    for (QWidget* control :
         {static_cast<QWidget*>(txtCabecalho_), static_cast<QWidget*>(txtRodape_),
          static_cast<QWidget*>(radOrdem_), static_cast<QWidget*>(txtCaminhoBD_),
          static_cast<QWidget*>(txtUsuarioBD_), static_cast<QWidget*>(txtSenhaBD_)})
        setControlReadOnly(control, !general);
    setControlReadOnly(txtFoto_, !general);
    for (ExtraGroup* group : {&extrasA_, &extrasE_}) {
        // A group's rows are editable only in that group's own state, so editing one group leaves
        // the other group and the general fields read-only.
        const bool editing = state == group->state;
        for (const ExtraRow& row : group->rows) {
            setControlReadOnly(row.check, !editing);
            setControlReadOnly(row.name, !editing);
        }
        // Every Alterar button is enabled only while browsing, so a second edit cannot start while
        // one is in progress.
        group->alterar->setEnabled(browse);
        group->confirmar->setVisible(editing);
        group->cancelar->setVisible(editing);
    }
    btnAlteraG_->setEnabled(browse);
    btnConfirmaG_->setVisible(general);
    btnCancelaG_->setVisible(general);
    mniInsere_->setEnabled(!browse);
    mniRetira_->setEnabled(!browse);
}

// ---------------------------------------------------------------- handlers

void TfrmConfig::btnAlteraGClick() {
    session_.startEditing(ConfigState::General);
    AtualizaDados();
    MudaEstadoCampos();
    pgcConfig_->setCurrentWidget(TabSheet1_);
    txtCabecalho_->setFocus();
}

void TfrmConfig::btnConfirmaGClick() {
    session_.confirm(dadosDigitados(), conexaoDigitada());
    AtualizaDados();
    MudaEstadoCampos();
}

void TfrmConfig::btnCancelaGClick() {
    session_.cancel();
    AtualizaDados();
    MudaEstadoCampos();
}

void TfrmConfig::btnAlterarExtraClick(ConfigState group) {
    session_.startEditing(group);
    AtualizaDados();
    MudaEstadoCampos();
    pgcConfig_->setCurrentWidget(TabSheet4_);
    // Focus goes to the group's first check box, so a group must have at least one row.
    groupOf(group)->rows.front().check->setFocus();
}

void TfrmConfig::btnConfirmarExtraClick() {
    // Confirming or cancelling a group reuses the general handlers, which pass every field to the
    // session whatever the state.
    btnConfirmaGClick();
}

void TfrmConfig::btnCancelarExtraClick() {
    btnCancelaGClick();
}

void TfrmConfig::chkExtraClick(QCheckBox* check) {
    for (ExtraGroup* group : {&extrasA_, &extrasE_}) {
        for (const ExtraRow& row : group->rows) {
            // Only a row whose check box is editable reacts: checking moves focus to its name, and
            // unchecking clears the name.
            if (row.check != check || isControlReadOnly(check)) continue;
            if (check->isChecked())
                row.name->setFocus();
            else
                row.name->clear();
        }
    }
}

void TfrmConfig::popImagemPopup(const QPoint& at) {
    popImagem_->popup(txtFoto_->mapToGlobal(at));
}

void TfrmConfig::mniInsereClick() {
    if (!session_.editing()) return;
    const QString file =
        fileDialogs().openFileName(this, QStringLiteral("Logotipo"), pictureFileFilter());
    if (file.isEmpty()) return;
    const QImage picture = readPictureFile(file);
    if (picture.isNull()) {
        messages().information(kLogoInvalido);
        return;
    }
    // The chosen image is re-encoded before display, so logo_ holds the encoded bytes rather than
    // the file's own.
    showLogo(encodeLogo(picture));
}

void TfrmConfig::mniRetiraClick() {
    if (!session_.editing()) return;
    showLogo(db::blankLogo());
}

// ---------------------------------------------------------------- closing

bool TfrmConfig::FormClose() {
    // A visible confirm button means an edit is open, so closing is refused and the user is told
    // to confirm first.
    for (QPushButton* confirm : confirmButtons_) {
        if (!confirm->isHidden()) {
            messages().information(kConfirmeAntes);
            return false;
        }
    }
    return true;
}

void TfrmConfig::closeEvent(QCloseEvent* event) {
    if (!FormClose()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TfrmConfig::reject() {
    // Escape reaches reject, so it passes through the same check as closing the window.
    if (FormClose()) QDialog::reject();
}
