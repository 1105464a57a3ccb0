#pragma once

#include <QDialog>
#include <QPointer>
#include <array>
#include <vector>

#include "admin/configsession.h"
#include "common/appcontext.h"
#include "db/transaction.h"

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

// The configuration window: report header, footer and logo, the order of the
// patient list, the database connection (kept in the settings store) and the names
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
    QByteArray logo_;  // the stored form of what txtFoto shows

    QTabWidget* pgcConfig_ = nullptr;
    QWidget* TabSheet1_ = nullptr;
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
    // Every "Confirmar" of the window: while one shows, the window stays open. The
    // plan-template page adds its own.
    std::vector<QPushButton*> confirmButtons_;
};
