/*
 * Runs the window's backup and restore after checking that the database file exists and that the
 * connection string reaches it on this computer. Each operation disables the buttons and runs its
 * job with a progress callback. It collects an OperationFailed message (or, for restore, a
 * db::Error), reopens the connection if it is still closed, and shows either success or the
 * failure. Backup closes the connection itself, while restore hands the job callbacks to close and
 * reopen it.
 */
#include "frmbackup.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>

#include "admin/backuptexts.h"
#include "admin/databaselocation.h"
#include "admin/frmsenha.h"
#include "admin/restorejob.h"
#include "common/dialogs.h"
#include "common/filedialogs.h"
#include "common/guard.h"
#include "common/messages.h"
#include "db/connection.h"
#include "db/error.h"

using namespace admin;

// The clock supplies the time used for the archive's name; when none is given, it reads the
// current local time.
TfrmBackup::TfrmBackup(db::Connection& connection, BackupSettings settings, Clock clock,
                       QWidget* parent)
    : QDialog(parent, kFixedDialogFlags),
      connection_(connection),
      settings_(std::move(settings)),
      clock_(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); })) {
    buildWindow();
}

void TfrmBackup::btnIniciarClick() {
    // Index 0 is the backup page and index 1 is the restore page, in the order buildWindow adds
    // them.
    if (PageControl1_->currentIndex() == 0) {
        FazerBackup();
    } else {
        FazerRestauracao();
    }
}

void TfrmBackup::refuse(const QString& text, QLineEdit* field) {
    messages().information(text);
    field->setFocus();
}

bool TfrmBackup::databaseIsHere(QLineEdit* field, Engine& engine, QString& file) {
    const QString installDir = settings_.read(QStringLiteral("CaminhoNP"));
    file = installedDatabaseFile(installDir);
    if (installDir.isEmpty() || !QFileInfo::exists(file)) {
        refuse(texts::kBancoNaoEncontrado, field);
        return false;
    }
    const DatabaseLocation location =
        locateDatabase(connection_.databaseName(), installDir, settings_.thisHostName);
    if (!location.onThisComputer) {
        refuse(texts::bancoNaoFicaAqui(connection_.databaseName()), field);
        return false;
    }
    // The engine uses the connection string's server part (empty for embedded) with the open
    // connection's user and password.
    engine = Engine{location.host, connection_.user(), connection_.password()};
    return true;
}

void TfrmBackup::FazerBackup() {
    const QString destination = txtDirDestino_->text().trimmed();
    if (destination.isEmpty()) return refuse(texts::kDestinoNaoInformado, txtDirDestino_);
    Engine engine;
    QString file;
    if (!databaseIsHere(txtDirDestino_, engine, file)) return;
    // Write permission is tested on the archive name built from one clock reading; runBackup
    // receives the clock itself.
    if (!canWriteIn(destination, archiveFileName(destination, clock_())))
        return refuse(texts::kSemPermissaoDestino, txtDirDestino_);

    // The window's connection stays closed while the backup runs; reopenConnection opens it again
    // on success and on a caught failure alike.
    connection_.forceClose();
    setRunning(true);
    QString failure;
    try {
        runBackup(
            {file, engine, destination, settings_.read(QStringLiteral("SenhaBackup")), clock_},
            [this](double done) { arquivoZipTotalPercentDone(done); });
    } catch (const OperationFailed& e) {
        failure = e.text();
    }
    setRunning(false);
    reopenConnection();
    if (failure.isEmpty()) {
        messages().notice(texts::kBackupSucesso);
    } else {
        refuse(failure, txtDirDestino_);
    }
    prbProgresso_->setValue(0);
}

QString TfrmBackup::askArchivePassword(const QString& archive) {
    try {
        if (!inspectArchive(archive).encrypted) return {};
    } catch (const ArchiveError&) {
        return {};  // the restore itself reports what is wrong with the archive
    }
    TfrmSenha frmSenha(false, this);
    // Cancelling the prompt gives an empty password, and the restore still runs with it.
    return execModal(frmSenha) == QDialog::Accepted ? frmSenha.senha() : QString();
}

