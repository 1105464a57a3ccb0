/*
 * Runs the main window against a fresh test database, with patients seeded through a separate
 * connection. Each test seeds rows and the list-order setting, then calls startMenu, which closes
 * that seeding connection before building and showing the window. Tests that seed after the window
 * is up reopen it first. Message boxes are recorded and answered by ScriptedMessages, and any box
 * a test leaves unchecked fails it in cleanup. Modal dialogs are driven by ModalScript
 * expectations keyed by the dialog's object name; a pending count of zero proves that dialog
 * opened.
 */
#include <QAction>
#include <QLineEdit>
#include <QSettings>
#include <QTableView>
#include <QtTest>

#include <QPushButton>
#include "app/frmmenu.h"
#include "app/settings.h"
#include "app/startup.h"
#include "common/edits.h"
#include "db/query.h"
#include "modalscript.h"
#include "scriptedmessages.h"
#include "testdb.h"

using testsupport::ScriptedMessages;
using testsupport::TestDatabase;

// The main window on a real database: list order, finding a patient, keys and the
// exit question.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void listOrderFollowsConfiguration_data();
    void listOrderFollowsConfiguration();
    void listShowsColumnsInBrazilianFormats();
    void searchReopensOnFirstLetterAndMovesTheCursor();
    void searchMisses_data();
    void searchMisses();
    void searchIsCaseSensitive();
    void keysMoveBetweenSearchAndGrid();
    void exitAsksFirst_data();
    void exitAsksFirst();
    void refreshErrorEndsInTheErrorBox();
    void schedulingFromTheListRefreshesIt();
    void openingAPatient_data();
    void openingAPatient();
    void newPatientCancelledLeavesNothing();
    void searchesOpenWithCtrlP();

private:
    void addPatient(int code, const QString& name, const QDate& next = {}, const QTime& time = {});
    void setOrder(const QString& value);
    void startMenu();
    QStringList names() const;
    QString currentName() const;
    void type(const QString& text);

    // Owned per test and torn down in cleanup in the order window, seeder, database, boxes, so the
    // window lets go of the database before it is removed.
    std::unique_ptr<TestDatabase> database_;
    std::unique_ptr<db::Connection> seeder_;
    std::unique_ptr<ScriptedMessages> boxes_;
    std::unique_ptr<TfrmMenu> menu_;
    QLineEdit* txtBusca_ = nullptr;
    QTableView* grid_ = nullptr;
};

// Clearing the stored settings and then writing the database path under "CaminhoBD" makes each
// test's window open this test's own database and nothing left over from an earlier run.
void TestMainWindow::init() {
    QSettings(QSettings::NativeFormat, QSettings::UserScope, "Calyndra", "Calyndra20").clear();
    database_ = std::make_unique<TestDatabase>();
    seeder_ = database_->connection();
    boxes_ = std::make_unique<ScriptedMessages>();
    GravaRegistro(kChaveRegistro, true, database_->path(), "CaminhoBD");
}

// Boxes are taken before the window is closed because closing asks the exit question, answered Yes
// here, which must not count as unchecked. The check comes last so teardown runs even when it
// fails.
void TestMainWindow::cleanup() {
    const QStringList unchecked = boxes_->take();
    if (menu_) {
        boxes_->answer(true);
        menu_->close();
    }
    menu_.reset();
    seeder_.reset();
    database_.reset();
    boxes_.reset();
    QVERIFY2(unchecked.isEmpty(), qPrintable(unchecked.join('|')));
}

// Each call commits its own transaction, so the row is committed when the window reads the list.
// The birth date is fixed at '07/20/2015', which the list shows as 20/07/2015. Default next and
// time arguments leave the appointment null.
void TestMainWindow::addPatient(int code, const QString& name, const QDate& next,
                                const QTime& time) {
    db::Transaction t(*seeder_);
    db::Query q(t);
    q.setSql(
        "INSERT INTO PACIENTES (PAC_COD__, PAC_INC__, PAC_NOM__, PAC_SEX__, PAC_COR__, PAC_NAS__, "
        "PAC_FON_1, PAC_CON_P, PAC_CON_H) VALUES (:C, CAST('TODAY' AS DATE), :N, 'M', 'BRANCO', "
        "'07/20/2015', '(11) 2345-6789', :P, :H)");
    q.param("C").setInteger(code);
    q.param("N").setText(name);
    q.param("P").setDate(next);  // an invalid date binds as null
    q.param("H").setTime(time);
    q.exec();
    t.commit();
}

