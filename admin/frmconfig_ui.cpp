/*
 * Builds the configuration window's widgets and wires them to the handlers. buildWindow makes the
 * general, template and extra-field tabs and the exit button. Only then does it fill
 * confirmButtons_ with the four Confirmar buttons and connect signals, since both need every
 * button to exist. Both extra-field groups come from one routine driven by a name stem and a row
 * count, so they differ only in names, captions and the ConfigState their Alterar handler
 * receives. Most handlers pass through guardedSlot; the extra check boxes, the "Retirar" menu
 * item, the context-menu request and the exit button are connected directly.
 */
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "admin/configwidgets.h"
#include "admin/frmconfig.h"
#include "common/enterastab.h"
#include "common/guard.h"
#include "common/helpkey.h"
#include "common/inputwidgets.h"

using configwidgets::button;
using configwidgets::buttonRow;
using configwidgets::caption;
using configwidgets::named;

// The help topic follows the current tab: the callback returns its object name, TabSheet1,
// TabSheet2 or TabSheet4.
void TfrmConfig::buildWindow() {
    setObjectName(QStringLiteral("TfrmConfig"));
    installHelpKey(this, QStringLiteral("TfrmConfig"),
                   [this] { return pgcConfig_->currentWidget()->objectName(); });
    setWindowTitle(QStringLiteral("Configurações Gerais do Sistema"));
    // No title-bar buttons: "Voltar ao Menu Principal" is the way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(1000, 713);
    setMinimumSize(900, 640);

    pgcConfig_ = named(QStringLiteral("pgcConfig"), new QTabWidget);
    TabSheet1_ = buildGeneralTab();
    TabSheet4_ = buildExtrasTab();
    TabSheet2_ = buildTemplatesTab();
    // Tabs are added in a different order from the one they are built in, so templates come second
    // and extras third.
    pgcConfig_->addTab(TabSheet1_, QStringLiteral("Configurações Gerais do Sistema"));
    pgcConfig_->addTab(TabSheet2_, QStringLiteral("Configuração dos Planos de  Alimentação"));
    pgcConfig_->addTab(TabSheet4_, QStringLiteral("Configuração dos Campos Extras"));

    btnSair_ = button(QStringLiteral("btnSair"), QStringLiteral("Voltar ao Menu Principal"));
    btnSair_->setMinimumHeight(36);
    auto* main = new QVBoxLayout(this);
    main->addWidget(pgcConfig_, 1);
    main->addLayout(buttonRow({btnSair_}));

    // Filled only after all three tabs are built. An earlier fill would store null pointers.
    confirmButtons_ = {btnConfirmaG_, btnConfirmaPlano_, extrasA_.confirmar, extrasE_.confirmar};
    connectHandlers();
    connectTemplateHandlers();
    EnterAsTab::install(this);
}

