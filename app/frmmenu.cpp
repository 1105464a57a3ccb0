#include "frmmenu.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>

#include <QSysInfo>

#include "admin/frmbackup.h"
#include "admin/frmconfig.h"
#include "admin/frmnews.h"
#include "admin/frmsobre.h"
#include "app/settings.h"
#include "app/startup.h"
#include "common/dberrors.h"
#include "common/dialogs.h"
#include "common/guard.h"
#include "common/help.h"
#include "common/messages.h"
#include "common/opener.h"
#include "common/ptbr.h"
#include "db/upgrade.h"
#include "followup/frmconfirmaconsulta.h"
#include "followup/frmpesquisas.h"
#include "patients/frmpaciente.h"

TfrmMenu::TfrmMenu(std::function<int()> screenWidth, QWidget* parent)
    : QMainWindow(parent),
      screenWidth_(std::move(screenWidth)),
      Transacao_(BancoDeDados_, db::Transaction::Access::ReadOnly),
      qryAuxiliar_(Transacao_) {
    if (!screenWidth_)
        screenWidth_ = [] { return QGuiApplication::primaryScreen()->size().width(); };
    context_.connection = &BancoDeDados_;
    BancoDeDados_.setUser(databaseUser());
    BancoDeDados_.setPassword(databasePassword());
    BancoDeDados_.addAfterConnect([this] { BancoDeDadosAfterConnect(); });
    buildWindow();
}

TfrmMenu::~TfrmMenu() = default;

bool TfrmMenu::FormCreate() {
    if (screenWidth_() < startup::kLarguraMinima) {
        messages().information(startup::kResolucaoMinima);
        return false;
    }
    // The reference limit tables of the evaluations are compiled-in constants:
    // they exist before any window does.
    if (!openConnection()) return true;
    guarded([this] {
        readServerDate();
        statusDate_->setText(ptbr::longDate(QDate::currentDate()));
        const QString stored = LeRegistro(kChaveRegistro, QStringLiteral("CaminhoBD"));
        statusConnection_->setText(QStringLiteral("CONECTADO EM : ") + stored);
        statusConnection_->setToolTip(statusConnection_->text());
    });
    return true;
}

// Opens the stored database. When that fails, tries the default ones and stores
// the string that opened; a file held by another program of this computer stops
// at once. When nothing opens, the stored setting stays as it was and the box
// names every attempt with its reason. Returns true when connected.
bool TfrmMenu::openConnection() {
    const QString stored = LeRegistro(kChaveRegistro, QStringLiteral("CaminhoBD"));
    const QStringList attempts = startup::connectionAttempts(stored);
    QStringList failures;
    for (const QString& attempt : attempts) {
        BancoDeDados_.setDatabaseName(attempt);
        try {
            BancoDeDados_.open();
        } catch (const db::Error& e) {
            // A failure after the attach has closed the connection already (open()
            // never leaves it half open); make sure before the next attempt.
            BancoDeDados_.forceClose();
            if (attempt == stored && isDatabaseInUse(e)) {
                messages().error(dbErrorText(e, stored));
                return false;
            }
            failures << startup::failedAttempt(int(failures.size()) + 1, attempt, dbErrorText(e));
            continue;
        }
        if (attempt != stored) {
            GravaRegistro(kChaveRegistro, true, attempt, QStringLiteral("CaminhoBD"));
            messages().warning(startup::fallbackWarning(attempt));
        }
        return true;
    }
    // Later actions try the stored database again (the server default when none).
    BancoDeDados_.setDatabaseName(stored.trimmed().isEmpty() ? attempts.value(0) : stored);
    messages().error(startup::nothingOpened(failures));
    return false;
}

void TfrmMenu::readServerDate() {
    qryAuxiliar_.setSql(
        QStringLiteral("SELECT CAST('NOW' AS TIMESTAMP) AS DATA_ATUAL FROM RDB$DATABASE"));
    qryAuxiliar_.open();
    context_.serverDate = qryAuxiliar_.field(QStringLiteral("DATA_ATUAL")).asDateTime();
    Transacao_.commit();
}

void TfrmMenu::BancoDeDadosAfterConnect() {
    // A database made by an older program gets what the schema gained since (the
    // list's indexes and change stamp, nine-digit mobiles); when another station
    // holds the table the program works without them and the next start tries
    // again.
    db::upgradeSchema(BancoDeDados_);
    qryAuxiliar_.setSql(QStringLiteral("SELECT CRE_ORD_M FROM CONFIG_RELATORIOS"));
    qryAuxiliar_.open();
    const auto order =
        patientlist::orderFor(qryAuxiliar_.field(QStringLiteral("CRE_ORD_M")).asInteger());
    qryAuxiliar_.close();
    Transacao_.commit();
    model_.attach(BancoDeDados_, order);
    reopenList();
}

void TfrmMenu::reopenList() {
    if (!BancoDeDados_.isOpen()) {
        // Opening the connection runs BancoDeDadosAfterConnect, which loads the list.
        BancoDeDados_.open();
        return;
    }
    const QScopedValueRollback<bool> quiet(readingList_, true);
    model_.reload();
    moveCursorTo(0);
}

void TfrmMenu::moveCursorTo(int row) {
    if (row < 0 || row >= model_.rowCount()) return;
    const QModelIndex index = model_.index(row, PatientListModel::Nome);
    grdResultado_->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    grdResultado_->scrollTo(index);
}