// Any value other than "null" goes through toInt, so a non-numeric string sets order 0.
void TestMainWindow::setOrder(const QString& value) {
    db::Transaction t(*seeder_);
    db::Query q(t);
    // CRE_ORD_M is declared NOT NULL; an older database may still hold a null, so
    // the constraint is lifted for that case.
    if (value == "null") {
        // The ALTER is committed before the UPDATE is set on the same transaction and query
        // objects.
        q.setSql("ALTER TABLE CONFIG_RELATORIOS ALTER CRE_ORD_M DROP NOT NULL");
        q.exec();
        t.commit();
        q.setSql("UPDATE CONFIG_RELATORIOS SET CRE_ORD_M = NULL");
    } else {
        q.setSql("UPDATE CONFIG_RELATORIOS SET CRE_ORD_M = " + QString::number(value.toInt()));
    }
    q.exec();
    t.commit();
}

void TestMainWindow::startMenu() {
    seeder_->close();
    menu_ = std::make_unique<TfrmMenu>([] { return 1280; });
    // FormCreate must succeed without raising any box; a box here would mean the window could not
    // open the database.
    QVERIFY(menu_->FormCreate());
    QVERIFY(boxes_->take().isEmpty());
    menu_->show();
    QVERIFY(QTest::qWaitForWindowExposed(menu_.get()));
    // Both widgets are found by object name; renaming them in the window breaks every test here.
    txtBusca_ = menu_->findChild<QLineEdit*>("txtBusca");
    grid_ = menu_->findChild<QTableView*>("grdResultado");
    QVERIFY(txtBusca_ && grid_);
}

QStringList TestMainWindow::names() const {
    QStringList out;
    for (int r = 0; r < menu_->patientList().rowCount(); ++r)
        out << menu_->patientList().at(r).name;
    return out;
}

QString TestMainWindow::currentName() const {
    const int row = grid_->currentIndex().row();
    // With no current index the row is -1, which yields an empty name instead of an out-of-range
    // lookup.
    return row < 0 ? QString() : menu_->patientList().at(row).name;
}

// Focus is set first so the keys reach the search box as a user's typing would.
void TestMainWindow::type(const QString& text) {
    txtBusca_->setFocus();
    QTest::keyClicks(txtBusca_, text);
}

void TestMainWindow::listOrderFollowsConfiguration_data() {
    QTest::addColumn<QString>("order");
    QTest::addColumn<QStringList>("expected");
    // With order null or 0 the four names come back alphabetically whatever their appointments.
    const QStringList byName = {"ANA", "BRUNO", "CARLA", "DANIEL"};
    QTest::newRow("null: by name") << "null" << byName;
    QTest::newRow("0: by name") << "0" << byName;
    // Appointments: DANIEL and ANA tie on the date and differ on the time; a
    // patient without an appointment comes first, as nulls sort first.
    QTest::newRow("1: by appointment, then time, then name")
        << "1" << QStringList{"CARLA", "DANIEL", "ANA", "BRUNO"};
}

void TestMainWindow::listOrderFollowsConfiguration() {
    QFETCH(QString, order);
    QFETCH(QStringList, expected);
    addPatient(1, "BRUNO", QDate(2026, 12, 20), QTime(8, 0));
    addPatient(2, "ANA", QDate(2026, 12, 15), QTime(14, 30));
    addPatient(3, "DANIEL", QDate(2026, 12, 15), QTime(9, 0));
    addPatient(4, "CARLA");
    setOrder(order);
    startMenu();
    QCOMPARE(names(), expected);
    // The cursor starts on the first row of whichever order applies.
    QCOMPARE(currentName(), expected.first());
}

