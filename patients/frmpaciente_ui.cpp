// The controls and layout of the patient window.
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/helpkey.h"
#include "common/inputwidgets.h"
#include "frmpaciente.h"
#include "patients/mobileedit.h"
#include "patients/profilelists.h"
#include "patients/profilerules.h"

namespace {

// Builds a W from the given constructor arguments and sets its object name. Other code looks
// controls up by these names, for example findChild in refusesUnstorableProfileText and the help
// key's page name.
template <typename W, typename... Args>
W* named(const char* name, Args&&... args) {
    auto* w = new W(std::forward<Args>(args)...);
    w->setObjectName(QLatin1String(name));
    return w;
}

QLineEdit* lineEdit(const char* name, int maxLength, Qt::Alignment align = Qt::AlignLeft) {
    auto* e = named<QLineEdit>(name);
    e->setMaxLength(maxLength);
    // The given horizontal alignment is combined with vertical centring. AlignRight therefore
    // gives right-aligned text centred in height, and the default gives left-aligned text.
    e->setAlignment(align | Qt::AlignVCenter);
    return e;
}

QPushButton* button(const char* name, const QString& caption) {
    auto* b = named<QPushButton>(name, caption);
    // With autoDefault off, a focused button does not become the dialog's default, so Enter in a
    // field does not press it.
    b->setAutoDefault(false);
    return b;
}

QLabel* label(const QString& text) {
    // The label has no parent here. It gets one when its row is added to a layout.
    return new QLabel(text);
}

// A row of controls, left to right; a null entry stretches.
QHBoxLayout* row(std::initializer_list<QWidget*> widgets) {
    auto* layout = new QHBoxLayout;
    // Zero margins let a row nest inside the tab layouts without adding a border of its own.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    for (QWidget* w : widgets) {
        // A null entry adds a stretch of factor 1. For example {label, edit, nullptr} keeps both
        // controls packed to the left.
        if (w)
            layout->addWidget(w);
        else
            layout->addStretch(1);
    }
    return layout;
}

}  // namespace

// The build order matters. The tab widgets and pnlGraficoPequeno_ must exist before buildChartArea
// hands them to GrowthCharts, and the field members must be created by the build*Tab calls before
// profileControls_ and the tab order use them.
void TfrmPaciente::buildWindow() {
    setObjectName(QStringLiteral("frmPaciente"));
    installHelpKey(this, QStringLiteral("TfrmPaciente"),
                   [this] { return pgcPaciente_->currentWidget()->objectName(); });
    setWindowTitle(QStringLiteral("Perfil do Paiente"));
    // CustomizeWindowHint turns off the default title-bar hints and WindowTitleHint restores only
    // the title.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(1000, 690);

    pgcPaciente_ = named<QTabWidget>("pgcPaciente");
    tabPerfilDoDia_ = named<QWidget>("tabPerfilDoDia");
    tabPlano_ = named<QWidget>("tabPlanoAlimentacao");
    tabGrafico_ = named<QWidget>("tabAcompanhamentoGrafico");
    tabObservacoes_ = named<QWidget>("tabObservacoes");

    auto* upper = new QHBoxLayout;
    upper->setContentsMargins(0, 0, 0, 0);
    upper->addWidget(buildProfilePanel());
    pnlGraficoPequeno_ = named<QWidget>("pnlGraficoPequeno");
    // The small chart panel takes all the width left over by the fixed-size profile panel.
    upper->addWidget(pnlGraficoPequeno_, 1);
    pnlConsultas_ = named<QWidget>("pnlConsultas");
    auto* day = new QVBoxLayout(tabPerfilDoDia_);
    day->setContentsMargins(3, 3, 3, 3);
    day->setSpacing(3);
    day->addLayout(upper);
    // The consultations panel takes the height left under the profile and chart row.
    day->addWidget(pnlConsultas_, 1);

    txtAndamento_ = named<QPlainTextEdit>("txtAndamento");
    // Tab moves the focus instead of inserting a tab character into the notes.
    txtAndamento_->setTabChangesFocus(true);
    auto* notes = new QVBoxLayout(tabObservacoes_);
    notes->addWidget(txtAndamento_);

    pgcPaciente_->addTab(tabPerfilDoDia_, QStringLiteral("Perfil do Dia"));
    pgcPaciente_->addTab(tabPlano_, QStringLiteral("Plano de Alimentação"));
    pgcPaciente_->addTab(tabGrafico_, QStringLiteral("Acompanhamento Gráfico"));
    pgcPaciente_->addTab(tabObservacoes_, QStringLiteral("Observações"));

    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);
    main->addWidget(pgcPaciente_, 1);
    main->addWidget(buildBottomPanel());

    // The list holds the profile fields and the notes memo. The read-only age field and the photo
    // are not in it.
    profileControls_ = {txtCodigo_,  txtInclusao_, txtNome_,     txtNascimento_, cboCor_,
                        cboSexo_,    txtObs_,      txtPesoP_,    txtEndereco_,   txtCidade_,
                        cboUF_,      txtBairro_,   txtCEP_,      txtFone1_,      txtFone2_,
                        txtCelular_, txtEmail_,    txtConvenio_, txtValor_,      txtAndamento_};
    // The Tab chain runs from txtCodigo_ to txtValor_ across the three tabs of JvPageControl1_. It
    // leaves out txtIdade_, which is read-only with click focus only, and txtAndamento_, which is
    // on another page.
    QWidget* previous = txtCodigo_;
    for (QWidget* next : {static_cast<QWidget*>(txtNome_), static_cast<QWidget*>(txtNascimento_),
                          static_cast<QWidget*>(cboCor_), static_cast<QWidget*>(cboSexo_),
                          static_cast<QWidget*>(txtObs_), static_cast<QWidget*>(txtPesoP_),
                          static_cast<QWidget*>(txtEndereco_), static_cast<QWidget*>(txtCidade_),
                          static_cast<QWidget*>(cboUF_), static_cast<QWidget*>(txtBairro_),
                          static_cast<QWidget*>(txtCEP_), static_cast<QWidget*>(txtFone1_),
                          static_cast<QWidget*>(txtFone2_), static_cast<QWidget*>(txtCelular_),
                          static_cast<QWidget*>(txtEmail_), static_cast<QWidget*>(txtConvenio_),
                          static_cast<QWidget*>(txtValor_)}) {
        setTabOrder(previous, next);
        previous = next;
    }
}

