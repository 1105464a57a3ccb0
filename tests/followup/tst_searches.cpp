// The searches window on a real database: the period checks, both printed lists read
// back from their PDFs, and the window kept for the next search.
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLayout>
#include <QPushButton>
#include <QtTest>
#include <algorithm>

#include "common/edits.h"
#include "db/connection.h"
#include "db/query.h"
#include "db/transaction.h"
#include "followup/frmpesquisas.h"
#include "pdfreports.h"
#include "pdftools.h"
#include "scriptedmessages.h"
#include "testdb.h"

using testsupport::ScriptedMessages;

namespace {

// Text of the box, as the script records it, that a search with no rows shows; the window stays
// open and no file is written.
const QString kNothing =
    QStringLiteral("information: O Filtro informado não Retornou Nenhum Registro.");

// Each part found in `lines` after the one before it; the failure names the part.
QString missingInOrder(const QStringList& lines, const QStringList& parts) {
    // One cursor serves all parts, so each part must match a line after the line the part before
    // it matched. A text repeated in `parts`, such as "Total de 1 consultas" three times, needs
    // three separate lines.
    qsizetype at = 0;
    for (const QString& part : parts) {
        while (at < lines.size() && !lines[at].contains(part)) ++at;
        // The cursor ran off the end with no match. The failure gives the part and the whole
        // listing so the gap can be found.
        if (at == lines.size()) return part + " (in order) in:\n" + lines.join('\n');
        // Step past the matched line so that this line cannot also satisfy the next part.
        ++at;
    }
    return {};
}

// Exact equality on the positioned text items, before PDF extraction collapses runs of blanks, so
// "DATA DA CONSULTA:  11/03/2025" with two blanks can be told apart from a one-blank version.
bool anyItem(const report::Document& d, const QString& text) {
    for (const report::Page& page : d.layout())
        for (const report::PlacedItem& p : page.items)
            if (p.item.kind == report::Item::Text && p.item.text == text) return true;
    return false;
}

}  // namespace

// Each test gets a fresh database, message script, report capture and window from init(), and
// cleanup() fails the test if any box was shown and never taken.
class TestSearches : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void windowAsTheUserFindsIt();
    void periodEntries_data();
    void periodEntries();
    void appointmentsByDateAndTime();
    void paymentsByDateAndForm();
    void paymentsOfOneForm_data();
    void paymentsOfOneForm();
    void longListRepeatsTheFrameOnEveryPage();
    void windowKeepsItsEntriesForTheNextSearch();
    void databaseErrorLeavesTheWindowAsItWas();

private:
    void exec(const QString& sql, const QString& text = {});
    void addPatient(int code, const QString& name, const QString& next = "NULL",
                    const QString& time = "NULL");
    void addPayment(int consultation, int patient, const QString& paid, double amount,
                    const QString& form);
    void seedAppointments();
    void seedPayments();
    void type(const char* edit, const QString& text);
    void click(const char* button);
    QStringList lines(int report = 0);
    template <typename T>
    T* child(const char* name) {
        T* c = window_->findChild<T*>(name);
        if (!c) qFatal("no %s", name);
        return c;
    }

    // The teardown order in cleanup() matters because context_ keeps a raw pointer into
    // connection_, and the window was built from context_.
    std::unique_ptr<testsupport::TestDatabase> database_;
    std::unique_ptr<db::Connection> connection_;
    std::unique_ptr<ScriptedMessages> boxes_;
    std::unique_ptr<testsupport::PdfReports> reports_;
    AppContext context_;
    std::unique_ptr<TfrmPesquisas> window_;
};