void TestMainWindow::listShowsColumnsInBrazilianFormats() {
    addPatient(7, QString::fromUtf8("JOÃO CONCEIÇÃO"), QDate(2027, 1, 5), QTime(16, 30));
    startMenu();
    const auto& model = menu_->patientList();
    auto cell = [&](int column) {
        return model.data(model.index(0, column), Qt::DisplayRole).toString();
    };
    // The stored date 2027-01-05 is displayed day first as "05/01/2027"; times drop seconds.
    QCOMPARE(cell(PatientListModel::ProxConsulta), QStringLiteral("05/01/2027"));
    QCOMPARE(cell(PatientListModel::Hora), QStringLiteral("16:30"));
    QCOMPARE(cell(PatientListModel::Codigo), QStringLiteral("7"));
    QCOMPARE(cell(PatientListModel::Nome), QString::fromUtf8("JOÃO CONCEIÇÃO"));
    QCOMPARE(cell(PatientListModel::Nascimento), QStringLiteral("20/07/2015"));
    QCOMPARE(cell(PatientListModel::Fone1), QStringLiteral("(11) 2345-6789"));
    QCOMPARE(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("Próx. Consulta"));
    QVERIFY(grid_->isColumnHidden(PatientListModel::Fone2));
    QVERIFY(grid_->isColumnHidden(PatientListModel::Celular));
    QVERIFY(!grid_->isColumnHidden(PatientListModel::Fone1));
    QCOMPARE(menu_->windowTitle(), QStringLiteral("Calyndra 2.0 - Menu Inicial"));
}

void TestMainWindow::searchReopensOnFirstLetterAndMovesTheCursor() {
    addPatient(1, "ANA");
    addPatient(2, "ANDRE");
    addPatient(3, "BEATRIZ");
    startMenu();
    // Reopened so that patients can be committed while the window is already showing the list.
    seeder_->open();

    addPatient(4, "ALICE");  // committed after the list was read
    type("A");
    // ALICE shows even though it was committed after startMenu, because the first letter re-reads
    // the list.
    QCOMPARE(names(), (QStringList{"ALICE", "ANA", "ANDRE", "BEATRIZ"}));
    QCOMPARE(currentName(), QStringLiteral("ALICE"));

    addPatient(5, "ANAIS");
    type("N");  // "AN": the cursor moves, the list is not read again
    QCOMPARE(names().size(), 4);
    QCOMPARE(currentName(), QStringLiteral("ANA"));
    type("D");
    QCOMPARE(currentName(), QStringLiteral("ANDRE"));

    QTest::keyClick(txtBusca_, Qt::Key_Backspace);
    QTest::keyClick(txtBusca_, Qt::Key_Backspace);  // back to "A": read again
    // Five rows now, because ANAIS was committed before this second first-letter re-read.
    QCOMPARE(names().size(), 5);
    QCOMPARE(currentName(), QStringLiteral("ALICE"));

    // Clearing the search leaves the cursor where it is.
    txtBusca_->clear();
    type("B");
    QCOMPARE(currentName(), QStringLiteral("BEATRIZ"));
    txtBusca_->clear();
    QCOMPARE(currentName(), QStringLiteral("BEATRIZ"));
}

void TestMainWindow::searchMisses_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    // After "BE" the cursor is on BEATRIZ; a miss keeps it there.
    QTest::newRow("no name matches") << "BEX"
                                     << "BEATRIZ";
    // The appointment order puts CARLOS first; " A" re-reads the list (one
    // character once trimmed) and, matching nothing, stays on the first row.
    QTest::newRow("leading space") << " A"
                                   << "CARLOS";
}

void TestMainWindow::searchMisses() {
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    addPatient(1, "ANA", QDate(2026, 12, 20), QTime(10, 0));
    addPatient(2, "BEATRIZ", QDate(2026, 12, 21), QTime(10, 0));
    addPatient(3, "CARLOS", QDate(2026, 12, 14), QTime(10, 0));
    setOrder("1");
    startMenu();
    type(typed);
    QCOMPARE(currentName(), expected);
}

// The slot is called directly, without the line edit. "an" skips ANA and lands on "ana lima"
// because matching keeps case. "ANA " with its trailing space matches no name, so the cursor stays
// where it was.
void TestMainWindow::searchIsCaseSensitive() {
    addPatient(1, "ANA");
    addPatient(2, "BEATRIZ");
    addPatient(3, "ana lima");
    startMenu();
    menu_->txtBuscaChange("B");
    QCOMPARE(currentName(), QStringLiteral("BEATRIZ"));
    menu_->txtBuscaChange("an");
    QCOMPARE(currentName(), QStringLiteral("ana lima"));
    menu_->txtBuscaChange("ANA ");
    QCOMPARE(currentName(), QStringLiteral("ana lima"));
    menu_->txtBuscaChange("AN");
    QCOMPARE(currentName(), QStringLiteral("ANA"));
}