void TfrmBackup::FazerRestauracao() {
    // Confirmation is asked before any field is checked.
    if (!messages().confirm(texts::kPerguntaRestaurar)) return;
    const QString archive = txtOrigem_->text().trimmed();
    if (archive.isEmpty()) return refuse(texts::kOrigemNaoInformada, txtOrigem_);
    if (!QFileInfo(archive).isFile()) return refuse(texts::kBackupNaoEncontrado, txtOrigem_);
    Engine engine;
    QString file;
    if (!databaseIsHere(txtOrigem_, engine, file)) return;
    const QString password = askArchivePassword(archive);

    setRunning(true);
    QString failure;
    try {
        // The restore gets close and open callbacks instead of having the connection closed here,
        // so the job decides when the connection is down.
        runRestore({file, engine, archive, password},
                   {[this] { connection_.forceClose(); }, [this] { connection_.open(); }},
                   [this](double done) { arquivoZipTotalPercentDone(done); });
    } catch (const OperationFailed& e) {
        failure = e.text();
    } catch (const db::Error& e) {
        failure = e.message();
    }
    setRunning(false);
    reopenConnection();
    if (failure.isEmpty()) {
        messages().notice(texts::kRestauracaoSucesso);
    } else {
        refuse(failure, txtOrigem_);
    }
    prbProgresso_->setValue(0);
}

void TfrmBackup::reopenConnection() {
    // Only a closed connection is reopened, since the restore's own open callback may already have
    // opened it.
    if (!connection_.isOpen()) guarded([this] { connection_.open(); });
}

void TfrmBackup::setRunning(bool running) {
    running_ = running;
    btnIniciar_->setEnabled(!running);
    btnFechar_->setEnabled(!running);
}

void TfrmBackup::arquivoZipTotalPercentDone(double done) {
    // The 0..1 fraction is rounded to a whole percent and clamped, so 0.456 shows 46 and 1.2 shows
    // 100. Events are processed without user input so the bar repaints while the job runs on this
    // thread, yet clicks and keys wait until it ends.
    prbProgresso_->setValue(qBound(0, int(done * 100.0 + 0.5), 100));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmBackup::txtDirDestinoButtonClick() {
    const QString folder =
        fileDialogs().existingDirectory(this, QStringLiteral("Salvar arquivo de backup em:"));
    if (!folder.isEmpty()) txtDirDestino_->setText(folder);
}

void TfrmBackup::txtOrigemButtonClick() {
    const QString archive =
        fileDialogs().openFileName(this, QStringLiteral("Selecione o arquivo a ser Restaurado"),
                                   QStringLiteral("Arquivos Compactados (*.zip *.ZIP)"));
    if (!archive.isEmpty()) txtOrigem_->setText(archive);
}

void TfrmBackup::chkProtegerClick(bool checked) {
    if (!checked) {
        // Unchecking erases the saved password at once.
        settings_.write(QStringLiteral("SenhaBackup"), QString());
        return;
    }
    TfrmSenha frmSenha(true, this);
    if (execModal(frmSenha) == QDialog::Accepted && !frmSenha.senha().isEmpty()) {
        settings_.write(QStringLiteral("SenhaBackup"), frmSenha.senha());
    } else {
        // Signals are blocked so that unchecking does not re-enter this handler with checked
        // false, which would also clear the saved password.
        const QSignalBlocker quiet(chkProteger_);
        chkProteger_->setChecked(false);
    }
}

void TfrmBackup::closeEvent(QCloseEvent* event) {
    if (running_) {
        event->ignore();
    } else {
        QDialog::closeEvent(event);
    }
}

void TfrmBackup::keyPressEvent(QKeyEvent* event) {
    // Escape closes the window only through "Fechar", and never while it works.
    if (event->key() == Qt::Key_Escape && running_) return;
    QDialog::keyPressEvent(event);
}
