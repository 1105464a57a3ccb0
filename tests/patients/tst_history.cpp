// The history window opened from the patient window: every consultation shown, any
// one reopened, and the printed cross table.
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>
#include <QSettings>
#include <QTableWidget>
#include <QtTest>

#include "followup/frmhistorico.h"
#include "modalscript.h"
#include "patientfixture.h"
#include "pdfreports.h"
#include "pdftools.h"

using namespace patienttest;

// Each test gets a fresh fixture with patient 1. It opens the patient window and opens the history
// dialog through withHistory, driving the dialog from inside the modal callback. Afterwards it
// checks the patient window's current consultation, the queued message boxes and the PDF reports
// captured while the dialog was open.
class TestHistory : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void oneConsultation();
    void everyConsultationShownPrintedAndReopened_data();
    void everyConsultationShownPrintedAndReopened();
    void sameDatePairReopensTheChosenOne();
    void labelAndEmptyHeadersDoNothing_data();
    void labelAndEmptyHeadersDoNothing();
    void answeringNoChangesNothing();
    void longTextCutOnScreenWholeInPrint();
    void extraFieldNames();
    void placementKeptBetweenRuns();

private:
    // Adds consultations 100, 101, ... one day apart from 01/01/2025 with weight
    // 10 + n and the given blood pressure; returns their codes.
    QList<qint64> addConsultations(int count, const QString& pressure = QStringLiteral("12/8"));
    // Inserts one CONSULTAS row for patient 1. The date is written into the SQL as MM/dd/yyyy, and
    // the weight goes in through QString::arg. The pressure text is handed to exec next to the :N
    // placeholder rather than spliced into the statement.
    void addConsultation(qint64 code, const QDate& date, double weight,
                         const QString& pressure = QStringLiteral("12/8"));
    // Opens the history from the patient window and runs `work` on it.
    void withHistory(std::function<void(TfrmHistorico&)> work);
    // Counts CONSULTAS rows with this code in a transaction of its own on the fixture's checker
    // connection. It is true only when exactly one row exists.
    bool exists(qint64 code);
    std::unique_ptr<Fixture> f_;
    // Captures every report printed during a test. Files hold the written PDFs and documents hold
    // the laid-out reports.
    std::unique_ptr<testsupport::PdfReports> reports_;
};

// Patient 1 must exist before any consultation is added, because addConsultation always writes
// CON_PAC__ = 1.
void TestHistory::init() {
    f_ = std::make_unique<Fixture>();
    reports_ = std::make_unique<testsupport::PdfReports>();
    f_->addPatient(1, QStringLiteral("JOÃO PEDRO"));
}

// The report capture is released before the fixture it was recording.
void TestHistory::cleanup() {
    reports_.reset();
    f_.reset();
}

void TestHistory::addConsultation(qint64 code, const QDate& date, double weight,
                                  const QString& pressure) {
    // For example, code 100 on 4 March 2025 with weight 16.53 becomes VALUES (100, 1,
    // '03/04/2025', 16.53, :N).
    f_->exec(QStringLiteral(
                 "INSERT INTO CONSULTAS (CON_COD__, CON_PAC__, CON_DAT__, CON_PES__, CON_PRE_A) "
                 "VALUES (%1, 1, '%2', %3, :N)")
                 .arg(code)
                 .arg(date.toString("MM/dd/yyyy"))
                 .arg(weight),
             pressure);
}

// Example: count 3 gives codes 100, 101 and 102, dated 01/01, 02/01 and 03/01/2025, with weights
// 10, 11 and 12.
QList<qint64> TestHistory::addConsultations(int count, const QString& pressure) {
    QList<qint64> codes;
    for (int n = 0; n < count; ++n) {
        addConsultation(100 + n, QDate(2025, 1, 1).addDays(n), 10 + n, pressure);
        codes << 100 + n;
    }
    return codes;
}

// The expectation must be registered before the click that opens the dialog. The callback runs
// while the dialog is modal and returns Rejected, so the dialog closes when work is done.
// Afterwards the helper checks that the callback really ran and that no other modal dialog
// appeared.
void TestHistory::withHistory(std::function<void(TfrmHistorico&)> work) {
    testsupport::ModalScript modals;
    bool ran = false;
    modals.expect("TfrmHistorico", [&](QDialog& d) {
        ran = true;
        work(static_cast<TfrmHistorico&>(d));
        return int(QDialog::Rejected);
    });
    f_->click("btnMostraTudoE");
    QVERIFY(ran);
    QCOMPARE(modals.unexpected(), QStringList{});
}

