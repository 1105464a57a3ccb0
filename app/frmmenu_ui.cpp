// The main window's controls: command bar, banner, search edit, patient grid,
// scheduling button, link and status bar.
#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

#include "app/frmmenu.h"
#include "app/settings.h"
#include "common/guard.h"
#include "common/helpkey.h"
#include "common/uppercase.h"

namespace {

// Creates an action owned by `owner` and adds it to that widget, since an action's shortcut only
// fires once it belongs to a shown widget. The window context lets the shortcut work whichever
// child has focus, whether the search edit or the grid.
QAction* makeAction(QWidget* owner, const char* name, const QString& caption,
                    const QKeySequence& shortcut) {
    auto* action = new QAction(caption, owner);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    owner->addAction(action);
    return action;
}

// Builds a button that mirrors an action: a click triggers the action, and the enabled state is
// copied now and again on every `changed` signal. The caption is copied once, so a later change to
// the action's text does not reach the button. NoFocus keeps focus in the search edit or grid when
// the button is clicked. The button has no parent until a layout takes it.
QPushButton* buttonFor(const char* name, QAction* action) {
    auto* button = new QPushButton(action->text());
    button->setObjectName(QString::fromLatin1(name));
    button->setEnabled(action->isEnabled());
    button->setFocusPolicy(Qt::NoFocus);
    button->setMinimumHeight(34);
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
    QObject::connect(action, &QAction::changed, button,
                     [button, action] { button->setEnabled(action->isEnabled()); });
    return button;
}

// `setFixedWidth` sets both the minimum and maximum width, so a panel made here does not grow
// unless its maximum is raised again.
QLabel* statusPanel(int width) {
    auto* label = new QLabel;
    label->setFixedWidth(width);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

// Must run before `buildCommandBar` and before the scheduling button is made, because `buttonFor`
// reads each action's text and enabled state when the button is built.
void TfrmMenu::buildActions() {
    actIncluirPaciente_ =
        makeAction(this, "actIncluirPaciente", QStringLiteral("&Incluir Novo Paciente"),
                   QKeySequence(QStringLiteral("Ctrl+I")));
    actPesquisa_ = makeAction(this, "actPesquisa", QStringLiteral("&Pesquisas"),
                              QKeySequence(QStringLiteral("Ctrl+P")));
    actConfig_ = makeAction(this, "actConfig", QStringLiteral("Con&figurações"),
                            QKeySequence(QStringLiteral("Ctrl+F")));
    actBackup_ = makeAction(this, "actBackup", QStringLiteral("Cópia de &Segurança"),
                            QKeySequence(QStringLiteral("Ctrl+S")));
    actNews_ = makeAction(this, "actNews", QStringLiteral("&News"), {});
    actSobre_ = makeAction(this, "actSobre", QStringLiteral("So&bre"),
                           QKeySequence(QStringLiteral("Ctrl+B")));
    actAjuda_ = makeAction(this, "actAjuda", QStringLiteral("&Ajuda"),
                           QKeySequence(QStringLiteral("Ctrl+A")));
    actSair_ = makeAction(this, "actSair", QStringLiteral("Sai&r"),
                          QKeySequence(QStringLiteral("Ctrl+R")));
    actAgendar_ = makeAction(this, "actAgendar",
                             QStringLiteral("Agendar Consultas e Atualizar Financeiro"), {});
    // Closing goes through the window's `closeEvent`, like any other close.
    connect(actSair_, &QAction::triggered, this, &QWidget::close);
    // Each remaining action calls its handler through `guardedSlot`; Sair alone connects straight
    // to `close`.
    connect(actAgendar_, &QAction::triggered, this, guardedSlot([this] { actAgendarExecute(); }));
    connect(actPesquisa_, &QAction::triggered, this, guardedSlot([this] { actPesquisaExecute(); }));
    connect(actBackup_, &QAction::triggered, this, guardedSlot([this] { actBackupExecute(); }));
    connect(actIncluirPaciente_, &QAction::triggered, this,
            guardedSlot([this] { actIncluirPacienteExecute(); }));
    connect(actConfig_, &QAction::triggered, this, guardedSlot([this] { actConfigExecute(); }));
    connect(actNews_, &QAction::triggered, this, guardedSlot([this] { actNewsExecute(); }));
    connect(actSobre_, &QAction::triggered, this, guardedSlot([this] { actSobreExecute(); }));
    connect(actAjuda_, &QAction::triggered, this, guardedSlot([this] { actAjudaExecute(); }));
    // Ctrl+A selects all in the search edit; F1 always opens the manual.
    installHelpKey(this, QStringLiteral("TfrmMenu"));
}

// The stretch splits the bar into two groups: the four working commands on the left and News,
// Sobre, Ajuda and Sair on the right.
QWidget* TfrmMenu::buildCommandBar() {
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 8, 8, 4);
    row->addWidget(buttonFor("btnPaciente", actIncluirPaciente_));
    row->addWidget(buttonFor("JvXPButton1", actPesquisa_));
    row->addWidget(buttonFor("btnConfig", actConfig_));
    row->addWidget(buttonFor("btnBackup", actBackup_));
    row->addStretch();
    row->addWidget(buttonFor("JvXPButton3", actNews_));
    row->addWidget(buttonFor("btnSobre", actSobre_));
    row->addWidget(buttonFor("btnAjuda", actAjuda_));
    row->addWidget(buttonFor("btnSair", actSair_));
    return bar;
}

QWidget* TfrmMenu::buildBanner() {
    auto* banner = new QWidget;
    banner->setObjectName(QStringLiteral("banner"));
    // The selector names the banner's object name, so the gradient paints only the banner and does
    // not cascade into the two labels. Renaming the object at the line above would drop the
    // background.
    banner->setStyleSheet(
        QStringLiteral("#banner { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 "
                       "#2e7d32, stop:1 #8bc34a); }"));
    auto* row = new QHBoxLayout(banner);
    row->setContentsMargins(24, 12, 24, 12);
    auto* image1 = new QLabel(QStringLiteral("Calyndra 2.0"));
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setStyleSheet(QStringLiteral("color: white; font-size: 30px; font-weight: bold;"));
    auto* image2 = new QLabel(QStringLiteral("Nutrição Pediátrica"));
    image2->setObjectName(QStringLiteral("Image2"));
    image2->setStyleSheet(QStringLiteral("color: white; font-size: 18px; font-style: italic;"));
    row->addWidget(image1);
    row->addStretch();
    row->addWidget(image2);
    return banner;
}

// The grid shows the model directly, one whole row selected at a time, read-only. Its scrolling
// and double clicks are routed to this window's handlers.
void TfrmMenu::buildGrid() {
    grdResultado_ = new QTableView;
    grdResultado_->setObjectName(QStringLiteral("grdResultado"));
    grdResultado_->setModel(&model_);
    grdResultado_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdResultado_->setSelectionMode(QAbstractItemView::SingleSelection);
    grdResultado_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdResultado_->setShowGrid(false);
    grdResultado_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A scroll bar that is always present keeps the viewport width constant, so the width Nome
    // stretches into does not change as rows are loaded or cleared.
    grdResultado_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grdResultado_->setAlternatingRowColors(true);
    grdResultado_->verticalHeader()->hide();
    grdResultado_->verticalHeader()->setDefaultSectionSize(22);
    // Every row has the same fixed height of 22 pixels.
    grdResultado_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView* header = grdResultado_->horizontalHeader();
    header->setHighlightSections(false);
    // One width per column, indexed by column number, so the array must hold at least
    // `ColumnCount` entries. The 0 belongs to Nome, which is skipped in the loop.
    const int widths[] = {100, 55, 60, 0, 90, 50, 45, 75, 115, 115, 115};
    for (int c = 0; c < PatientListModel::ColumnCount; ++c) {
        if (c == PatientListModel::Nome) continue;
        header->setSectionResizeMode(c, QHeaderView::Fixed);
        header->resizeSection(c, widths[c]);
    }
    // Nome alone stretches and takes whatever width the fixed columns leave.
    header->setSectionResizeMode(PatientListModel::Nome, QHeaderView::Stretch);
    grdResultado_->setColumnHidden(PatientListModel::Fone2, true);
    grdResultado_->setColumnHidden(PatientListModel::Celular, true);
    // Routes the grid's events through this window's `eventFilter`.
    grdResultado_->installEventFilter(this);
    // The handler receives every change of the vertical scroll position.
    connect(grdResultado_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            guardedSlot([this](int value) { grdResultadoScrolled(value); }));
    connect(grdResultado_, &QTableView::doubleClicked, this,
            guardedSlot([this] { grdResultadoDblClick(); }));
}

// The order matters. Actions come first because the command bar and the scheduling button copy
// them. The grid is built before it is added to the body. The search edit exists before the tab
// order and focus are set at the end.
void TfrmMenu::buildWindow() {
    setObjectName(QStringLiteral("frmMenu"));
    setWindowTitle(QStringLiteral("Calyndra 2.0 - Menu Inicial"));
    resize(1015, 733);
    setStyleSheet(QStringLiteral("QMainWindow, #central { background: white; }"));
    buildActions();

    auto* central = new QWidget;
    central->setObjectName(QStringLiteral("central"));
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(buildCommandBar());
    column->addWidget(buildBanner());

    auto* body = new QVBoxLayout;
    body->setContentsMargins(12, 6, 12, 6);
    auto* label1 = new QLabel(
        QStringLiteral("Digite o nome do paciente a ser localizado e pressione o <ENTER>"));
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setAlignment(Qt::AlignCenter);
    // Plain text, so `<ENTER>` is shown literally instead of being read as a markup tag.
    label1->setTextFormat(Qt::PlainText);
    QFont bold = label1->font();
    bold.setBold(true);
    label1->setFont(bold);
    body->addWidget(label1);

    txtBusca_ = new QLineEdit;
    txtBusca_->setObjectName(QStringLiteral("txtBusca"));
    forceUpperCase(txtBusca_);
    txtBusca_->installEventFilter(this);
    // Fires on every change to the text, including ones made from code, not only on Enter.
    connect(txtBusca_, &QLineEdit::textChanged, this,
            guardedSlot([this](const QString& t) { txtBuscaChange(t); }));
    body->addWidget(txtBusca_);

    buildGrid();
    // The stretch factor of 1 gives the grid all spare height in the body.
    body->addWidget(grdResultado_, 1);

    auto* agendar = buttonFor("JvXPButton2", actAgendar_);
    body->addWidget(agendar);

    auto* label9 = new QLabel;
    label9->setObjectName(QStringLiteral("Label9"));
    // The site address is HTML-escaped so it shows literally inside the anchor. The handler
    // ignores the href and always calls `Label9Click`.
    label9->setText(QStringLiteral("<a href=\"site\">%1</a>").arg(enderecoSite().toHtmlEscaped()));
    label9->setTextFormat(Qt::RichText);
    label9->setCursor(Qt::PointingHandCursor);
    label9->setAlignment(Qt::AlignCenter);
    connect(label9, &QLabel::linkActivated, this, guardedSlot([this] { Label9Click(); }));
    body->addWidget(label9);
    column->addLayout(body, 1);
    setCentralWidget(central);

    statusDate_ = statusPanel(300);
    statusDate_->setObjectName(QStringLiteral("StatusBar1Panel0"));
    // The connection string rarely fits in 190 pixels: the panel starts at that
    // width and takes the rest of the bar.
    statusConnection_ = statusPanel(190);
    // The fixed width set by `statusPanel` also capped the maximum, so only the maximum is
    // reopened here to let the stretch factor below widen the panel.
    statusConnection_->setMinimumWidth(190);
    statusConnection_->setMaximumWidth(QWIDGETSIZE_MAX);
    statusConnection_->setObjectName(QStringLiteral("StatusBar1Panel1"));
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->addWidget(statusDate_);
    statusBar()->addWidget(statusConnection_, 1);
    // Tab moves from the search edit to the grid, and the window opens with the cursor in the
    // search edit.
    setTabOrder(txtBusca_, grdResultado_);
    txtBusca_->setFocus();
}