// The message script and report capture are created before the window is built and shown, so every
// box and report the window produces during the test is caught.
void TestSearches::init() {
    boxes_ = std::make_unique<ScriptedMessages>();
    reports_ = std::make_unique<testsupport::PdfReports>();
    database_ = std::make_unique<testsupport::TestDatabase>();
    connection_ = database_->connection();
    // Borrowed pointer: connection_ must outlive the window, which cleanup() ensures by resetting
    // window_ first.
    context_.connection = connection_.get();
    context_.serverDate = QDateTime(QDate(2025, 3, 1), QTime(9, 0));
    // Sets the report header and footer text. The accented header goes in as bound parameter T,
    // not inside the SQL literal. Both texts are later expected on every printed page.
    exec("UPDATE CONFIG_RELATORIOS SET CRE_CAB__ = :T, CRE_ROD__ = 'Rua das Flores, 10'",
         QStringLiteral("CLÍNICA DE NUTRIÇÃO INFANTIL"));
    window_ = std::make_unique<TfrmPesquisas>(context_);
    window_->show();
    // Key clicks and focus checks in the tests only work once the window is active.
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

// Destroys objects in dependency order: the window before the context and connection it uses, then
// the connection before its database. Boxes are taken last, so a box shown during teardown also
// fails the test.
void TestSearches::cleanup() {
    window_.reset();
    context_ = {};
    connection_.reset();
    database_.reset();
    reports_.reset();
    const QStringList unchecked = boxes_->take();
    boxes_.reset();
    QVERIFY2(unchecked.isEmpty(), qPrintable(unchecked.join('|')));
}

// Each statement runs in its own committed transaction, so the window's later reads see the rows.
// The default `text` is a null QString, so nothing is bound. An empty "" is not null, so it is
// still bound as T.
void TestSearches::exec(const QString& sql, const QString& text) {
    db::Transaction t(*connection_);
    db::Query q(t);
    q.setSql(sql);
    if (!text.isNull()) q.param("T").setText(text);
    q.exec();
    t.commit();
}

// `next` and `time` are SQL literals ('03/11/2025', '09:00') or NULL.
void TestSearches::addPatient(int code, const QString& name, const QString& next,
                              const QString& time) {
    // %1 is used three times, so the code also ends both phone numbers; code 4 gives '(11) 3333-4'
    // and '(11) 99999-4'. arg(next, time) fills %2 and %3. The name goes in through T.
    exec(QStringLiteral("INSERT INTO PACIENTES (PAC_COD__, PAC_INC__, PAC_NOM__, PAC_SEX__, "
                        "PAC_COR__, PAC_FON_1, PAC_CEL__, PAC_CON_P, PAC_CON_H) VALUES (%1, "
                        "'01/01/2024', :T, 'F', 'BRANCO', '(11) 3333-%1', '(11) 99999-%1', %2, %3)")
             .arg(code)
             .arg(next, time),
         name);
}

// `paid` is a SQL literal or NULL.
void TestSearches::addPayment(int consultation, int patient, const QString& paid, double amount,
                              const QString& form) {
    // Every consultation is dated '01/02/2025', and `paid` fills the paid-date column. The form
    // goes in through T, so "" still binds an empty form rather than NULL.
    exec(QStringLiteral("INSERT INTO CONSULTAS (CON_COD__, CON_PAC__, CON_DAT__, CON_DAT_B, "
                        "CON_VAL__, CON_FOR_P) VALUES (%1, %2, '01/02/2025', %3, %4, :T)")
             .arg(consultation)
             .arg(patient)
             .arg(paid)
             .arg(amount),
         form);
}

// Two patients on 11/03 (09:00 and 08:30), one on 12/03, one on each end of the
// period 10/03-13/03, one after it and one never scheduled.
void TestSearches::seedAppointments() {
    // The SQL date literals are month first: '03/11/2025' is the 11/03 of the comment above and of
    // the printed lists.
    addPatient(1, "JOÃO CARLOS", "'03/11/2025'", "'09:00'");
    addPatient(2, "CARLA", "'03/11/2025'", "'08:30'");
    addPatient(3, "DANIEL", "'03/12/2025'", "'10:00'");
    addPatient(4, "ELISA", "'03/10/2025'", "'15:00'");
    addPatient(5, "FÁBIO", "'03/13/2025'", "'11:00'");
    addPatient(6, "GUSTAVO", "'03/14/2025'", "'11:00'");
    // Both the date and the time are left NULL.
    addPatient(7, "HELENA");
}

// 05/05: two DINHEIRO and a health plan's name; 06/05: CARTÃO and CONVÊNIO; one
// paid the day after and one never paid.
void TestSearches::seedPayments() {
    // Patients only, with no appointment date. Expected sums: on 05/05, 1500 + 250.50 + 1200 =
    // 2.950,50; on 06/05, 2345.67 + 300 = 2.645,67; grand total 5.596,17.
    for (int code = 1; code <= 7; ++code)
        addPatient(code, QStringList{"JOÃO", "CARLA", "DANIEL", "ELISA", "FÁBIO", "GUSTAVO",
                                     "HELENA"}[code - 1]);
    addPayment(11, 1, "'05/05/2025'", 1500, "DINHEIRO");
    addPayment(12, 2, "'05/05/2025'", 250.5, "DINHEIRO");
    addPayment(13, 3, "'05/05/2025'", 1200, "UNIMED");
    addPayment(14, 4, "'05/06/2025'", 2345.67, "CARTÃO");
    addPayment(15, 5, "'05/06/2025'", 300, "CONVÊNIO");
    // Paid '05/07/2025', which is 07/05, so any search that stops at 06/05 leaves GUSTAVO out.
    addPayment(16, 6, "'05/07/2025'", 999, "DINHEIRO");
    addPayment(17, 7, "NULL", 0, "");
}

// Selecting all and pressing Delete empties the masked field first, then the text is typed key by
// key as a user would. Callers skip this for blank entries and rely on the field starting blank.
void TestSearches::type(const char* name, const QString& text) {
    auto* edit = child<DateEdit>(name);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

void TestSearches::click(const char* button) {
    // Focus moves to the button before the click, as a mouse press would do, so the date edit has
    // lost focus when the handler runs.
    child<QPushButton>(button)->setFocus();
    child<QPushButton>(button)->click();
}

// An index with no file yields an empty list, so a test fails on the missing text rather than on
// an out-of-range access.
QStringList TestSearches::lines(int report) {
    return report < reports_->files.size() ? testsupport::pdfLines(reports_->files[report])
                                           : QStringList();
}

void TestSearches::windowAsTheUserFindsIt() {
    QCOMPARE(window_->windowTitle(), QStringLiteral("Pesquisas de Consultas / Financeiro"));
    QCOMPARE(window_->size(), QSize(411, 297));
    // With no close button, the window is left only through btnSair or Escape, which the last
    // tests check.
    QVERIFY(!(window_->windowFlags() & Qt::WindowCloseButtonHint));
    // Everything laid out fits the fixed size.
    const QSize needed = window_->layout()->minimumSize();
    QVERIFY2(needed.width() <= 411 && needed.height() <= 297,
             qPrintable(QStringLiteral("%1x%2").arg(needed.width()).arg(needed.height())));
    // All four date fields open blank, meaning their date is invalid, so the first search without
    // typing hits the period check.
    for (const char* name : {"txtConsultaI", "txtConsultaF", "txtFinanceiroI", "txtFinanceiroF"})
        QVERIFY2(!child<DateEdit>(name)->date().isValid(), name);
    auto* forma = child<QComboBox>("txtForma");
    QStringList forms;
    for (int i = 0; i < forma->count(); ++i) forms << forma->itemText(i);
    QCOMPARE(forms, (QStringList{"TODOS", "DINHEIRO", "CHEQUE", "CARTÃO", "CONVÊNIO"}));
    QCOMPARE(forma->currentText(), QStringLiteral("TODOS"));
    QVERIFY(!forma->isEditable());
    QCOMPARE(child<QGroupBox>("GroupBox1")->title(), QStringLiteral(" Próximas Consultas   "));
    QCOMPARE(child<QGroupBox>("GroupBox2")->title(), QStringLiteral(" Financeiro   "));
    QCOMPARE(child<QPushButton>("btnSair")->text(), QStringLiteral("Voltar ao Menu Principal"));
    // Enter moves on from a date; on a button it presses it.
    auto* initial = child<DateEdit>("txtConsultaI");
    initial->setFocus();
    QTest::keyClick(initial, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), child<DateEdit>("txtConsultaF"));
    child<QPushButton>("btnImprimeConsulta")->setFocus();
    QTest::keyClick(child<QPushButton>("btnImprimeConsulta"), Qt::Key_Return);
    // Enter on the button ran the search, and with the initial date blank the check message
    // appears and focus goes back to the initial date.
    QCOMPARE(boxes_->take(), QStringList{"information: Data Inicial Inválida ou não Informada."});
    QCOMPARE(QApplication::focusWidget(), initial);
}

// Four bad-entry rows are built for each search, then one good one-day row per search. The
// messages carry the "information: " prefix the script adds.
void TestSearches::periodEntries_data() {
    QTest::addColumn<QString>("search");  // the fields' stem and the button
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QString>("final");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("focus");    // "I", "F", or empty when the search runs
    QTest::addColumn<QString>("printed");  // the total of the one-day result
    for (const QString search : {"Consulta", "Financeiro"}) {
        const QString initialBad = "information: Data Inicial Inválida ou não Informada.";
        const QString finalBad = "information: Data Final Inválida ou não Informada.";
        // Row names are built from the ASCII stem; toLatin1 turns it into the byte string that
        // newRow takes.
        const QByteArray s = search.toLatin1();
        QTest::newRow((s + ": blank initial").constData()) << search << ""
                                                           << "12/03/2025" << initialBad << "I"
                                                           << "";
        // 31/02 is not a real day, so it gives the same message as a blank field.
        QTest::newRow((s + ": no such day").constData()) << search << "31/02/2025"
                                                         << "12/03/2025" << initialBad << "I"
                                                         << "";
        QTest::newRow((s + ": blank final").constData()) << search << "10/03/2025"
                                                         << "" << finalBad << "F"
                                                         << "";
        // When the final date is before the initial date, focus goes to the initial field, not the
        // final one.
        QTest::newRow((s + ": final before initial").constData())
            << search << "12/03/2025"
            << "11/03/2025"
            << "information: A Data Final não pode ser anterior à Data Inicial."
            << "I"
            << "";
    }
    // On 11/03 only CARLA and JOÃO CARLOS are seeded, so the day total is 2.
    QTest::newRow("Consulta: one day") << "Consulta"
                                       << "11/03/2025"
                                       << "11/03/2025"
                                       << ""
                                       << ""
                                       << "Total de 2 consultas";
    // 1.500,00 + 250,50 + 1.200,00 = 2.950,50, written with Brazilian separators.
    QTest::newRow("Financeiro: one day") << "Financeiro"
                                         << "05/05/2025"
                                         << "05/05/2025"
                                         << ""
                                         << ""
                                         << "TOTAL GERAL 2.950,50";
}

void TestSearches::periodEntries() {
    QFETCH(QString, search);
    QFETCH(QString, initial);
    QFETCH(QString, final);
    QFETCH(QString, box);
    QFETCH(QString, focus);
    QFETCH(QString, printed);
    if (search == "Consulta")
        seedAppointments();
    else
        seedPayments();
    // The stem gives both field names, e.g. "Consulta" gives txtConsultaI and txtConsultaF, and
    // also the button name btnImprimeConsulta.
    const QByteArray i = ("txt" + search + "I").toLatin1();
    const QByteArray f = ("txt" + search + "F").toLatin1();
    // A blank entry is not typed, so that field keeps the blank it opened with.
    if (!initial.isEmpty()) type(i, initial);
    if (!final.isEmpty()) type(f, final);
    click(("btnImprime" + search).toLatin1());
    // take() consumes the shown boxes; an unconsumed box would fail the test in cleanup().
    QCOMPARE(boxes_->take(), box.isEmpty() ? QStringList{} : QStringList{box});
    if (focus.isEmpty()) {
        QCOMPARE(reports_->files.size(), 1);
        const QStringList printedLines = lines();
        QVERIFY2(printedLines.contains(printed), qPrintable(printedLines.join('\n')));
        // The other days of the seeded data are left out.
        for (const QString other : {"12/03/2025", "10/03/2025", "06/05/2025"})
            QVERIFY(!printedLines.join('\n').contains(other));
    } else {
        QVERIFY(reports_->files.isEmpty());
        // A rejected entry writes no file, and focus lands on the field named by the row.
        QCOMPARE(QApplication::focusWidget(), child<DateEdit>(focus == "I" ? i : f));
    }
}

void TestSearches::appointmentsByDateAndTime() {
    REQUIRE_TOOL("pdftotext");
    seedAppointments();
    type("txtConsultaI", "10/03/2025");
    type("txtConsultaF", "13/03/2025");
    // The period 10/03–13/03 takes in both end days (ELISA and FÁBIO). It leaves out GUSTAVO on
    // 14/03 and HELENA, who has no date.
    click("btnImprimeConsulta");
    QCOMPARE(boxes_->take(), QStringList{});
    QCOMPARE(reports_->files.size(), 1);
    const QStringList printed = lines();
    // Within 11/03, CARLA at 08:30 is expected before JOÃO CARLOS at 09:00. The day totals 1 + 2 +
    // 1 + 1 give the overall total of 5.
    const QString missing = missingInOrder(
        printed,
        {"CLÍNICA DE NUTRIÇÃO INFANTIL", "PESQUISA DE CONSULTAS", "DATA DA CONSULTA: 10/03/2025",
         "HORA CÓDIGO NOME TELEFONE CELULAR", "15:00 4 ELISA (11) 3333-4 (11) 99999-4",
         "Total de 1 consultas", "DATA DA CONSULTA: 11/03/2025", "08:30 2 CARLA",
         "09:00 1 JOÃO CARLOS", "Total de 2 consultas", "DATA DA CONSULTA: 12/03/2025",
         "10:00 3 DANIEL", "Total de 1 consultas", "DATA DA CONSULTA: 13/03/2025", "11:00 5 FÁBIO",
         "Total de 1 consultas", "Total de 5 consultas", "CALYNDRA"});
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
    const QString all = printed.join('\n');
    QVERIFY(!all.contains("GUSTAVO"));
    QVERIFY(!all.contains("HELENA"));
    QCOMPARE(all.count("DATA DA CONSULTA:"), 4);
    QCOMPARE(reports_->titles, QStringList{"Pesquisa de Consultas"});
    // The blanks the PDF text collapses, on the positioned items.
    QVERIFY(anyItem(reports_->documents[0], "DATA DA CONSULTA:  11/03/2025"));
    QVERIFY(anyItem(reports_->documents[0], "PESQUISA DE CONSULTAS"));
}

void TestSearches::paymentsByDateAndForm() {
    REQUIRE_TOOL("pdftotext");
    seedPayments();
    type("txtFinanceiroI", "05/05/2025");
    type("txtFinanceiroF", "06/05/2025");
    QCOMPARE(child<QComboBox>("txtForma")->currentText(), QStringLiteral("TODOS"));
    click("btnImprimeFinanceiro");
    QCOMPARE(boxes_->take(), QStringList{});
    QCOMPARE(reports_->files.size(), 1);
    const QStringList printed = lines();
    const QString missing = missingInOrder(printed, {"PESQUISA FINANCEIRA",
                                                     "DATA: 05/05/2025",
                                                     "FORMA: DINHEIRO",
                                                     "CÓDIGO NOME VALOR",
                                                     "2 CARLA 250,50",
                                                     "1 JOÃO 1.500,00",
                                                     "TOTAL DE DINHEIRO 1.750,50",
                                                     "FORMA: UNIMED",
                                                     "3 DANIEL 1.200,00",
                                                     "TOTAL DE UNIMED 1.200,00",
                                                     "TOTAL EM 05/05/2025 2.950,50",
                                                     "DATA: 06/05/2025",
                                                     "FORMA: CARTÃO",
                                                     "4 ELISA 2.345,67",
                                                     "TOTAL DE CARTÃO 2.345,67",
                                                     "FORMA: CONVÊNIO",
                                                     "5 FÁBIO 300,00",
                                                     "TOTAL DE CONVÊNIO 300,00",
                                                     "TOTAL EM 06/05/2025 2.645,67",
                                                     "TOTAL GERAL 5.596,17"});
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
    const QString all = printed.join('\n');
    // Four form groups over two days; 07/05 and the never-paid row stay out.
    QCOMPARE(all.count("FORMA:"), 4);
    QCOMPARE(all.count("TOTAL EM"), 2);
    QVERIFY(!all.contains("GUSTAVO"));
    QVERIFY(!all.contains("HELENA"));
    const report::Document& d = reports_->documents[0];
    // These exact items keep the blank runs and the title's trailing blank that text extraction
    // loses.
    for (const QString exact : {"TOTAL DE DINHEIRO   1.750,50", "TOTAL EM 05/05/2025  2.950,50",
                                "DATA:  06/05/2025", "FORMA:  CONVÊNIO", "PESQUISA FINANCEIRA "})
        QVERIFY2(anyItem(d, exact), qPrintable(exact));
}

// The CARTÃO row rejects "05/05/2025" because its only payment is on 06/05. The CONVÊNIO row
// checks that UNIMED is not counted as CONVÊNIO.
void TestSearches::paymentsOfOneForm_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QStringList>("absent");
    QTest::newRow("CARTÃO") << "CARTÃO"
                            << QStringList{"FORMA: CARTÃO", "4 ELISA 2.345,67",
                                           "TOTAL GERAL 2.345,67"}
                            << QStringList{"DINHEIRO", "UNIMED", "CONVÊNIO", "05/05/2025"};
    QTest::newRow("CONVÊNIO") << "CONVÊNIO"
                              << QStringList{"FORMA: CONVÊNIO", "5 FÁBIO 300,00",
                                             "TOTAL GERAL 300,00"}
                              << QStringList{"UNIMED", "DANIEL", "CARTÃO", "DINHEIRO"};
}

