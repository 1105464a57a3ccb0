/*
 * Checks that the program's windows fit a 1024x768 screen. main writes an offscreen platform
 * configuration with one 1024x768 screen at 96 DPI and sets it before QApplication is built.
 * initTestCase confirms that screen, seeds one patient with one consultation, stores the database
 * path and starts the menu once; every row then shares that menu and its context. make builds any
 * other window by name and hands ownership to the caller. The first test compares each window's
 * minimum size with 1024x728, and the second shows the patient window on each page and checks
 * where its visible buttons lie.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

#include "admin/frmbackup.h"
#include "admin/frmconfig.h"
#include "app/frmmenu.h"
#include "app/settings.h"
#include "consultations/frmgeradata.h"
#include "db/connection.h"
#include "db/query.h"
#include "db/transaction.h"
#include "followup/frmconfirmaconsulta.h"
#include "followup/frmfinanceiro.h"
#include "followup/frmhistorico.h"
#include "followup/frmproximaconsulta.h"
#include "patients/frmpaciente.h"
#include "reference/referencetables.h"
#include "reference/referencewindow.h"
#include "scriptedmessages.h"
#include "testdb.h"

// Every window fits a 1024x768 screen with its title bar: its minimum size is at
// most 1024x728, and the patient window, placed on such a screen, shows every
// button inside it.
class TestScreenFit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void minimumSizeFitsTheScreen_data();
    void minimumSizeFitsTheScreen();
    void everyButtonOfThePatientWindowIsOnScreen_data();
    void everyButtonOfThePatientWindowIsOnScreen();

private:
    // Returns a fresh window for a row name, or nullptr when the name is neither a known window
    // nor a reference table.
    std::unique_ptr<QWidget> make(const QString& window);

    std::unique_ptr<testsupport::TestDatabase> database_;
    std::unique_ptr<testsupport::ScriptedMessages> boxes_;
    std::unique_ptr<TfrmMenu> menu_;
    // Holds the transaction handed to TfrmHistorico, so that it stays alive after make returns and
    // until cleanupTestCase.
    std::unique_ptr<db::Transaction> history_;
};

void TestScreenFit::initTestCase() {
    // If the offscreen configuration written in main was not applied, every size check below would
    // be measured against a different screen, so the run stops here.
    QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1024, 768));
    database_ = std::make_unique<testsupport::TestDatabase>();
    {
        auto c = database_->connection();
        // Both rows are written in one transaction and committed before the menu opens the
        // database. Patient code 1 is what SelecionarPaciente(1) and the "1" arguments in make
        // refer to.
        db::Transaction t(*c);
        db::Query q(t);
        q.setSql(
            "INSERT INTO PACIENTES (PAC_COD__, PAC_INC__, PAC_NOM__, PAC_SEX__, PAC_COR__, "
            "PAC_NAS__) VALUES (1, '01/10/2020', 'MARIA DA CONCEIÇÃO DOS SANTOS', 'F', 'BRANCO', "
            "'03/15/2016')");
        q.exec();
        q.setSql(
            "INSERT INTO CONSULTAS (CON_COD__, CON_PAC__, CON_DAT__, CON_IDA__, CON_PES__, "
            "CON_EST__) VALUES (1, 1, '11/09/2026', 10, 30, 130)");
        q.exec();
        t.commit();
    }
    // Stores the temporary database path under CaminhoBD so that the menu's FormCreate opens this
    // database.
    GravaRegistro(kChaveRegistro, true, database_->path(), "CaminhoBD");
    boxes_ = std::make_unique<testsupport::ScriptedMessages>();
    // The lambda supplies the screen width that start-up checks; the startup tests show that 1024
    // is accepted and 1023 is not.
    menu_ = std::make_unique<TfrmMenu>([] { return 1024; });
    QVERIFY(menu_->FormCreate());
}

void TestScreenFit::cleanupTestCase() {
    // The history transaction was opened on the menu context's connection, so it is released
    // before the menu and the database it depends on.
    history_.reset();
    menu_.reset();
    boxes_.reset();
    database_.reset();
}

std::unique_ptr<QWidget> TestScreenFit::make(const QString& window) {
    AppContext& context = menu_->context();
    if (window == "TfrmPaciente") {
        auto w = std::make_unique<TfrmPaciente>(context);
        w->SelecionarPaciente(1);
        return w;
    }
    // TfrmGeraData takes only the server date from the shared context.
    if (window == "TfrmGeraData") return std::make_unique<TfrmGeraData>(context.serverDate);
    if (window == "TfrmConfirmaConsulta")
        return std::make_unique<TfrmConfirmaConsulta>(context, "1", "1", true);
    if (window == "TfrmProximaConsulta") return std::make_unique<TfrmProximaConsulta>(context, "1");
    if (window == "TfrmFinanceiro")
        return std::make_unique<TfrmFinanceiro>(context, "1", PaymentDefaults{250, "UNIMED"});
    if (window == "TfrmConfig") return std::make_unique<TfrmConfig>(context, settingsStoreAccess());
    if (window == "TfrmBackup")
        return std::make_unique<TfrmBackup>(
            menu_->BancoDeDados(), BackupSettings{[](const QString&) { return QString(); }, {}, {}});
    if (window == "TfrmHistorico") {
        // Assigning here releases any transaction left by an earlier call before the new one is
        // stored.
        history_ = std::make_unique<db::Transaction>(*context.connection);
        return std::make_unique<TfrmHistorico>(HistoryPatient{
            *history_, 1, [] { return QStringList(7, QStringLiteral("Extra")); }, {}});
    }
    // Every name that is not a fixed window is looked up as a reference table by the objectName
    // that the data function used for its row.
    if (const reference::ReferenceTable* table = reference::referenceTable(window))
        return std::make_unique<ReferenceTableWindow>(*table);
    return nullptr;
}

void TestScreenFit::minimumSizeFitsTheScreen_data() {
    QTest::addColumn<QString>("window");
    // One row per fixed window. Rows for the reference tables follow, so adding a table to
    // referenceTables adds a row here by itself.
    for (const char* w : {"TfrmMenu", "TfrmPaciente", "TfrmGeraData", "TfrmConfirmaConsulta",
                          "TfrmProximaConsulta", "TfrmFinanceiro", "TfrmConfig", "TfrmBackup",
                          "TfrmHistorico"})
        QTest::newRow(w) << QString::fromLatin1(w);
    for (const reference::ReferenceTable& table : reference::referenceTables())
        QTest::newRow(qPrintable(table.objectName)) << table.objectName;
}

void TestScreenFit::minimumSizeFitsTheScreen() {
    QFETCH(QString, window);
    std::unique_ptr<QWidget> owned;
    // The menu is the shared fixture and is not rebuilt. Every other window is owned by owned and
    // is destroyed when the row ends.
    QWidget* w = menu_.get();
    if (window != "TfrmMenu") {
        owned = make(window);
        w = owned.get();
    }
    QVERIFY(w);
    w->show();
    // Waiting for the window to be exposed lets its layouts settle before any size is read.
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // Takes the larger of the explicit minimum and the layout hint in each dimension; for example,
    // 800x600 and 900x500 give 900x600.
    const QSize minimum = w->minimumSize().expandedTo(w->minimumSizeHint());
    // 728 leaves 40 of the 768 pixels for the title bar. On failure the message shows the measured
    // size, such as "1030x700".
    QVERIFY2(minimum.width() <= 1024 && minimum.height() <= 728,
             qPrintable(QStringLiteral("%1x%2").arg(minimum.width()).arg(minimum.height())));
    if (auto* patient = qobject_cast<TfrmPaciente*>(w)) {
        // Every page of the patient window.
        for (int page = 0; page < patient->paginas()->count(); ++page) {
            // The hint is measured again after each page becomes current, because the page changes
            // what the layout asks for.
            patient->paginas()->setCurrentIndex(page);
            // Lets the pending layout updates run before measuring.
            QApplication::processEvents();
            const QSize m = patient->minimumSizeHint();
            QVERIFY2(m.width() <= 1024 && m.height() <= 728,
                     qPrintable(QStringLiteral("page %1: %2x%3")
                                    .arg(page)
                                    .arg(m.width())
                                    .arg(m.height())));
        }
    }
}

void TestScreenFit::everyButtonOfThePatientWindowIsOnScreen_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("editing");
    // Pages 0 and 1 are also checked in editing mode, because editing can change which buttons are
    // visible.
    QTest::newRow("Perfil do Dia") << 0 << false;
    QTest::newRow("Perfil do Dia, editing") << 0 << true;
    QTest::newRow("Plano de Alimentação") << 1 << false;
    QTest::newRow("Plano de Alimentação, editing") << 1 << true;
    QTest::newRow("Acompanhamento Gráfico") << 2 << false;
    QTest::newRow("Observações") << 3 << false;
}

void TestScreenFit::everyButtonOfThePatientWindowIsOnScreen() {
    QFETCH(int, page);
    QFETCH(bool, editing);
    // A fresh patient window for each row, built on the stack from the menu's context.
    TfrmPaciente patient(menu_->context());
    patient.SelecionarPaciente(1);
    patient.show();
    QVERIFY(QTest::qWaitForWindowExposed(&patient));
    // Editing is entered before switching pages, so the page is laid out in the editing state.
    if (editing) patient.btnAlterarConsultaClick();
    patient.paginas()->setCurrentIndex(page);
    QApplication::processEvents();
    // Uses the available area rather than the full geometry, so any reserved part of the screen is
    // excluded.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // frameGeometry includes the window frame, so the title bar must fit on screen as well.
    const QRect frame = patient.frameGeometry();
    QVERIFY2(screen.contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                    .arg(frame.x())
                                                    .arg(frame.y())
                                                    .arg(frame.width())
                                                    .arg(frame.height())));
    int seen = 0;
    // findChildren searches every descendant, so it also returns buttons on other pages. isVisible
    // is false for those, because a hidden ancestor hides them, so they are skipped.
    for (QAbstractButton* b : patient.findChildren<QAbstractButton*>()) {
        if (!b->isVisible()) continue;
        // The button's rectangle in global coordinates, starting from its top-left corner.
        const QRect r(b->mapToGlobal(QPoint(0, 0)), b->size());
        QVERIFY2(screen.contains(r), qPrintable(b->objectName() + " " + b->text()));
        // Not hidden under a neighbour: wholly inside the window.
        QVERIFY2(patient.rect().contains(QRect(b->mapTo(&patient, QPoint(0, 0)), b->size())),
                 qPrintable(b->objectName()));
        ++seen;
    }
    // Requiring at least five visible buttons keeps a page that hides all of them from passing
    // with nothing checked.
    QVERIFY(seen >= 5);
    // Leaves editing through the cancel path. A failed check above returns early and skips this.
    if (editing) patient.btnCancelaConsultaClick();
}


int main(int argc, char** argv) {
    // The temporary folder and the configuration file inside it stay alive until main returns,
    // which is longer than the application runs.
    QTemporaryDir dir;
    QFile screens(dir.filePath("screens.json"));
    if (!screens.open(QIODevice::WriteOnly)) return 1;
    screens.write(R"({"screens": [{"name": "s", "x": 0, "y": 0, "width": 1024, "height": 768,
                     "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    screens.close();
    // The platform choice is read when QApplication is constructed, so it has to be in the
    // environment before the next line.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toUtf8());
    QApplication app(argc, argv);
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    TestScreenFit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_screenfit.moc"