QWidget* TfrmConfig::buildGeneralTab() {
    auto* tab = named(QStringLiteral("TabSheet1"), new QWidget);
    txtFoto_ = named(QStringLiteral("txtFoto"), new PhotoView);
    txtFoto_->setMinimumSize(280, 210);
    txtFoto_->setFrameShape(QFrame::StyledPanel);
    // With CustomContextMenu the view emits customContextMenuRequested instead of showing a menu
    // itself. connectHandlers routes that signal to popImagemPopup.
    txtFoto_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is a child of the window, not of the photo view.
    popImagem_ = named(QStringLiteral("popImagem"), new QMenu(this));
    mniInsere_ = popImagem_->addAction(QStringLiteral("Inserir / Alterar Fotos"));
    mniInsere_->setObjectName(QStringLiteral("mniInsere"));
    mniRetira_ = popImagem_->addAction(QStringLiteral("Retirar Foto Atual"));
    mniRetira_->setObjectName(QStringLiteral("mniRetira"));

    txtCabecalho_ = named(QStringLiteral("txtCabecalho"), new QPlainTextEdit);
    txtRodape_ = named(QStringLiteral("txtRodape"), new QPlainTextEdit);
    // Tab moves focus instead of typing a tab character, so Tab still walks through the form.
    for (QPlainTextEdit* memo : {txtCabecalho_, txtRodape_}) memo->setTabChangesFocus(true);

    auto* texts = new QGridLayout;
    texts->addWidget(caption(QStringLiteral("Logotipo"), txtFoto_), 0, 0);
    // The logo spans rows 1 to 3, beside both memos and the footer caption, while column 1 takes
    // the spare width.
    texts->addWidget(txtFoto_, 1, 0, 3, 1);
    texts->addWidget(caption(QStringLiteral("Cabeçalho"), txtCabecalho_), 0, 1);
    texts->addWidget(txtCabecalho_, 1, 1);
    texts->addWidget(caption(QStringLiteral("Rodapé"), txtRodape_), 2, 1);
    texts->addWidget(txtRodape_, 3, 1);
    texts->setColumnStretch(1, 1);

    radOrdem_ = named(QStringLiteral("radOrdem"),
                      new QGroupBox(QStringLiteral("  Ordenar Paciente no Menu por:     ")));
    // The button group keeps the two choices exclusive. Ids 0 and 1 tell them apart without
    // comparing widgets.
    ordem_ = new QButtonGroup(radOrdem_);
    auto* byName = named(QStringLiteral("radOrdemNome"), new QRadioButton(QStringLiteral("Nome")));
    auto* byNext = named(QStringLiteral("radOrdemProxima"),
                         new QRadioButton(QStringLiteral("Próxima Consulta")));
    ordem_->addButton(byName, 0);
    ordem_->addButton(byNext, 1);
    auto* orderRow = new QHBoxLayout(radOrdem_);
    orderRow->addWidget(byName);
    orderRow->addWidget(byNext);
    orderRow->addStretch();

    txtCaminhoBD_ = named(QStringLiteral("txtCaminhoBD"), new QLineEdit);
    txtUsuarioBD_ = named(QStringLiteral("txtUsuarioBD"), new QLineEdit);
    txtSenhaBD_ = named(QStringLiteral("txtSenhaBD"), new QLineEdit);
    txtSenhaBD_->setEchoMode(QLineEdit::Password);
    auto* connection = new QFormLayout;
    connection->addRow(caption(QStringLiteral("Localização do Banco de Dados:"), txtCaminhoBD_),
                       txtCaminhoBD_);
    connection->addRow(caption(QStringLiteral("Usuário do Banco de Dados:"), txtUsuarioBD_),
                       txtUsuarioBD_);
    connection->addRow(caption(QStringLiteral("Senha do Banco de Dados:"), txtSenhaBD_),
                       txtSenhaBD_);

    auto* note = named(QStringLiteral("Label4"),
                       new QLabel(QStringLiteral(
                           "IMPORTANTE\n"
                           "NOS WINDOWS XP COM SP2 (QUE JÁ UTILIZA O FIREWALL DO WINDOWS), DEVERÁ\n"
                           "SER LIBERADA A PORTA 3050 (REFERENTE AO FIREBIRD), PARA QUE A CONEXÃO\n"
                           "ENTRE O CLIENTE E SERVIDOR POSSAM SER ESTABELECIDAS.")));
    note->setAlignment(Qt::AlignCenter);

    btnAlteraG_ =
        button(QStringLiteral("btnAlteraG"), QStringLiteral("Alterar Configurações Gerais"));
    btnConfirmaG_ = button(QStringLiteral("btnConfirmaG"), QStringLiteral("Confirmar"));
    btnCancelaG_ = button(QStringLiteral("btnCancelaG"), QStringLiteral("Cancelar"));

    auto* layout = new QVBoxLayout(tab);
    layout->addLayout(texts, 1);
    layout->addWidget(radOrdem_);
    layout->addLayout(connection);
    layout->addWidget(note);
    layout->addLayout(buttonRow({btnAlteraG_, btnConfirmaG_, btnCancelaG_}));
    return tab;
}

