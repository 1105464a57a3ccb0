#pragma once

#include <QDialog>
#include <QImage>
#include <functional>
#include <vector>

#include "common/appcontext.h"
#include "consultations/consultationlifecycle.h"
#include "db/query.h"
#include "db/transaction.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QAction;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class MaskedEdit;
class MobileEdit;
class PhotoView;
class PickList;
class UpperCaseMemo;
class DayProfileGrid;
class PlanPage;
class GrowthCharts;

namespace patients {
struct Profile;
enum class ProfileField;
}  // namespace patients

// The patient window: the frame (pages "Perfil do Dia", "Plano de Alimentação",
// "Acompanhamento Gráfico", "Observações" and the bottom button bar) and the
// patient's profile. The consultation, plan and chart parts hang their controls on
// the pages and areas below and work in the window's transaction.
//
// The main window opens it in one of two ways:
//     TfrmPaciente frm(context);
//     frm.SelecionarPaciente(code); frm.setWindowTitle(name); execModal(frm);
// or, for a new patient,
//     frm.MudaEstadoCamposPacientes(false);
//     if (frm.InserirPaciente()) execModal(frm);
//
// The handlers throw db::Error when the database refuses; the window connects
// them through guardedSlot, so that the error ends in the standard error box and
// the window keeps its state and its open transaction.
class TfrmPaciente : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPaciente(AppContext& context, QWidget* parent = nullptr);
    ~TfrmPaciente() override;

    // ------------------------------------------------------------ operations
    // Loads the patient with that code (no row: empty controls), then emits
    // pacienteSelecionado for the consultation area and the charts.
    void SelecionarPaciente(int code);
    // Allocates the largest code plus one and inserts the provisional row of a new
    // patient in the window's transaction, uncommitted, then loads it. When the
    // database refuses (another station is creating a patient with the same code),
    // shows its error in the standard error box, rolls back and returns false: the
    // caller must then not open the window.
    bool InserirPaciente();
    // true: browse state; false: editing state.
    void MudaEstadoCamposPacientes(bool readOnly);
    // Empties every profile control and sets the price to 0.
    void LimparPaciente();
    // Writes the whole profile to the row whose key is `key`, commits, reloads.
    void AtualizarPaciente(int key);
    // Installs the numeric key filter (digits, comma, Backspace) on an edit; the
    // filter itself is common/sonumero.h.
    void SoNumero(QWidget* edit);

    // ------------------------------------------------------------ handlers
    void txtCodigoExit();
    void txtNascimentoExit();
    void btnConfirmarClick();
    void btnCancelarClick();
    void btnEditarClick();
    void btnExcluirClick();
    void btnAdicionaFotoClick();
    void btnRemoveFotoClick();
    void btnSairClick();

    // ------------------------------------------------------------ consultations
    // Inserts a consultation dated `date` for the patient, with the age on that date
    // and the menu type and plan of the latest consultation, then shows it.
    void InserirConsulta(const QDate& date);
    // Shows the latest four consultations on or before the date "mm/dd/yyyy" (all
    // when empty), the latest in column 1, and opens its plan.
    void SelecionarConsulta(const QString& date);
    // The same, with the consultation `code` of that date in column 1 (a later one of
    // the same date is left out).
    void SelecionarConsulta(const QString& date, qint64 code);
    // Writes column 1 and the menu type into the consultation, the progress notes
    // into the patient, and commits.
    void AtualizaConsulta(qint64 code);
    // true: browse state; false: the consultation is being edited.
    void MudaEstadoCamposConsulta(bool readOnly);
    void btnNovaConsultaClick();
    void btnAlterarConsultaClick();
    void btnConfirmaConsultaClick();
    void btnCancelaConsultaClick();
    void btnExcluirConsultaClick();
    void btnMostraTudoEClick();
    void btnImprimePlanoClick();
    void btnImprimeCardapioClick();
    // The patient's name as shown.
    QString nomePaciente() const;

    // ------------------------------------------------------------ charts
    // The reference curves of both BMI charts for the sex in cboSexo.
    void PreencheCurvasIMC();
    // The patient's series of the four charts, their titles and the weight axes;
    // the BMI charts for a patient under 18 (PAC_IDA__), the weight charts otherwise.
    void MontaGraficoIMC();
    // Prints the large chart shown through the report preview.
    void btnImprimirClick();
    GrowthCharts* graficos() const;

    // ------------------------------------------------------------ reference tables
    // The buttons of the normal-value fields: the table of the measure for the sex
    // in cboSexo and the age in txtIdade1.
    void txtIMCNButtonClick();
    void txtPTNButtonClick();
    void txtCMBNButtonClick();
    void txtAMBNButtonClick();
    void txtCANButtonClick();
    void txtGEBNButtonClick();
    void txtPressaoNButtonClick();
    // The consultation in column 1 (0 when none) and how many columns are filled.
    qint64 consultaAtual() const { return consultaAtual_; }
    int consultasMostradas() const { return consultasMostradas_; }
    DayProfileGrid* grade() const { return grade_; }
    PlanPage* plano() const { return plano_; }
    // The template menu of the plan grid (frmpaciente_modelos.cpp).
    void popPlanosPopup();
    void clicar_popPlanos(QAction* entry);
    QMenu* popPlanos() const { return popPlanos_; }
    // "[Data: ...  -  Peso: ... Kg  -  Altura: ... cm]", the charts' second title line.
    const QString& tituloGrafico() const { return tituloGrafico_; }

    // ------------------------------------------------------------ for the other parts
    db::Transaction& Transacao() { return Transacao_; }
    AppContext& context() { return context_; }
    // The code of the loaded patient (0 when none).
    int codigoPaciente() const { return codigoPaciente_; }
    // The profile is being edited or created ("Confirmar" is shown).
    bool editandoPerfil() const;
    // A consultation is being created or altered ("Confirmar Consulta" is shown).
    bool editandoConsulta() const;
    // The window may close ("Voltar ao Menu Principal" is enabled).
    bool podeFechar() const;

    double valor() const;