void TestSearches::paymentsOfOneForm() {
    QFETCH(QString, form);
    QFETCH(QStringList, listed);
    QFETCH(QStringList, absent);
    REQUIRE_TOOL("pdftotext");
    seedPayments();
    // The whole of May is searched, including the 07/05 DINHEIRO payment, so only the chosen form
    // keeps other rows out.
    type("txtFinanceiroI", "01/05/2025");
    type("txtFinanceiroF", "31/05/2025");
    auto* forma = child<QComboBox>("txtForma");
    QCOMPARE(forma->count(), 5);
    // The form is chosen by its text, so a row naming a form not in the combo would set index -1.
    forma->setCurrentIndex(forma->findText(form));
    click("btnImprimeFinanceiro");
    QCOMPARE(boxes_->take(), QStringList{});
    const QStringList printed = lines();
    const QString missing = missingInOrder(printed, listed);
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
    const QString all = printed.join('\n');
    for (const QString& text : absent) QVERIFY2(!all.contains(text), qPrintable(text));
}

void TestSearches::longListRepeatsTheFrameOnEveryPage() {
    REQUIRE_TOOL("pdftotext");
    // 130 patients spread over 10–14/03 (10 + code % 5) at 08:00–17:00 (8 + code % 10). Names are
    // zero-padded, e.g. code 7 gives "PACIENTE 007".
    for (int code = 1; code <= 130; ++code)
        addPatient(code, QStringLiteral("PACIENTE %1").arg(code, 3, 10, QLatin1Char('0')),
                   QStringLiteral("'03/%1/2025'").arg(10 + code % 5),
                   QStringLiteral("'%1:00'").arg(8 + code % 10));
    type("txtConsultaI", "01/03/2025");
    type("txtConsultaF", "31/03/2025");
    click("btnImprimeConsulta");
    QCOMPARE(boxes_->take(), QStringList{});
    QCOMPARE(reports_->files.size(), 1);
    const QString file = reports_->files[0];
    const int pages = testsupport::pdfPageCount(file);
    QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
    // The header, title, footer and the CALYNDRA line must appear on every page, not only the
    // first and last.
    for (int page = 1; page <= pages; ++page) {
        const QString text = testsupport::pdfPageText(file, page);
        for (const QString part : {"CLÍNICA DE NUTRIÇÃO INFANTIL", "PESQUISA DE CONSULTAS",
                                   "Rua das Flores, 10", "CALYNDRA"})
            QVERIFY2(text.contains(part), qPrintable(QString::number(page) + ": " + part));
    }
    // The grand total is read from the whole document because it appears only once, at the end.
    QVERIFY(testsupport::pdfText(file).contains("Total de 130 consultas"));
}