QWidget* TfrmConfig::buildExtrasTab() {
    auto* tab = named(QStringLiteral("TabSheet4"), new QWidget);
    // The states must be set before connectHandlers, which copies each group's state into its
    // Alterar lambda.
    extrasA_.state = admin::ConfigState::ExtrasAnthropometry;
    extrasE_.state = admin::ConfigState::ExtrasExams;
    buildExtraGroup(
        extrasA_, QStringLiteral("  Campos Extras de  Antropometria   "), QStringLiteral("ExtraA"),
        4, QStringLiteral("Alterar Campos Extras de Antropometria"), QStringLiteral("ExtraA"));
    buildExtraGroup(extrasE_, QStringLiteral("  Campos Extras de  Exames   "),
                    QStringLiteral("ExtraE"), 3, QStringLiteral("Alterar Campos Extras de Exames"),
                    QStringLiteral("ExtraE"));
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(extrasA_.frame);
    layout->addWidget(extrasE_.frame);
    layout->addStretch();
    return tab;
}

// Numbers are two digits, zero padded. For stem "ExtraA" and i = 3 this makes chkExtraA03 and
// txtExtraA03, grid row 2, with the caption "Utilizar Campo Extra 03 com o nome de :". Rows are
// pushed in order, so rows[0] is field 01. Buttons are named from buttonStem, e.g.
// btnConfirmarExtraA.
void TfrmConfig::buildExtraGroup(ExtraGroup& group, const QString& frameCaption,
                                 const QString& stem, int count, const QString& buttonCaption,
                                 const QString& buttonStem) {
    group.frame = new QGroupBox(frameCaption);
    auto* grid = new QGridLayout;
    for (int i = 1; i <= count; ++i) {
        const QString number = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        ExtraRow row;
        row.check = named(QStringLiteral("chk") + stem + number,
                          new QCheckBox(QStringLiteral("Utilizar Campo Extra ") + number +
                                        QStringLiteral(" com o nome de :")));
        row.name = named(QStringLiteral("txt") + stem + number, new QLineEdit);
        row.name->setMaxLength(20);
        grid->addWidget(row.check, i - 1, 0);
        grid->addWidget(row.name, i - 1, 1);
        group.rows.push_back(row);
    }
    grid->setColumnStretch(1, 1);
    group.alterar = button(QStringLiteral("btnAlterar") + buttonStem, buttonCaption);
    group.confirmar =
        button(QStringLiteral("btnConfirmar") + buttonStem, QStringLiteral("Confirmar"));
    group.cancelar = button(QStringLiteral("btnCancelar") + buttonStem, QStringLiteral("Cancelar"));
    auto* layout = new QVBoxLayout(group.frame);
    layout->addLayout(grid);
    layout->addLayout(buttonRow({group.alterar, group.confirmar, group.cancelar}));
}

void TfrmConfig::connectHandlers() {
    connect(btnAlteraG_, &QPushButton::clicked, this, guardedSlot([this] { btnAlteraGClick(); }));
    connect(btnConfirmaG_, &QPushButton::clicked, this,
            guardedSlot([this] { btnConfirmaGClick(); }));
    connect(btnCancelaG_, &QPushButton::clicked, this, guardedSlot([this] { btnCancelaGClick(); }));
    for (ExtraGroup* group : {&extrasA_, &extrasE_}) {
        // Copied by value so each group's Alterar passes its own ConfigState. Confirmar and
        // Cancelar of both groups share one argument-free handler each.
        const admin::ConfigState state = group->state;
        connect(group->alterar, &QPushButton::clicked, this,
                guardedSlot([this, state] { btnAlterarExtraClick(state); }));
        connect(group->confirmar, &QPushButton::clicked, this,
                guardedSlot([this] { btnConfirmarExtraClick(); }));
        connect(group->cancelar, &QPushButton::clicked, this,
                guardedSlot([this] { btnCancelarExtraClick(); }));
        for (const ExtraRow& row : group->rows) {
            QCheckBox* check = row.check;
            // The box is captured so the handler knows which one was clicked.
            // QAbstractButton::clicked fires on user action or click(), not on setChecked, so
            // filling the boxes in code does not reach chkExtraClick.
            connect(check, &QCheckBox::clicked, this, [this, check] { chkExtraClick(check); });
        }
    }
    connect(txtFoto_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popImagemPopup(at); });
    connect(mniInsere_, &QAction::triggered, this, guardedSlot([this] { mniInsereClick(); }));
    connect(mniRetira_, &QAction::triggered, this, [this] { mniRetiraClick(); });
    // Going through close() makes the overridden closeEvent decide whether the window may shut.
    connect(btnSair_, &QPushButton::clicked, this, &QWidget::close);
}