bool TestHistory::exists(qint64 code) {
    db::Transaction t(*f_->checker);
    db::Query q(t);
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM CONSULTAS WHERE CON_COD__ = %1").arg(code));
    q.open();
    return q.field(0).asInteger() == 1;
}

// One visit fills header 1 (04/03/2025, shown as dd/MM/yyyy), yet the grid still has 14 columns,
// and headers 2 to 14 show "-". Header n maps to grid column n - 1, with header 0 being the label
// column. Grid row 1 is the weight, shown with a decimal comma, and row 14 is the pressure. Empty
// columns have no items at all. The dialog must fit in 1024 x 728.
void TestHistory::oneConsultation() {
    addConsultation(100, QDate(2025, 3, 4), 16.53);
    f_->open(1);
    withHistory([&](TfrmHistorico& h) {
        QCOMPARE(h.windowTitle(), QStringLiteral("Histórico do Paciente"));
        QCOMPARE(h.columnHeader(0), QStringLiteral("Medidas / Exames"));
        QCOMPARE(h.columnHeader(1), QStringLiteral("04/03/2025"));
        QCOMPARE(h.dxDBGrid1()->columnCount(), 14);
        for (int c = 2; c <= 14; ++c) QCOMPARE(h.columnHeader(c), QStringLiteral("-"));
        QCOMPARE(h.dxDBGrid1()->rowCount(), 38);
        QCOMPARE(h.labels()->item(1, 0)->text(), QStringLiteral("Peso"));
        QCOMPARE(h.dxDBGrid1()->item(1, 0)->text(), QStringLiteral("16,53"));
        QCOMPARE(h.dxDBGrid1()->item(14, 0)->text(), QStringLiteral("12/8"));
        QCOMPARE(h.dxDBGrid1()->item(1, 1), nullptr);
        QVERIFY(h.width() <= 1024 && h.height() <= 728);
    });
}

// Fourteen consultations fill the visible columns exactly, and twenty force sideways scrolling.
void TestHistory::everyConsultationShownPrintedAndReopened_data() {
    QTest::addColumn<int>("count");
    QTest::newRow("14") << 14;
    QTest::newRow("20") << 20;
}

void TestHistory::everyConsultationShownPrintedAndReopened() {
    QFETCH(int, count);
    const QList<qint64> codes = addConsultations(count);
    f_->open(1);
    // Opening the window selects the latest consultation. SelecionarConsulta then picks the fifth
    // one (code 104) by its MM/dd/yyyy date. This means the later check shows that reopening
    // really switched the consultation back.
    QCOMPARE(f_->window->consultaAtual(), codes.last());
    f_->window->SelecionarConsulta(QDate(2025, 1, 5).toString("MM/dd/yyyy"));
    QCOMPARE(f_->window->consultaAtual(), codes[4]);
    f_->boxes.answer(true);
    withHistory([&](TfrmHistorico& h) {
        // Both data rows have at least 14 consultations, so the column count equals count.
        QCOMPARE(h.dxDBGrid1()->columnCount(), count);
        for (int n = 1; n <= count; ++n)
            QCOMPARE(h.columnHeader(n), QDate(2025, 1, 1).addDays(n - 1).toString("dd/MM/yyyy"));
        // Fourteen across; beyond them the grid scrolls sideways, the labels stay.
        QVERIFY(qAbs(h.dxDBGrid1()->columnWidth(0) * 14 - h.dxDBGrid1()->viewport()->width()) < 20);
        // Each column is one fourteenth of the viewport, so the scroll bar has range only past 14
        // consultations. Because the label table is not an ancestor of the grid, scrolling the
        // grid leaves the labels in place.
        QCOMPARE(h.dxDBGrid1()->horizontalScrollBar()->maximum() > 0, count > 14);
        QVERIFY(!h.labels()->isAncestorOf(h.dxDBGrid1()));

        h.ImprimirHistricodoPaciente1Click();
        QCOMPARE(reports_->files.size(), 1);
        h.dxDBGrid1ColumnClick(count);  // the last column reopens the latest visit
    });
    // Reopening asks for confirmation, which was answered yes before the dialog opened. The
    // current consultation then moves from code 104 to the last one.
    QCOMPARE(f_->boxes.take(),
             QStringList{"confirm: Deseja Realmente Abrir a Consulta Selecionada ?"});
    QCOMPARE(f_->window->consultaAtual(), codes.last());

    QCOMPARE(reports_->documents.size(), size_t(1));
    // One printed column per consultation: each weight printed once.
    const std::vector<report::Page> pages = reports_->documents[0].layout();
    // Weights are 10 + n, so finding each number exactly once across all pages shows that every
    // consultation got a single printed column, with none dropped or repeated.
    for (int n = 0; n < count; ++n) {
        int found = 0;
        for (const report::Page& page : pages)
            for (const report::PlacedItem& p : page.items)
                found += p.item.text == QString::number(10 + n);
        QCOMPARE(found, 1);
    }
    // The plain-text checks below need pdftotext, and REQUIRE_TOOL guards them.
    REQUIRE_TOOL("pdftotext");
    const QString text = testsupport::pdfText(reports_->files[0]);
    QVERIFY(text.contains(QStringLiteral("HISTÓRICO DE CONSULTAS")));
    for (int n = 0; n < count; ++n)
        QVERIFY2(text.contains(QDate(2025, 1, 1).addDays(n).toString("dd/MM/yyyy")),
                 qPrintable(text));
}

