// The printed growth chart's page: the CDC table beside the chart, and what does
// not fit beside it continued below under its headings.
#include <QtTest>

#include "reference/chartprint.h"
#include "report/practice.h"

namespace {

GrowthContent childWith(int visits) {
    GrowthContent content;
    content.sex = QStringLiteral("F");
    for (int i = 0; i < visits; ++i)
        content.visits.push_back({QDate(2020, 1, 10).addMonths(2 * i), 3.0 + i / 6.0, 15, 15.5});
    return content;
}

QStringList textsOf(const report::Page& page) {
    QStringList texts;
    for (const report::PlacedItem& p : page.items)
        if (p.item.kind == report::Item::Text) texts << p.item.text;
    return texts;
}

}  // namespace

class TestChartPrint : public QObject {
    Q_OBJECT
private slots:
    void tableFollowsTheChart_data();
    void tableFollowsTheChart();
};

void TestChartPrint::tableFollowsTheChart_data() {
    QTest::addColumn<int>("visits");
    QTest::addColumn<int>("headings");  // how many times the headings are printed
    QTest::newRow("none in range") << 0 << 0;
    QTest::newRow("beside the chart") << 6 << 1;
    QTest::newRow("more than fit beside") << 40 << 2;
}

void TestChartPrint::tableFollowsTheChart() {
    QFETCH(int, visits);
    QFETCH(int, headings);
    const std::vector<report::Page> pages =
        charts::chartDocument(childWith(visits), report::PracticeSettings{}).layout();
    QStringList texts;
    for (const report::Page& page : pages) texts += textsOf(page);
    QCOMPARE(texts.count(QStringLiteral("Escore z")), headings);
    QCOMPARE(texts.count(QStringLiteral("IMC para idade (CDC 2000)")), visits ? 1 : 0);
    // Every consultation once, in date order.
    QStringList dates;
    for (const QString& t : texts)
        if (QDate::fromString(t, QStringLiteral("dd/MM/yyyy")).isValid()) dates << t;
    QCOMPARE(dates.size(), visits);
    for (int i = 1; i < dates.size(); ++i)
        QVERIFY(QDate::fromString(dates[i - 1], "dd/MM/yyyy") <
                QDate::fromString(dates[i], "dd/MM/yyyy"));
    // The table's first rows share the first page with the chart.
    if (visits) QVERIFY(textsOf(pages[0]).contains(dates.first()));
}

QTEST_MAIN(TestChartPrint)
#include "tst_chartprint.moc"
