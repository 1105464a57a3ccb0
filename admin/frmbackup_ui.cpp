/*
 * Builds the backup window's widgets in code: a tab control with a backup page and a restore page,
 * then start and close buttons, then a progress bar. Each widget gets an object name matching its
 * member. The picker buttons, the checkbox and Iniciar are wired through guardedSlot, while Fechar
 * is connected directly.
 */
#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "admin/frmbackup.h"
#include "common/guard.h"
#include "common/helpkey.h"

namespace {

QLabel* label(const char* name, const QString& text) {
    auto* l = new QLabel(text);
    l->setObjectName(QLatin1String(name));
    return l;
}

// An edit with a button at its right that opens the system's picker.
QWidget* pickerRow(QLineEdit* edit, const char* buttonName, QObject* receiver,
                   std::function<void()> pick) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* button = new QToolButton;
    button->setObjectName(QLatin1String(buttonName));
    button->setText(QStringLiteral("..."));
    // With NoFocus, the picker button never takes keyboard focus, so tabbing skips it.
    button->setFocusPolicy(Qt::NoFocus);
    QObject::connect(button, &QToolButton::clicked, receiver, guardedSlot(std::move(pick)));
    // Stretch factor 1 lets the edit take all the width the button leaves.
    layout->addWidget(edit, 1);
    layout->addWidget(button);
    return row;
}

}  // namespace

QWidget* TfrmBackup::buildBackupPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet1"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(label("lblDirDestino", QStringLiteral("Salvar arquivo de backup em:")));
    txtDirDestino_ = new QLineEdit;
    txtDirDestino_->setObjectName(QStringLiteral("txtDirDestino"));
    // Read-only, so the destination folder can only come from the picker; the restore's origin
    // edit, by contrast, accepts a typed path.
    txtDirDestino_->setReadOnly(true);
    layout->addWidget(
        pickerRow(txtDirDestino_, "btnDirDestino", this, [this] { txtDirDestinoButtonClick(); }));
    chkProteger_ = new QCheckBox(QStringLiteral("Proteger a cópia com senha"));
    chkProteger_->setObjectName(QStringLiteral("chkProteger"));
    // Starts checked when a backup password is already saved; setting it before the connect keeps
    // this from running chkProtegerClick.
    chkProteger_->setChecked(!settings_.read(QStringLiteral("SenhaBackup")).isEmpty());
    connect(chkProteger_, &QCheckBox::toggled, this,
            guardedSlot([this](bool checked) { chkProtegerClick(checked); }));
    layout->addWidget(chkProteger_);
    layout->addStretch();
    return page;
}

QWidget* TfrmBackup::buildRestorePage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet2"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(label("Label1", QStringLiteral("Selecione o arquivo a ser Restaurado:")));
    txtOrigem_ = new QLineEdit;
    txtOrigem_->setObjectName(QStringLiteral("txtOrigem"));
    layout->addWidget(pickerRow(txtOrigem_, "btnOrigem", this, [this] { txtOrigemButtonClick(); }));
    layout->addStretch();
    return page;
}

void TfrmBackup::buildWindow() {
    setObjectName(QStringLiteral("frmBackup"));
    installHelpKey(this, QStringLiteral("TfrmBackup"));
    setWindowTitle(QStringLiteral("Controle de Cópias de Segurança"));
    PageControl1_ = new QTabWidget;
    PageControl1_->setObjectName(QStringLiteral("PageControl1"));
    PageControl1_->setDocumentMode(true);
    PageControl1_->addTab(buildBackupPage(), style()->standardIcon(QStyle::SP_DialogSaveButton),
                          QStringLiteral("Criar Cópia de Segurança"));
    PageControl1_->addTab(buildRestorePage(), style()->standardIcon(QStyle::SP_BrowserReload),
                          QStringLiteral("Restaurar Cópia de Segurança"));

    btnIniciar_ = new QPushButton(QStringLiteral("&Iniciar"));
    btnIniciar_->setObjectName(QStringLiteral("btnIniciar"));
    btnFechar_ = new QPushButton(QStringLiteral("&Fechar"));
    btnFechar_->setObjectName(QStringLiteral("btnFechar"));
    // Neither button becomes the default, so Enter neither starts an operation nor closes the
    // window.
    btnIniciar_->setAutoDefault(false);
    btnFechar_->setAutoDefault(false);
    connect(btnIniciar_, &QPushButton::clicked, this, guardedSlot([this] { btnIniciarClick(); }));
    connect(btnFechar_, &QPushButton::clicked, this, [this] { btnFecharClick(); });
    prbProgresso_ = new QProgressBar;
    prbProgresso_->setObjectName(QStringLiteral("prbProgresso"));
    // The range 0..100 matches the whole percentages that arquivoZipTotalPercentDone sets.
    prbProgresso_->setRange(0, 100);
    prbProgresso_->setValue(0);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnIniciar_);
    buttons->addWidget(btnFechar_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    layout->addWidget(PageControl1_, 1);
    layout->addLayout(buttons);
    layout->addWidget(prbProgresso_);
    // The size is fixed at no less than 545×183, grown to the layout's size hint when the contents
    // need more.
    setFixedSize(QSize(545, 183).expandedTo(sizeHint()));
}
