#pragma once

#include <QMainWindow>
#include <functional>

#include "app/patientlist.h"
#include "common/appcontext.h"
#include "db/connection.h"
#include "db/query.h"
#include "db/transaction.h"

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// The main window: owns the shared connection and the server date for the whole
// run, lists every patient with the next appointment, finds a patient by the
// beginning of the name and opens the other windows.
class TfrmMenu : public QMainWindow {
    Q_OBJECT
public:
    // `screenWidth` gives the width of the screen in pixels (the real screen's
    // when empty).
    explicit TfrmMenu(std::function<int()> screenWidth = {}, QWidget* parent = nullptr);
    ~TfrmMenu() override;

    // The start-up sequence. Returns false when the program must end (screen too
    // narrow); otherwise the window is ready to be shown, connected or not.
    bool FormCreate();

    db::Connection& BancoDeDados() { return BancoDeDados_; }
    AppContext& context() { return context_; }
    const QDateTime& DATA_ATUAL() const { return context_.serverDate; }
    PatientListModel& patientList() { return model_; }

    void BancoDeDadosAfterConnect();
    void txtBuscaChange(const QString& text);
    void grdResultadoDblClick();
    void actAgendarExecute();
    void actIncluirPacienteExecute();
    // Opens the configuration window; a new list order applies from the next start,
    // so the list is not read again.
    void actConfigExecute();
    void actPesquisaExecute();
    void actBackupExecute();
    void actNewsExecute();
    void actSobreExecute();
    void actAjudaExecute();
    // Opens the maker's web site in the user's browser.
    void Label9Click();
    // Re-opens the list after a modal window returns: search emptied and focused,
    // cursor on the first row.
    void refreshAfterModal();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    QWidget* buildCommandBar();
    QWidget* buildBanner();
    void buildGrid();
    void buildActions();
    bool openConnection();
    void readServerDate();
    void reopenList();
    void moveCursorTo(int row);
    bool txtBuscaKeyDown(QKeyEvent* key);
    bool grdResultadoKeyDown(QKeyEvent* key);
    void grdResultadoScrolled(int value);

    std::function<int()> screenWidth_;
    db::Connection BancoDeDados_;
    db::Transaction Transacao_;  // read-only, ended after each read
    db::Query qryAuxiliar_;
    AppContext context_;
    PatientListModel model_;
    bool readingList_ = false;  // the list is being read: no page is fetched in between

    QLineEdit* txtBusca_ = nullptr;
    QTableView* grdResultado_ = nullptr;
    QLabel* statusDate_ = nullptr;
    QLabel* statusConnection_ = nullptr;
    QAction* actIncluirPaciente_ = nullptr;
    QAction* actPesquisa_ = nullptr;
    QAction* actConfig_ = nullptr;
    QAction* actBackup_ = nullptr;
    QAction* actNews_ = nullptr;
    QAction* actSobre_ = nullptr;
    QAction* actAjuda_ = nullptr;
    QAction* actSair_ = nullptr;
    QAction* actAgendar_ = nullptr;
};