// A new search starts from the list's first row and from what other stations
// have committed: the list is read again when the change stamp moved.
void TfrmMenu::txtBuscaChange(const QString& text) {
    const QScopedValueRollback<bool> quiet(readingList_, true);
    const bool newSearch = text.trimmed().size() == 1;
    if (newSearch && !BancoDeDados_.isOpen()) reopenList();  // connects and reads the list
    const auto batch = model_.batch();
    if (newSearch && model_.changedSinceRead()) reopenList();
    const int found = model_.locate(text);
    if (found >= 0) {
        moveCursorTo(found);
    } else if (newSearch) {
        // As if the list had been read again: the cursor on its first row.
        if (model_.startsAtListStart())
            moveCursorTo(0);
        else
            reopenList();
    }
}

// At the top of the rows read so far, the page before them is read; the grid keeps
// showing the same rows.
void TfrmMenu::grdResultadoScrolled(int value) {
    QScrollBar* bar = grdResultado_->verticalScrollBar();
    if (readingList_ || value != bar->minimum() || model_.startsAtListStart()) return;
    const int added = model_.fetchBefore();
    if (added == 0) return;
    const int rowHeight = grdResultado_->verticalHeader()->defaultSectionSize();
    bar->setValue(grdResultado_->verticalScrollMode() == QAbstractItemView::ScrollPerItem
                      ? value + added
                      : value + added * rowHeight);
}

void TfrmMenu::grdResultadoDblClick() {
    const int row = grdResultado_->currentIndex().row();
    const qint64 code = model_.codeAt(row);
    if (code == 0) return;
    TfrmPaciente frmPaciente(context_, this);
    frmPaciente.SelecionarPaciente(int(code));
    frmPaciente.setWindowTitle(model_.at(row).name);
    execModal(frmPaciente);
    refreshAfterModal();
}

void TfrmMenu::actIncluirPacienteExecute() {
    TfrmPaciente frmPaciente(context_, this);
    frmPaciente.MudaEstadoCamposPacientes(false);
    if (frmPaciente.InserirPaciente()) execModal(frmPaciente);
    refreshAfterModal();
}

// Schedules the selected patient's next appointment; the payment belongs to the
// end of a consultation and stays disabled here.
void TfrmMenu::actAgendarExecute() {
    const qint64 code = model_.codeAt(grdResultado_->currentIndex().row());
    if (code <= 0) {
        messages().information(
            QStringLiteral("Impossível Continuar. Paciente Inválido ou não Informado."));
        return;
    }
    TfrmConfirmaConsulta chooser(context_, QString(), QString::number(code), false, {}, this);
    execModal(chooser);
    refreshAfterModal();
}

// The searches only read: the list is left as it is.
void TfrmMenu::actPesquisaExecute() {
    TfrmPesquisas frmPesquisas(context_, this);
    execModal(frmPesquisas);
}

void TfrmMenu::actConfigExecute() {
    TfrmConfig frmConfig(context_, settingsStoreAccess(), this);
    execModal(frmConfig);
    txtBusca_->setFocus();
    txtBusca_->clear();
}

// The list does not redraw while the backup window works on the connection;
// afterwards the search starts afresh.
void TfrmMenu::actBackupExecute() {
    grdResultado_->setUpdatesEnabled(false);
    {
        BackupSettings settings{
            [](const QString& name) { return LeRegistro(kChaveRegistro, name); },
            [](const QString& name, const QString& value) {
                GravaRegistro(kChaveRegistro, true, value, name);
            },
            QSysInfo::machineHostName()};
        TfrmBackup frmBackup(BancoDeDados_, std::move(settings), {}, this);
        execModal(frmBackup);
    }
    grdResultado_->setUpdatesEnabled(true);
    txtBusca_->setFocus();
    txtBusca_->clear();
}

void TfrmMenu::actNewsExecute() {
    TfrmNews frmNews(enderecoNews(), this);
    execModal(frmNews);
}

void TfrmMenu::actSobreExecute() {
    TfrmSobre frmSobre(this);
    execModal(frmSobre);
}

void TfrmMenu::actAjudaExecute() {
    help::openTopic(help::contents());
}

void TfrmMenu::Label9Click() {
    openWebAddress(enderecoSite());
}

void TfrmMenu::refreshAfterModal() {
    reopenList();
    txtBusca_->setFocus();
    txtBusca_->clear();
}

bool TfrmMenu::txtBuscaKeyDown(QKeyEvent* key) {
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    grdResultado_->setFocus();
    return true;
}

bool TfrmMenu::grdResultadoKeyDown(QKeyEvent* key) {
    const bool control = (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
    // The first and last patients of the whole list, not of the rows read so far.
    if (control && key->key() == Qt::Key_Home && !model_.startsAtListStart()) {
        reopenList();
        return true;
    }
    if (control && key->key() == Qt::Key_End && !model_.endsAtListEnd()) {
        const QScopedValueRollback<bool> quiet(readingList_, true);
        model_.reloadAtEnd();
        moveCursorTo(model_.rowCount() - 1);
        return true;
    }
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    if (control) {
        txtBusca_->setFocus();
    } else {
        guarded([this] { grdResultadoDblClick(); });
    }
    return true;
}

bool TfrmMenu::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == txtBusca_) return txtBuscaKeyDown(key);
        if (watched == grdResultado_) return grdResultadoKeyDown(key);
    }
    return QMainWindow::eventFilter(watched, event);
}

void TfrmMenu::closeEvent(QCloseEvent* event) {
    if (messages().confirm(startup::kPerguntaSair)) {
        event->accept();
    } else {
        event->ignore();
    }
}
