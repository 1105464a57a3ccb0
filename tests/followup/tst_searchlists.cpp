// The searches' core without windows: the statements on a real database and the
// lists they print, read on the positioned items of the layout.
#include <QtTest>

#include <algorithm>

#include "common/ptbr.h"
#include "db/connection.h"
#include "db/query.h"
#include "db/transaction.h"
#include "followup/searches.h"
#include "testdb.h"

using namespace searches;

namespace {

// Every non-empty text item of the layout, page after page, in placing order.
QStringList texts(const report::Document& d) {
    // Empty text items are skipped here, unlike in rowOf(), so blank cells do not show up in
    // whole-list checks.
    QStringList out;
    for (const report::Page& page : d.layout())
        for (const report::PlacedItem& p : page.items)
            if (p.item.kind == report::Item::Text && !p.item.text.isEmpty()) out << p.item.text;
    return out;
}

// The texts of the detail row that holds `name`, left to right (blank cells kept).
QStringList rowOf(const report::Document& d, const QString& name) {
    // Only the first item whose text equals `name` is used, so with duplicate names the row of the
    // earliest one is returned.
    for (const report::Page& page : d.layout())
        for (const report::PlacedItem& p : page.items) {
            if (p.item.text != name) continue;
            QList<const report::PlacedItem*> row;
            // Text items on the same page whose top lies within 0.01 of the name's top form the
            // row. Empty cells are kept, so a blank time still takes its place.
            for (const report::PlacedItem& q : page.items)
                if (q.item.kind == report::Item::Text && qAbs(q.rect.top() - p.rect.top()) < 0.01)
                    row << &q;
            // Sorted by left edge, the cells read in column order whatever order they were placed
            // in.
            std::sort(row.begin(), row.end(),
                      [](auto* a, auto* b) { return a->rect.left() < b->rect.left(); });
            QStringList out;
            for (auto* q : row) out << q->item.text;
            return out;
        }
    return {};
}

}  // namespace

// Drives the search functions directly on a real database and on built layouts, with no window or
// message boxes.
class TestSearchLists : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void periodChecks_data();
    void periodChecks();
    void appointmentsWithoutTimeComeFirst();
    void appointmentListPrintsBlanksForMissingValues();
    void formsOutsideTheListOnlyUnderTodos();
    void paymentListFrameAndTotals();

private:
    void exec(const QString& sql, const QString& text = {});
    std::unique_ptr<testsupport::TestDatabase> database_;
    std::unique_ptr<db::Connection> connection_;
};

// Each test starts on a fresh database; cleanup() drops the connection before the database.
void TestSearchLists::init() {
    database_ = std::make_unique<testsupport::TestDatabase>();
    connection_ = database_->connection();
}

void TestSearchLists::cleanup() {
    connection_.reset();
    database_.reset();
}

// The same helper as in the window test: one committed transaction per statement, with T bound
// only for a non-null text.
void TestSearchLists::exec(const QString& sql, const QString& text) {
    db::Transaction t(*connection_);
    db::Query q(t);
    q.setSql(sql);
    if (!text.isNull()) q.param("T").setText(text);
    q.exec();
    t.commit();
}

void TestSearchLists::periodChecks_data() {
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QString>("final");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("focus");
    const QString initialBad = "Data Inicial Inválida ou não Informada.";
    const QString finalBad = "Data Final Inválida ou não Informada.";
    // A mask that was never typed in counts as an invalid initial date.
    QTest::newRow("untouched mask") << "  /  /    "
                                    << "01/01/2025" << initialBad << int(PeriodCheck::Initial);
    // When both dates are bad, only the initial date is reported.
    QTest::newRow("both bad: initial first") << "32/01/2025"
                                             << "" << initialBad << int(PeriodCheck::Initial);
    // 2025 is not a leap year, so 29/02/2025 is not a day; 29/02/2024 in the last row is one.
    QTest::newRow("final bad") << "01/01/2025"
                               << "29/02/2025" << finalBad << int(PeriodCheck::Final);
    QTest::newRow("reversed") << "02/01/2025"
                              << "01/01/2025"
                              << "A Data Final não pode ser anterior à Data Inicial."
                              << int(PeriodCheck::Initial);
    QTest::newRow("one day") << "29/02/2024"
                             << "29/02/2024"
                             << "" << int(PeriodCheck::None);
}