void TestMainWindow::keysMoveBetweenSearchAndGrid() {
    addPatient(1, "ANA");
    startMenu();
    // Return in the search box moves focus to the grid; Ctrl+Return in the grid sends it back.
    type("A");
    QTest::keyClick(txtBusca_, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), grid_);
    QTest::keyClick(grid_, Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), txtBusca_);
    // Enter with any other modifiers opens the patient, as a double click does.
    testsupport::ModalScript modals;
    // The patient window is rejected at once; the test only needs to know it opened.
    modals.expect("frmPaciente", [](QDialog&) { return int(QDialog::Rejected); });
    grid_->setFocus();
    QTest::keyClick(grid_, Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(modals.pending(), 0);
}

void TestMainWindow::exitAsksFirst_data() {
    QTest::addColumn<bool>("useExitCommand");
    QTest::addColumn<bool>("answer");
    QTest::newRow("close box, No") << false << false;
    QTest::newRow("close box, Yes") << false << true;
    QTest::newRow("Sair, No") << true << false;
    QTest::newRow("Sair, Yes") << true << true;
}

void TestMainWindow::exitAsksFirst() {
    QFETCH(bool, useExitCommand);
    QFETCH(bool, answer);
    startMenu();
    boxes_->answer(answer);
    if (useExitCommand) {
        // Ctrl+R is the exit command; both it and the close box must ask the same question, shown
        // as a "confirm:" box.
        QTest::keyClick(menu_.get(), Qt::Key_R, Qt::ControlModifier);
    } else {
        menu_->close();
    }
    QCOMPARE(boxes_->take(), QStringList{"confirm: " + startup::kPerguntaSair});
    // The window stays visible only when the answer is No.
    QCOMPARE(menu_->isVisible(), !answer);
    // After Yes the window is already closed; dropping it keeps cleanup from closing it and asking
    // a second time.
    if (answer) menu_.reset();
}

void TestMainWindow::refreshErrorEndsInTheErrorBox() {
    addPatient(1, "ANA");
    startMenu();
    // The open connection is dropped and pointed at a file in a folder that does not exist. The
    // re-read on the first letter then fails with an I/O error, which must end in exactly one
    // error box while the window stays up.
    menu_->BancoDeDados().forceClose();
    menu_->BancoDeDados().setDatabaseName(QDir::tempPath() + "/calyndra-nao-existe/DADOS.FDB");
    type("A");
    const QStringList shown = boxes_->take();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].startsWith("error: ") && shown[0].contains("I/O error"),
             qPrintable(shown[0]));
    QVERIFY(menu_->isVisible());
}

void TestMainWindow::schedulingFromTheListRefreshesIt() {
    startMenu();
    // An empty list: no patient to schedule.
    menu_->findChild<QPushButton*>("JvXPButton2")->click();
    QCOMPARE(boxes_->take(),
             QStringList{"information: Impossível Continuar. Paciente Inválido ou não Informado."});

    // Opened for the two inserts and closed again, as startMenu leaves it, before the search
    // re-reads the list.
    seeder_->open();
    addPatient(1, "ANA");
    addPatient(2, "BRUNO");
    seeder_->close();
    type("B");
    QCOMPARE(currentName(), QStringLiteral("BRUNO"));
    testsupport::ModalScript modals;
    modals.expect("frmConfirmaConsulta", [](QDialog& chooser) {
        // The chooser is expected with JvXPButton1 disabled. If it is enabled the script rejects,
        // which leaves the appointment dialog pending and fails the test.
        if (chooser.findChild<QPushButton*>("JvXPButton1")->isEnabled())
            return int(QDialog::Rejected);
        chooser.findChild<QPushButton*>("btnPaciente")->click();
        chooser.findChild<QPushButton*>("JvXPButton2")->click();
        return chooser.result();
    });
    modals.expect("frmProximaConsulta", [](QDialog& d) {
        // The fields take text in the day-first format the window uses.
        d.findChild<DateEdit*>("txtData")->setText("21/12/2026");
        d.findChild<TimeEdit*>("txtHora")->setText("15:00");
        d.findChild<QPushButton*>("btnConfirmaConsulta")->click();
        return d.result();
    });
    menu_->findChild<QPushButton*>("JvXPButton2")->click();
    QCOMPARE(modals.pending(), 0);
    QVERIFY(modals.unexpected().isEmpty());
    // The list shows the new appointment; the search is empty and focused.
    QCOMPARE(txtBusca_->text(), QString());
    QCOMPARE(QApplication::focusWidget(), txtBusca_);
    QCOMPARE(currentName(), QStringLiteral("ANA"));
    const auto& model = menu_->patientList();
    // Row 1 of the refreshed list carries the date and time entered in the appointment dialog.
    QCOMPARE(model.data(model.index(1, PatientListModel::ProxConsulta), Qt::DisplayRole).toString(),
             QStringLiteral("21/12/2026"));
    QCOMPARE(model.data(model.index(1, PatientListModel::Hora), Qt::DisplayRole).toString(),
             QStringLiteral("15:00"));
}