signals:
    // End of SelecionarPaciente: the consultation area (SelecionarConsulta) and the
    // charts (MontaGraficoIMC) reload here.
    void pacienteSelecionado(int code);
    // cboSexoChange: the charts reload their reference curves for the sex.
    void sexoAlterado(const QString& sex);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    QComboBox* cboSexo() const;
    QComboBox* cboCor() const;
    QPushButton* btnImprimir() const;

    void buildWindow();
    QWidget* buildProfilePanel();
    QWidget* buildGeneralTab();
    QWidget* buildAddressTab();
    QWidget* buildFinancialTab();
    QWidget* buildBottomPanel();
    void connectHandlers();
    void buildConsultationArea();
    void connectConsultationHandlers();
    void focusAfterConsultation();
    void showProgressNotes();

    // Runs a step that locks or changes a shared row; when the row was deleted by
    // another station the window drops its edits, reloads, and the error goes on
    // to the caller's guard, which says so.
    void underLock(const std::function<void()>& step);
    void reloadAfterDeletion();
    // Browsing holds no transaction open: the read ends once the controls are filled.
    void endBrowseRead();
    void connectReferenceButtons();
    void buildChartArea();
    void buildTemplateMenu();
    void connectChartHandlers();
    void AtualizaTituloGrafico();
    void AbreTabelaReferencia(const QString& normalField);

    void showProfile(const patients::Profile& profile);
    patients::Profile profileFromControls() const;
    void focusGeneral(QWidget* control);
    void setCodeEnterMarker(bool on);
    void txtAndamentoKeyDown(QKeyEvent* key, bool* handled);
    void txtObsKeyDown(QKeyEvent* key, bool* handled);
    void txtCidadeKeyDown(QKeyEvent* key, bool* handled);
    // Shows the warning of a code another patient holds; true when shown.
    bool codeInUseWarning(bool onExit);
    void focusGeneralLater(QWidget* control);
    // Refuses a planned weight that is not a whole number; true when refused.
    bool txtPesoPExit();
    QWidget* controlOf(patients::ProfileField field) const;
    // A typed text the database cannot hold: said, shown and focused; true then.
    bool refusesUnstorableProfileText();
    bool refusesUnstorableConsultationText();

    AppContext& context_;
    db::Transaction Transacao_;
    int codigoPaciente_ = 0;
    int codigoAlocado_ = 0;  // the code InserirPaciente allocated
    QByteArray foto_;        // the stored photo's bytes, replaced only by the photo buttons
    QString andamentoLido_;  // the progress notes as read, to write them only when changed
    bool leaving_ = false;   // an exit handler is running

    QTabWidget* pgcPaciente_ = nullptr;
    QWidget* tabPerfilDoDia_ = nullptr;
    QWidget* tabPlano_ = nullptr;
    QWidget* tabGrafico_ = nullptr;
    QWidget* tabObservacoes_ = nullptr;
    QWidget* pnlGraficoPequeno_ = nullptr;
    QWidget* pnlConsultas_ = nullptr;

    QTabWidget* JvPageControl1_ = nullptr;
    QWidget* tabDadosGerais_ = nullptr;
    QWidget* tabEndereco_ = nullptr;
    QWidget* tabFinanceiro_ = nullptr;

    MaskedEdit* txtInclusao_ = nullptr;
    PhotoView* txtFoto_ = nullptr;
    QPushButton* btnAdicionaFoto_ = nullptr;
    QPushButton* btnRemoveFoto_ = nullptr;
    QPushButton* btnEditar_ = nullptr;
    QPushButton* btnExcluir_ = nullptr;
    QPushButton* btnConfirmar_ = nullptr;
    QPushButton* btnCancelar_ = nullptr;

    QLineEdit* txtCodigo_ = nullptr;
    QLineEdit* txtNome_ = nullptr;
    MaskedEdit* txtNascimento_ = nullptr;
    QLineEdit* txtIdade_ = nullptr;
    PickList* cboCor_ = nullptr;
    PickList* cboSexo_ = nullptr;
    UpperCaseMemo* txtObs_ = nullptr;
    QLineEdit* txtPesoP_ = nullptr;
    QLineEdit* txtEndereco_ = nullptr;
    PickList* txtCidade_ = nullptr;
    PickList* cboUF_ = nullptr;
    QLineEdit* txtBairro_ = nullptr;
    MaskedEdit* txtCEP_ = nullptr;
    MaskedEdit* txtFone1_ = nullptr;
    MaskedEdit* txtFone2_ = nullptr;
    MobileEdit* txtCelular_ = nullptr;
    QLineEdit* txtEmail_ = nullptr;
    QLineEdit* txtConvenio_ = nullptr;
    QLineEdit* txtValor_ = nullptr;
    QPlainTextEdit* txtAndamento_ = nullptr;

    QPushButton* btnMostraTudoE_ = nullptr;
    QPushButton* btnAlterarConsulta_ = nullptr;
    QPushButton* btnConfirmaConsulta_ = nullptr;
    QPushButton* btnCancelaConsulta_ = nullptr;
    QPushButton* btnSair_ = nullptr;
    QPushButton* btnExcluirConsulta_ = nullptr;
    QPushButton* btnNovaConsulta_ = nullptr;

    consultations::ConsultationLifecycle ciclo_;
    qint64 consultaAtual_ = 0;
    QDate dataConsultaAtual_;
    int consultasMostradas_ = 0;
    QString tituloGrafico_;
    DayProfileGrid* grade_ = nullptr;
    PlanPage* plano_ = nullptr;
    QMenu* popPlanos_ = nullptr;
    GrowthCharts* graficos_ = nullptr;

    // The controls that follow the browse/editing state (all the profile's edits
    // except txtIdade, plus the progress notes).
    std::vector<QWidget*> profileControls_;
};