void TestSearchLists::periodChecks() {
    QFETCH(QString, initial);
    QFETCH(QString, final);
    QFETCH(QString, message);
    QFETCH(int, focus);
    // The result carries the message, the field to focus and the parsed dates; ok() is expected to
    // hold exactly when there is no message.
    const PeriodCheck c = checkPeriod(initial, final);
    QCOMPARE(c.message, message);
    QCOMPARE(int(c.focus), focus);
    QCOMPARE(c.ok(), message.isEmpty());
    if (c.ok()) QCOMPARE(c.final, c.initial);
}

// The dates are month first: '06/01/2025' is 01/06. Names go straight into the SQL literal here.
void TestSearchLists::appointmentsWithoutTimeComeFirst() {
    const QString insert =
        "INSERT INTO PACIENTES (PAC_COD__, PAC_INC__, PAC_NOM__, PAC_SEX__, PAC_COR__, "
        "PAC_CON_P, PAC_CON_H) VALUES (%1, '01/01/2024', '%2', 'M', 'BRANCO', '%3', %4)";
    exec(insert.arg(1).arg("ZECA").arg("06/02/2025").arg("'07:00'"));
    exec(insert.arg(2).arg("BETO").arg("06/01/2025").arg("'10:00'"));
    exec(insert.arg(3).arg("ALICE").arg("06/01/2025").arg("'10:00'"));
    exec(insert.arg(4).arg("MARIA").arg("06/01/2025").arg("NULL"));
    exec(insert.arg(5).arg("ALICE").arg("06/01/2025").arg("'10:00'"));
    db::Transaction t(*connection_, db::Transaction::Access::ReadOnly);
    db::Query q(t);
    const auto rows = readAppointments(q, QDate(2025, 6, 1), QDate(2025, 6, 2));
    QStringList order;
    for (const Appointment& a : rows)
        order << QString::number(a.code) + " " + timeText(a.time) + " " + ptbr::formatDate(a.date);
    // MARIA, with no time, leads 01/06 and her null time prints empty, which leaves the double
    // blank in "4  01/06/2025". Among the 10:00 rows, the two ALICEs come before BETO, and ALICE 3
    // before ALICE 5.
    QCOMPARE(order, (QStringList{"4  01/06/2025", "3 10:00 01/06/2025", "5 10:00 01/06/2025",
                                 "2 10:00 01/06/2025", "1 07:00 02/06/2025"}));
    // The query is left closed after reading, so the same query can be reused.
    QVERIFY(!q.isOpen());
}

void TestSearchLists::appointmentListPrintsBlanksForMissingValues() {
    // Fields are date, time, code, name, phone and mobile. MARIA's phone is the blank mask, her
    // mobile is empty and her time is null.
    const std::vector<Appointment> rows = {
        {QDate(2025, 6, 1), QTime(), 4, "MARIA", "(  )    -    ", ""},
        {QDate(2025, 6, 1), QTime(10, 0), 3, "ALICE", "(11) 3333-4444", "(11) 98888-7777"}};
    const report::Document d = appointmentsDocument(rows, {});
    // The null time, the untouched phone mask and the empty mobile all print as empty cells.
    QCOMPARE(rowOf(d, "MARIA"), (QStringList{"", "4", "MARIA", "", ""}));
    QCOMPARE(rowOf(d, "ALICE"),
             (QStringList{"10:00", "3", "ALICE", "(11) 3333-4444", "(11) 98888-7777"}));
    QCOMPARE(d.pageLayout().pageSize().id(), QPageSize::A4);
    QCOMPARE(d.pageLayout().orientation(), QPageLayout::Portrait);
    QCOMPARE(d.leftMargin(), 10.0);
    QCOMPARE(d.topMargin(), 10.0);
    QCOMPARE(d.contentHeight(), 297.0 - 25);
    const QStringList all = texts(d);
    QCOMPARE(all.count("DATA DA CONSULTA:  01/06/2025"), 1);
    // With a single date, its group total and the closing total both read "Total de 2 consultas".
    QCOMPARE(all.count("Total de 2 consultas"), 2);  // the date's group and the summary
}