// Codes 101 and 102 share 10 February 2025, and 102 is current after opening. Clicking column 2
// must reopen 101, which shows that the choice follows the column and not the date. Deleting
// afterwards removes 101 only, confirming which consultation became current.
void TestHistory::sameDatePairReopensTheChosenOne() {
    addConsultation(100, QDate(2025, 1, 10), 20);
    addConsultation(101, QDate(2025, 2, 10), 21);
    addConsultation(102, QDate(2025, 2, 10), 22);
    f_->open(1);
    QCOMPARE(f_->window->consultaAtual(), 102);
    f_->boxes.answer(true);
    withHistory([&](TfrmHistorico& h) {
        QCOMPARE(h.columnHeader(2), h.columnHeader(3));
        h.ImprimirHistricodoPaciente1Click();
        h.dxDBGrid1ColumnClick(2);
    });
    QCOMPARE(f_->window->consultaAtual(), 101);
    QCOMPARE(reports_->documents.size(), size_t(1));
    // Both visits of that date print, each in its own column.
    const std::vector<report::Page> pages = reports_->documents[0].layout();
    int headers = 0;
    QStringList weights;
    for (const report::PlacedItem& p : pages[0].items) {
        headers += p.item.text == QStringLiteral("10/02/2025") ? 1 : 0;
        if (p.item.text == "21" || p.item.text == "22") weights << p.item.text;
    }
    QCOMPARE(headers, 2);
    QCOMPARE(weights.size(), 2);

    // Clears the reopen confirmation so the delete confirmation gets the next queued answer.
    f_->boxes.take();
    f_->boxes.answer(true);
    f_->click("btnExcluirConsulta");
    QVERIFY(!exists(101));
    QVERIFY(exists(102));
}

// Column 0 is the label header. With two consultations, column 5 is one of the empty "-" columns.
void TestHistory::labelAndEmptyHeadersDoNothing_data() {
    QTest::addColumn<int>("column");
    QTest::newRow("Medidas / Exames") << 0;
    QTest::newRow("-") << 5;
}

// Neither click may ask anything or close the dialog. Code 101, the latest of two, stays current.
void TestHistory::labelAndEmptyHeadersDoNothing() {
    QFETCH(int, column);
    addConsultations(2);
    f_->open(1);
    withHistory([&](TfrmHistorico& h) {
        if (column == 0)
            QTest::mouseClick(h.labels()->horizontalHeader()->viewport(), Qt::LeftButton, {},
                              QPoint(20, 5));
        else
            h.dxDBGrid1ColumnClick(column);
        QVERIFY(h.isVisible());
    });
    QCOMPARE(f_->boxes.take(), QStringList{});
    QCOMPARE(f_->window->consultaAtual(), 101);
}

