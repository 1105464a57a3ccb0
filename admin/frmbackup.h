#pragma once

#include <QDialog>
#include <functional>

#include "admin/backupjob.h"

class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace db {
class Connection;
}

// The settings kept outside the database that the window reads each time an
// operation starts (CaminhoNP, SenhaBackup) and writes (SenhaBackup).
struct BackupSettings {
    std::function<QString(const QString&)> read;
    std::function<void(const QString&, const QString&)> write;
    QString thisHostName;
};

// Saves the database into a new ZIP archive and puts a saved one back in place.
// Works on the main window's connection: closes it for the operation and opens
// it again, whatever happens.
class TfrmBackup : public QDialog {
    Q_OBJECT
public:
    TfrmBackup(db::Connection& connection, BackupSettings settings, admin::Clock clock = {},
               QWidget* parent = nullptr);

    void btnIniciarClick();
    void btnFecharClick() { reject(); }
    void txtDirDestinoButtonClick();
    void txtOrigemButtonClick();
    void chkProtegerClick(bool checked);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildWindow();
    QWidget* buildBackupPage();
    QWidget* buildRestorePage();
    void FazerBackup();
    void FazerRestauracao();
    // Checks common to both operations; shows the refusal and focuses `field`.
    bool databaseIsHere(QLineEdit* field, admin::Engine& engine, QString& file);
    void refuse(const QString& text, QLineEdit* field);
    void setRunning(bool running);
    void arquivoZipTotalPercentDone(double done);
    void reopenConnection();
    QString askArchivePassword(const QString& archive);

    db::Connection& connection_;
    BackupSettings settings_;
    admin::Clock clock_;
    bool running_ = false;

    QTabWidget* PageControl1_ = nullptr;
    QLineEdit* txtDirDestino_ = nullptr;
    QCheckBox* chkProteger_ = nullptr;
    QLineEdit* txtOrigem_ = nullptr;
    QPushButton* btnIniciar_ = nullptr;
    QPushButton* btnFechar_ = nullptr;
    QProgressBar* prbProgresso_ = nullptr;
};