void TestSearchLists::formsOutsideTheListOnlyUnderTodos() {
    exec(
        "INSERT INTO PACIENTES (PAC_COD__, PAC_INC__, PAC_NOM__, PAC_SEX__, PAC_COR__) "
        "VALUES (1, '01/01/2024', 'ANA', 'F', 'BRANCO')");
    // Every payment is paid '02/03/2025', which is 03/02. Row 2 has a NULL amount and an empty
    // form.
    const QString insert =
        "INSERT INTO CONSULTAS (CON_COD__, CON_PAC__, CON_DAT__, CON_DAT_B, "
        "CON_VAL__, CON_FOR_P) VALUES (%1, 1, '01/02/2025', '02/03/2025', %2, %3)";
    exec(insert.arg(1).arg("100").arg("'UNIMED'"));
    exec(insert.arg(2).arg("NULL").arg("''"));
    exec(insert.arg(3).arg("50").arg("'DINHEIRO'"));
    exec(insert.arg(4).arg("70").arg(":T"), "CARTÃO");
    db::Transaction t(*connection_, db::Transaction::Access::ReadOnly);
    db::Query q(t);
    const QDate day(2025, 2, 3);
    const auto all = readPayments(q, day, day, "TODOS");
    QStringList forms;
    for (const Payment& p : all) forms << p.form + "=" + amountText(p.amount);
    // Forms come back sorted with the empty one first, and the NULL amount reads as 0,00. The sum
    // 100 + 0 + 50 + 70 = 220 reappears as TOTAL GERAL.
    QCOMPARE(forms, (QStringList{"=0,00", "CARTÃO=70,00", "DINHEIRO=50,00", "UNIMED=100,00"}));
    const QStringList printed = texts(paymentsDocument(all, {}));
    for (const QString line : {"FORMA:  ", "TOTAL DE    0,00", "FORMA:  UNIMED",
                               "TOTAL DE UNIMED   100,00", "TOTAL GERAL 220,00"})
        QVERIFY2(printed.contains(line), qPrintable(line));
    QCOMPARE(readPayments(q, day, day, "DINHEIRO").size(), size_t(1));
    const auto card = readPayments(q, day, day, "CARTÃO");
    QCOMPARE(card.size(), size_t(1));
    QCOMPARE(card[0].form, QStringLiteral("CARTÃO"));
    QVERIFY(readPayments(q, day, day, "CONVÊNIO").empty());
}

void TestSearchLists::paymentListFrameAndTotals() {
    report::PracticeSettings practice{"CONSULTÓRIO", "RODAPÉ", {}};
    const QDate d1(2025, 5, 5), d2(2025, 5, 6);
    // CHEQUE 0.1 + 0.2 is expected as 0,30. The grand total 0.3 + 1234567.891 = 1234568.191 is
    // expected as 1.234.568,19.
    const std::vector<Payment> rows = {{d1, "CHEQUE", 1, "ANA", 0.1},
                                       {d1, "CHEQUE", 2, "BIA", 0.2},
                                       {d2, "DINHEIRO", 3, "CAIO", 1234567.891}};
    const report::Document d = paymentsDocument(rows, practice);
    const QStringList all = texts(d);
    // The practice header is expected as the very first text item of the layout.
    QCOMPARE(all.first(), QStringLiteral("CONSULTÓRIO"));
    QVERIFY(all.contains("PESQUISA FINANCEIRA "));
    QVERIFY(all.contains("TOTAL DE CHEQUE   0,30"));
    QVERIFY(all.contains("TOTAL EM 05/05/2025  0,30"));
    QVERIFY(all.contains("1.234.567,89"));
    QVERIFY(all.contains("TOTAL GERAL 1.234.568,19"));
    QVERIFY(all.contains("RODAPÉ"));
    QVERIFY(all.contains("CALYNDRA"));
}

QTEST_MAIN(TestSearchLists)
#include "tst_searchlists.moc"