// A real mouse click on the first grid section, which is code 100, asks for confirmation.
// Answering no keeps code 102 current and the dialog open.
void TestHistory::answeringNoChangesNothing() {
    addConsultations(3);
    f_->open(1);
    f_->boxes.answer(false);
    withHistory([&](TfrmHistorico& h) {
        const QHeaderView* header = h.dxDBGrid1()->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(0) + 5, 5));
        QVERIFY(h.isVisible());
    });
    QCOMPARE(f_->boxes.take(),
             QStringList{"confirm: Deseja Realmente Abrir a Consulta Selecionada ?"});
    QCOMPARE(f_->window->consultaAtual(), 102);
}

// The 20-character pressure is inserted first. Then the column is widened to 50 and the value
// grows to 30 characters. On screen the cell shows only the first 20, while the PDF must hold all
// 30. simplified() joins the text if the printed cell wraps.
void TestHistory::longTextCutOnScreenWholeInPrint() {
    const QString pressure = QStringLiteral("120/80 MMHG SENTADO!");  // 20 characters
    addConsultation(100, QDate(2025, 1, 10), 20, pressure);
    f_->exec("ALTER TABLE CONSULTAS ALTER CON_PRE_A TYPE VARCHAR(50)");
    f_->exec("UPDATE CONSULTAS SET CON_PRE_A = :N", pressure + " E DEITADO");
    f_->open(1);
    withHistory([&](TfrmHistorico& h) {
        QCOMPARE(h.dxDBGrid1()->item(14, 0)->text(), pressure);
        h.ImprimirHistricodoPaciente1Click();
    });
    QCOMPARE(reports_->files.size(), 1);
    REQUIRE_TOOL("pdftotext");
    const QString text = testsupport::pdfText(reports_->files[0]).simplified();
    QVERIFY2(text.contains(pressure + " E DEITADO"), qPrintable(text));
}

// Two extra names are switched on in CONFIG_RELATORIOS. Label rows 15 to 18 and 35 to 37 then show
// those names in place of the matching default "Extra" names. The printout must use the same
// names, in the same order, prefixed with "Medida " or "Exame ".
void TestHistory::extraFieldNames() {
    addConsultations(1);
    f_->exec(
        "UPDATE CONFIG_RELATORIOS SET CRE_E2A_U = '1', CRE_E2A_N = 'CINTURA', CRE_E1E_U = '1', "
        "CRE_E1E_N = 'VITAMINA D'");
    f_->open(1);
    withHistory([&](TfrmHistorico& h) {
        QStringList shown;
        for (int r : {15, 16, 17, 18, 35, 36, 37}) shown << h.labels()->item(r, 0)->text();
        QCOMPARE(shown, (QStringList{"Extra 01", "CINTURA", "Extra 03", "Extra 04", "VITAMINA D",
                                     "Extra 02", "Extra 03"}));
        h.ImprimirHistricodoPaciente1Click();
    });
    QCOMPARE(reports_->documents.size(), size_t(1));
    QStringList printed;
    const std::vector<report::Page> pages = reports_->documents[0].layout();
    for (const report::PlacedItem& p : pages[0].items)
        if (p.item.text.startsWith("Medida ") || p.item.text.startsWith("Exame "))
            printed << p.item.text;
    QCOMPARE(printed,
             (QStringList{"Medida Extra 01", "Medida CINTURA", "Medida Extra 03", "Medida Extra 04",
                          "Exame VITAMINA D", "Exame Extra 02", "Exame Extra 03"}));
}

// The settings group is removed first, so any key found afterwards was written by this run's move
// and close of the dialog.
void TestHistory::placementKeptBetweenRuns() {
    addConsultations(1);
    f_->open(1);
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, "Calyndra", "Calyndra20");
    store.remove("Posicoes/TfrmHistorico");
    withHistory([&](TfrmHistorico& h) {
        h.move(13, 17);
        h.close();
    });
    store.sync();
    store.beginGroup("Posicoes/TfrmHistorico");
    QVERIFY(!store.childKeys().isEmpty());
}

QTEST_MAIN(TestHistory)
#include "tst_history.moc"