void TestSearches::windowKeepsItsEntriesForTheNextSearch() {
    seedAppointments();
    type("txtConsultaI", "10/03/2025");
    type("txtConsultaF", "13/03/2025");
    click("btnImprimeConsulta");
    QCOMPARE(reports_->files.size(), 1);
    QVERIFY(window_->isVisible());
    QCOMPARE(child<DateEdit>("txtConsultaI")->text(), QStringLiteral("10/03/2025"));
    QCOMPARE(child<DateEdit>("txtConsultaF")->text(), QStringLiteral("13/03/2025"));
    // A second search from the same entries, then one that finds nothing.
    click("btnImprimeConsulta");
    QCOMPARE(reports_->files.size(), 2);
    type("txtFinanceiroI", "01/01/2020");
    type("txtFinanceiroF", "31/01/2020");
    // A period in 2020 matches no payment, so only the "nothing found" box appears and no third
    // file is written.
    click("btnImprimeFinanceiro");
    QCOMPARE(boxes_->take(), QStringList{kNothing});
    QCOMPARE(reports_->files.size(), 2);
    QVERIFY(window_->isVisible());
    // Escape presses "Voltar ao Menu Principal".
    QTest::keyClick(child<DateEdit>("txtFinanceiroI"), Qt::Key_Escape);
    QVERIFY(!window_->isVisible());
    QCOMPARE(window_->result(), int(QDialog::Rejected));
}

