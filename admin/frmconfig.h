#pragma once

#include <QDialog>
#include <QPointer>
#include <array>
#include <vector>

#include "admin/configsession.h"
#include "common/appcontext.h"
#include "db/transaction.h"
#include "plans/templatesession.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QAction;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class PhotoView;
class PickList;
class PlanPage;
class QLabel;

// The configuration window: report header, footer and logo, the order of the
// patient list, the database connection (kept in the settings store), the plan
// templates (frmconfig_planos.cpp, on a transaction of their own) and the names
// of the extra measurement and exam fields. Opened by the main window:
//     TfrmConfig frm(context, settings); execModal(frm);
// Each group is edited after its "Alterar" button and ends with "Confirmar" or
// "Cancelar"; the window refuses to close while a "Confirmar" shows.
class TfrmConfig : public QDialog {
    Q_OBJECT
public:
    TfrmConfig(AppContext& context, admin::SettingsAccess settings, QWidget* parent = nullptr);
    ~TfrmConfig() override;

    // ------------------------------------------------------------ handlers
    void btnAlteraGClick();
    void btnConfirmaGClick();
    void btnCancelaGClick();
    void btnAlterarExtraClick(admin::ConfigState group);
    void btnConfirmarExtraClick();
    void btnCancelarExtraClick();
    void popImagemPopup(const QPoint& at);
    void mniInsereClick();
    void mniRetiraClick();
    void chkExtraClick(QCheckBox* check);
    // True when the window may close; otherwise says why.
    bool FormClose();

    // ------------------------------------------------------------ plan templates
    // Fills cboGrupo with the template groups, in their order.
    void CarregarGrupos();
    // Shows the template `code` on the page (0 or a missing code: none).
    void SelecionarPlano(qint64 code);
    // Creates a blank template in the page's transaction and shows it.
    void InserirPlano();
    // Stores name and group of the template `code` and commits; false when refused.
    bool AtualizarPlano(qint64 code);
    void LimparPlano();
    // true: browse state; false: editing state.
    void MudaEstadoCamposPlanos(bool browse);
    void btnNovoPlanoClick();
    void btnAlterarPlanoClick();
    void btnConfirmaPlanoClick();
    void btnCancelaPlanoClick();
    void btnExcluirPlanoClick();
    void btnDuplicaPlanoClick();
    void btnLocalizaPlanoClick();
    PlanPage* planoModelo() const { return plano_; }
    db::Transaction& Transacao() { return Transacao_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    struct ExtraRow {
        QCheckBox* check = nullptr;
        QLineEdit* name = nullptr;
    };
    struct ExtraGroup {
        admin::ConfigState state = admin::ConfigState::Browse;
        QGroupBox* frame = nullptr;
        std::vector<ExtraRow> rows;
        QPushButton* alterar = nullptr;
        QPushButton* confirmar = nullptr;
        QPushButton* cancelar = nullptr;
    };

    void buildWindow();
    QWidget* buildGeneralTab();
    QWidget* buildExtrasTab();
    void buildExtraGroup(ExtraGroup& group, const QString& caption, const QString& stem, int count,
                         const QString& buttonCaption, const QString& buttonStem);
    void connectHandlers();
    QWidget* buildTemplatesTab();
    void connectTemplateHandlers();
    // Says why a template command does not run; true when refused.
    bool refused(plans::TemplateRefusal refusal);

    // Shows the session's values in the controls.
    void AtualizaDados();
    // Reads the controls into a row and connection settings.
    admin::PracticeConfig dadosDigitados() const;
    admin::ConnectionSettings conexaoDigitada() const;
    void MudaEstadoCampos();
    void showLogo(const QByteArray& stored);
    ExtraGroup* groupOf(admin::ConfigState state);

    db::Transaction TransacaoG_;
    admin::ConfigSession session_;
    db::Transaction Transacao_;  // the template page's own
    plans::TemplateSession planos_;
    QByteArray logo_;  // the stored form of what txtFoto shows

    QTabWidget* pgcConfig_ = nullptr;
    QWidget* TabSheet1_ = nullptr;
    QWidget* TabSheet2_ = nullptr;
    QWidget* TabSheet4_ = nullptr;
    PhotoView* txtFoto_ = nullptr;
    QMenu* popImagem_ = nullptr;
    QAction* mniInsere_ = nullptr;
    QAction* mniRetira_ = nullptr;
    QPlainTextEdit* txtCabecalho_ = nullptr;
    QPlainTextEdit* txtRodape_ = nullptr;
    QGroupBox* radOrdem_ = nullptr;
    QButtonGroup* ordem_ = nullptr;
    QLineEdit* txtCaminhoBD_ = nullptr;
    QLineEdit* txtUsuarioBD_ = nullptr;
    QLineEdit* txtSenhaBD_ = nullptr;
    QPushButton* btnAlteraG_ = nullptr;
    QPushButton* btnConfirmaG_ = nullptr;
    QPushButton* btnCancelaG_ = nullptr;
    ExtraGroup extrasA_;
    ExtraGroup extrasE_;
    QPushButton* btnSair_ = nullptr;
    QLineEdit* txtCodigo_ = nullptr;
    QLineEdit* txtNome_ = nullptr;
    PickList* cboGrupo_ = nullptr;
    QPushButton* btnNovoPlano_ = nullptr;
    QPushButton* btnAlterarPlano_ = nullptr;
    QPushButton* btnExcluirPlano_ = nullptr;
    QPushButton* btnDuplicaPlano_ = nullptr;
    QPushButton* btnLocalizaPlano_ = nullptr;
    QPushButton* btnConfirmaPlano_ = nullptr;
    QPushButton* btnCancelaPlano_ = nullptr;
    PlanPage* plano_ = nullptr;
    // Every "Confirmar" of the window: while one shows, the window stays open. The
    // plan-template page adds its own.
    std::vector<QPushButton*> confirmButtons_;
};