void TestMainWindow::openingAPatient_data() {
    QTest::addColumn<bool>("byEnter");
    QTest::newRow("double click") << false;
    QTest::newRow("Enter") << true;
}

// The patient window opens on the current row with the name as caption; what it
// committed shows in the list on return, with the search empty and focused.
void TestMainWindow::openingAPatient() {
    QFETCH(bool, byEnter);
    addPatient(1, "ANA");
    addPatient(2, "BRUNO");
    startMenu();
    type("BR");
    testsupport::ModalScript modals;
    QString caption;
    // The dialog is put into edit mode, renamed, confirmed and left, so the rename is committed
    // before the list refreshes.
    modals.expect("frmPaciente", [&](QDialog& d) {
        caption = d.windowTitle();
        auto* nome = d.findChild<QLineEdit*>("txtNome");
        d.findChild<QPushButton*>("btnEditar")->click();
        nome->setText("BRUNO SOUZA");
        d.findChild<QPushButton*>("btnConfirmar")->click();
        d.findChild<QPushButton*>("btnSair")->click();
        return d.result();
    });
    if (byEnter) {
        QTest::keyClick(txtBusca_, Qt::Key_Return);
        // The first Return moves focus from the search box to the grid; the second, in the grid,
        // opens the patient.
        QTest::keyClick(grid_, Qt::Key_Return);
    } else {
        // The signal is emitted directly rather than simulated with the mouse, on the row the
        // search left current.
        grid_->doubleClicked(grid_->currentIndex());
    }
    QCOMPARE(modals.pending(), 0);
    QVERIFY(modals.unexpected().isEmpty());
    QCOMPARE(caption, QStringLiteral("BRUNO"));
    // After returning, the list is re-read, so the committed rename shows and the cursor goes back
    // to the first row.
    QCOMPARE(names(), (QStringList{"ANA", "BRUNO SOUZA"}));
    QCOMPARE(currentName(), QStringLiteral("ANA"));
    QCOMPARE(txtBusca_->text(), QString());
    QCOMPARE(QApplication::focusWidget(), txtBusca_);
}

void TestMainWindow::newPatientCancelledLeavesNothing() {
    startMenu();
    testsupport::ModalScript modals;
    QString code;
    modals.expect("frmPaciente", [&](QDialog& d) {
        code = d.findChild<QLineEdit*>("txtCodigo")->text();
        d.findChild<QPushButton*>("btnCancelar")->click();
        return d.result();
    });
    QTest::keyClick(menu_.get(), Qt::Key_I, Qt::ControlModifier);
    QCOMPARE(modals.pending(), 0);
    QCOMPARE(code, QStringLiteral("1"));
    QCOMPARE(menu_->patientList().rowCount(), 0);
}

void TestMainWindow::searchesOpenWithCtrlP() {
    startMenu();
    auto* command = menu_->findChild<QAction*>("actPesquisa");
    QVERIFY(command && command->isEnabled());
    QCOMPARE(command->shortcut(), QKeySequence("Ctrl+P"));
    testsupport::ModalScript modals;
    QString title;
    modals.expect("frmPesquisas", [&](QDialog& d) {
        title = d.windowTitle();
        return int(QDialog::Rejected);
    });
    // The shortcut is pressed while the search box has focus, so the action must fire from there
    // as well.
    QTest::keyClick(txtBusca_, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(modals.pending(), 0);
    QCOMPARE(title, QStringLiteral("Pesquisas de Consultas / Financeiro"));
    QVERIFY(modals.unexpected().isEmpty());
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