void TestSearches::databaseErrorLeavesTheWindowAsItWas() {
    seedAppointments();
    type("txtConsultaI", "10/03/2025");
    type("txtConsultaF", "13/03/2025");
    const QString real = connection_->databaseName();
    const QString missing = database_->folder() + "AUSENTE.FDB";
    // The connection is closed and pointed at a file that does not exist, so the search's next
    // statement fails when it opens the database.
    connection_->close();
    connection_->setDatabaseName(missing);
    click("btnImprimeConsulta");
    const QStringList shown = boxes_->take();
    QCOMPARE(shown.size(), 1);
    // The error box is expected to name the missing file.
    QVERIFY2(shown[0].startsWith("error: ") && shown[0].contains(missing), qPrintable(shown[0]));
    QVERIFY(reports_->files.isEmpty());
    QVERIFY(window_->isVisible());
    QCOMPARE(child<DateEdit>("txtConsultaI")->text(), QStringLiteral("10/03/2025"));
    // Restoring the name is enough: the next click succeeds without an explicit open, so the
    // search reopens the connection itself.
    connection_->setDatabaseName(real);
    click("btnImprimeConsulta");
    QCOMPARE(boxes_->take(), QStringList{});
    QCOMPARE(reports_->files.size(), 1);
}

QTEST_MAIN(TestSearches)
#include "tst_searches.moc"