QWidget* TfrmPaciente::buildProfilePanel() {
    auto* panel = named<QFrame>("pnlPerfil");
    panel->setFrameShape(QFrame::StyledPanel);
    // The fixed size keeps the profile block steady while the window resizes, and the chart beside
    // it absorbs the change.
    panel->setFixedSize(660, 234);

    auto* title = label(QStringLiteral("Perfil do Paciente"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);

    // The inclusion date uses the same date mask as the birth date.
    txtInclusao_ = named<MaskedEdit>("txtInclusao", patients::kDateMask);
    txtInclusao_->setFixedWidth(90);
    txtFoto_ = named<PhotoView>("txtFoto");
    // The photo has a fixed frame, so the picture does not resize the left column.
    txtFoto_->setFixedSize(124, 92);
    btnAdicionaFoto_ = button("btnAdicionaFoto", QStringLiteral("Foto..."));
    btnAdicionaFoto_->setToolTip(QStringLiteral("Adicionar ou substituir a foto"));
    btnRemoveFoto_ = button("btnRemoveFoto", QStringLiteral("Remover"));
    btnRemoveFoto_->setToolTip(QStringLiteral("Remover a foto"));
    btnEditar_ = button("btnEditar", QStringLiteral("E&ditar Perfil"));
    btnExcluir_ = button("btnExcluir", QStringLiteral("E&xcluir Paciente"));
    btnConfirmar_ = button("btnConfirmar", QStringLiteral("&Confirmar"));
    btnCancelar_ = button("btnCancelar", QStringLiteral("&Cancelar"));

    // Confirmar and Cancelar take the places of Editar and Excluir.
    auto* commands = new QGridLayout;
    commands->setContentsMargins(0, 0, 0, 0);
    // Both buttons of each pair occupy the same grid cell, so whichever one is visible sits in the
    // same place.
    commands->addWidget(btnEditar_, 0, 0);
    commands->addWidget(btnConfirmar_, 0, 0);
    commands->addWidget(btnExcluir_, 1, 0);
    commands->addWidget(btnCancelar_, 1, 0);

    auto* left = new QVBoxLayout;
    left->setSpacing(3);
    // The trailing stretch keeps the fixed-width date field next to its label instead of spreading
    // across the column.
    left->addLayout(row({label(QStringLiteral("INCLUSÃO:")), txtInclusao_, nullptr}));
    left->addWidget(txtFoto_);
    left->addLayout(row({btnAdicionaFoto_, btnRemoveFoto_}));
    // The stretch pushes the command buttons to the bottom of the left column under the photo.
    left->addStretch(1);
    left->addLayout(commands);

    JvPageControl1_ = named<QTabWidget>("JvPageControl1");
    // Each build call creates its fields as members and returns its page, which is added here in
    // display order.
    tabDadosGerais_ = buildGeneralTab();
    tabEndereco_ = buildAddressTab();
    tabFinanceiro_ = buildFinancialTab();
    JvPageControl1_->addTab(tabDadosGerais_, QStringLiteral("Dados Gerais"));
    JvPageControl1_->addTab(tabEndereco_, QStringLiteral("Endereço"));
    JvPageControl1_->addTab(tabFinanceiro_, QStringLiteral("Financeiro"));

    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addWidget(JvPageControl1_, 1);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(6, 3, 6, 4);
    layout->setSpacing(3);
    layout->addWidget(title);
    layout->addLayout(body, 1);
    return panel;
}

QWidget* TfrmPaciente::buildGeneralTab() {
    auto* tab = named<QWidget>("tabDadosGerais");
    // The code field allows up to 9 characters, right-aligned like a number.
    txtCodigo_ = lineEdit("txtCodigo", 9, Qt::AlignRight);
    txtCodigo_->setFixedWidth(60);
    txtNome_ = lineEdit("txtNome", 100);
    txtNascimento_ = named<MaskedEdit>("txtNascimento", patients::kDateMask);
    txtNascimento_->setFixedWidth(90);
    // MontaGraficoIMC reads the age as a whole number and treats over 17 as an adult. An age of 18
    // selects the weight chart, and 17 selects BMI for age.
    txtIdade_ = lineEdit("txtIdade", 5, Qt::AlignHCenter);
    txtIdade_->setFixedWidth(36);
    txtIdade_->setReadOnly(true);
    txtIdade_->setFocusPolicy(Qt::ClickFocus);  // skipped by Tab
    cboCor_ = named<PickList>("cboCor");
    cboCor_->setItems(patients::colourList());
    cboCor_->setMinimumContentsLength(7);
    // The sex's text is what the growth curves follow. connectChartHandlers compares it with the
    // sex of the curves shown when a patient is loaded.
    cboSexo_ = named<PickList>("cboSexo");
    cboSexo_->setItems(patients::sexList());
    txtObs_ = named<UpperCaseMemo>("txtObs");
    txtObs_->setTabChangesFocus(true);
    // MontaGraficoIMC reads this value as a whole number and passes it with the visits to the
    // chart.
    txtPesoP_ = lineEdit("txtPesoP", 9, Qt::AlignRight);
    txtPesoP_->setFixedWidth(60);

    auto* layout = new QVBoxLayout(tab);
    layout->setSpacing(4);
    layout->addLayout(row({label(QStringLiteral("PAC.:")), txtCodigo_, txtNome_}));
    layout->addLayout(row({label(QStringLiteral("NAS.:")), txtNascimento_,
                           label(QStringLiteral("IDA.:")), txtIdade_, label(QStringLiteral("COR:")),
                           cboCor_, label(QStringLiteral("SEXO:")), cboSexo_, nullptr}));
    // The observation memo takes the height left in the tab after the fixed rows.
    layout->addWidget(txtObs_, 1);
    layout->addLayout(row({label(QStringLiteral("PESO PROGRAMADO (somente para Adulto):")),
                           txtPesoP_, label(QStringLiteral("KG")), nullptr}));
    return tab;
}

QWidget* TfrmPaciente::buildAddressTab() {
    auto* tab = named<QWidget>("tabEndereco");
    txtEndereco_ = lineEdit("txtEndereco", 60);
    txtCidade_ = named<PickList>("txtCidade");
    // The city is chosen from cityList, so its list sets its choices, and the minimum contents
    // length of 22 sets its width.
    txtCidade_->setItems(patients::cityList());
    txtCidade_->setMinimumContentsLength(22);
    cboUF_ = named<PickList>("cboUF");
    cboUF_->setItems(patients::stateList());
    txtBairro_ = lineEdit("txtBairro", 50);
    txtCEP_ = named<MaskedEdit>("txtCEP", patients::kPostalCodeMask);
    txtCEP_->setFixedWidth(90);
    txtFone1_ = named<MaskedEdit>("txtFone1", patients::kPhoneMask);
    txtFone2_ = named<MaskedEdit>("txtFone2", patients::kPhoneMask);
    // MobileEdit reformats each user edit itself, so it needs no mask of its own.
    txtCelular_ = named<MobileEdit>("txtCelular");
    // The two landline fields share one width, and the mobile field is a little wider.
    for (QLineEdit* phone : {txtFone1_, txtFone2_}) phone->setFixedWidth(100);
    txtCelular_->setFixedWidth(110);
    txtEmail_ = lineEdit("txtEmail", 100);

    auto* layout = new QVBoxLayout(tab);
    layout->setSpacing(4);
    layout->addLayout(row({label(QStringLiteral("ENDER.:")), txtEndereco_}));
    // The stretch between the city and UF pushes UF to the right edge of the row.
    layout->addLayout(row({label(QStringLiteral("CIDADE:")), txtCidade_, nullptr,
                           label(QStringLiteral("UF:")), cboUF_}));
    layout->addLayout(row(
        {label(QStringLiteral("BAIRRO:")), txtBairro_, label(QStringLiteral("CEP:")), txtCEP_}));
    layout->addLayout(row({label(QStringLiteral("FONES:")), txtFone1_, label(QStringLiteral("-")),
                           txtFone2_, label(QStringLiteral("CEL.:")), txtCelular_, nullptr}));
    layout->addLayout(row({label(QStringLiteral("EMAIL:")), txtEmail_}));
    layout->addStretch(1);
    return tab;
}

QWidget* TfrmPaciente::buildFinancialTab() {
    auto* tab = named<QWidget>("tabFinanceiro");
    txtConvenio_ = lineEdit("txtConvenio", 50);
    // The value is free text of up to 20 characters, right-aligned, with no mask or validator.
    txtValor_ = lineEdit("txtValor", 20, Qt::AlignRight);
    txtValor_->setFixedWidth(100);

    auto* layout = new QVBoxLayout(tab);
    layout->setSpacing(4);
    layout->addLayout(row({label(QStringLiteral("CONVÊNIO:")), txtConvenio_}));
    layout->addLayout(row({label(QStringLiteral("VALOR:")), txtValor_, nullptr}));
    layout->addStretch(1);
    return tab;
}

QWidget* TfrmPaciente::buildBottomPanel() {
    auto* panel = named<QFrame>("pnlBotoes");
    panel->setFrameShape(QFrame::StyledPanel);
    btnMostraTudoE_ = button("btnMostraTudoE", QStringLiteral("Mostrar Histórico do Paciente"));
    btnAlterarConsulta_ = button("btnAlterarConsulta", QStringLiteral("Alterar Consulta Atual"));
    btnConfirmaConsulta_ = button("btnConfirmaConsulta", QStringLiteral("Confirmar"));
    btnCancelaConsulta_ = button("btnCancelaConsulta", QStringLiteral("Cancelar"));
    btnSair_ = button("btnSair", QStringLiteral("Voltar ao Menu Principal"));
    btnExcluirConsulta_ = button("btnExcluirConsulta", QStringLiteral("Excluir Consulta Atual"));
    btnNovaConsulta_ = button("btnNovaConsulta", QStringLiteral("Iniciar Nova Consulta"));
    // The consultation's Confirmar and Cancelar appear, while a consultation is
    // edited, in the places of Iniciar Nova Consulta and Alterar Consulta Atual.
    btnConfirmaConsulta_->hide();
    // Both are hidden at the start, so the grid cells they share show Iniciar Nova Consulta and
    // Alterar Consulta Atual.
    btnCancelaConsulta_->hide();
    for (QPushButton* b : {btnMostraTudoE_, btnAlterarConsulta_, btnConfirmaConsulta_,
                           btnCancelaConsulta_, btnSair_, btnExcluirConsulta_, btnNovaConsulta_}) {
        // A common minimum size keeps each swapped pair the same size, so the row does not shift
        // when the buttons change places.
        b->setMinimumHeight(30);
        b->setMinimumWidth(170);
    }

    auto* layout = new QGridLayout(panel);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->addWidget(btnMostraTudoE_, 0, 0);
    layout->addWidget(btnAlterarConsulta_, 0, 1);
    layout->addWidget(btnCancelaConsulta_, 0, 1);
    // The stretching columns 2 and 4 keep Voltar ao Menu Principal between the left pair and the
    // right pair as the window widens.
    layout->setColumnStretch(2, 1);
    layout->addWidget(btnSair_, 0, 3);
    layout->setColumnStretch(4, 1);
    layout->addWidget(btnExcluirConsulta_, 0, 5);
    layout->addWidget(btnNovaConsulta_, 0, 6);
    // Column 6 is shared by Iniciar Nova Consulta and the consultation's Confirmar, and column 1
    // by Alterar and Cancelar.
    layout->addWidget(btnConfirmaConsulta_, 0, 6);
    return panel;
}
