// The band-report layer: pages, bands, wrapping, keep-with-next, page numbers and
// the cross table, checked on the positioned items and on the PDF.
#include <QTemporaryDir>
#include <QtTest>
#include <set>

#include "pdftools.h"
#include "report/document.h"
#include "report/practice.h"

using namespace report;

namespace {

// Collects the Text items on the page whose text matches exactly; the tests compare the count to
// check that something appears once.
QList<PlacedItem> textsOn(const Page& page, const QString& text) {
    QList<PlacedItem> found;
    for (const PlacedItem& p : page.items)
        if (p.item.kind == Item::Text && p.item.text == text) found.append(p);
    return found;
}

// A band of the given height, 8 mm unless stated, holding one text box that fills it from x = 0.
Band line(const QString& text, double width, double height = 8) {
    Band b(height);
    b.add(Item::textBox(QRectF(0, 0, width, height), text));
    return b;
}

// Header and footer only, with no logo.
PracticeSettings practice() {
    PracticeSettings s;
    s.header = QStringLiteral("CLÍNICA DE NUTRIÇÃO INFANTIL");
    s.footer = QStringLiteral("Rua das Flores, 10 - São Paulo");
    return s;
}

}  // namespace

class TestReportLayer : public QObject {
    Q_OBJECT
private slots:
    void headerFooterAndPageNumbersOnEveryPage();
    void keepWithNextMovesTheGroupHeader();
    void wrappedTextGrowsItsBand_data();
    void wrappedTextGrowsItsBand();
    void crossTableEachCellOnceWithRepeatedLabels();
    void accentsReachThePdf();
};

void TestReportLayer::headerFooterAndPageNumbersOnEveryPage() {
    Document d;
    const double w = d.contentWidth();
    HeaderStyle style;
    style.title = QStringLiteral("PLANO");
    d.setPageHeader(practiceHeader(practice(), w, style));
    d.setPageFooter(practiceFooter(practice(), w));
    // 70 bands of 8 mm is 560 mm of body, which with header and footer takes three pages.
    for (int i = 0; i < 70; ++i) d.addBand(line(QStringLiteral("Linha %1").arg(i), w));
    const std::vector<Page> pages = d.layout();
    QCOMPARE(int(pages.size()), 3);
    const double paperHeight = d.paperSize().height();
    for (int n = 1; n <= 3; ++n) {
        const Page& page = pages[size_t(n - 1)];
        QCOMPARE(textsOn(page, practice().header).size(), 1);
        QCOMPARE(textsOn(page, QStringLiteral("PLANO")).size(), 1);
        const auto footer = textsOn(page, practice().footer);
        QCOMPARE(footer.size(), 1);
        // The footer must end inside the 10 mm bottom margin; 1e-6 allows for floating-point
        // rounding.
        QVERIFY(footer[0].rect.bottom() <= paperHeight - 10 + 1e-6);
        // Every page shows its own number together with the final total of 3.
        const auto number = textsOn(page, QStringLiteral("Página %1 de 3").arg(n));
        QCOMPARE(number.size(), 1);
        QVERIFY(number[0].rect.left() < w / 3);  // at the left of the footer
        // This fixed text is never added by the test, so it must come from the page frame, once on
        // each page.
        QCOMPARE(textsOn(page, QStringLiteral("CALYNDRA")).size(), 1);
        // No band runs into the footer.
        for (const PlacedItem& p : page.items)
            if (p.item.text.startsWith(QStringLiteral("Linha")))
                QVERIFY(p.rect.bottom() <= footer[0].rect.top());
    }

    // Only the PDF half of the test needs pdftotext.
    REQUIRE_TOOL("pdftotext");
    QTemporaryDir dir;
    const QString pdf = dir.filePath("p.pdf");
    QVERIFY(d.writePdf(pdf));
    QCOMPARE(testsupport::pdfPageCount(pdf), 3);
    for (int n = 1; n <= 3; ++n) {
        const QString text = testsupport::pdfPageText(pdf, n);
        QVERIFY2(text.contains(QStringLiteral("Página %1 de 3").arg(n)), qPrintable(text));
        QVERIFY(text.contains(practice().footer));
        QVERIFY(text.contains(QStringLiteral("CALYNDRA")));
    }
}

void TestReportLayer::keepWithNextMovesTheGroupHeader() {
    Document d;
    const double w = d.contentWidth();
    const double body = d.contentHeight();
    // Fill the page so that exactly one 8 mm band still fits.
    const int filler = int((body - 8) / 8);
    for (int i = 0; i < filler; ++i) d.addBand(line(QStringLiteral("x%1").arg(i), w));
    Band group = line(QStringLiteral("GRUPO"), w);
    // Because ITEM will not fit beside it, keep-with-next must move GRUPO to page 2 along with
    // ITEM.
    group.keepWithNext = true;
    d.addBand(group);
    d.addBand(line(QStringLiteral("ITEM"), w));
    std::vector<Page> pages = d.layout();
    QCOMPARE(int(pages.size()), 2);
    QCOMPARE(textsOn(pages[1], QStringLiteral("GRUPO")).size(), 1);
    QCOMPARE(textsOn(pages[1], QStringLiteral("ITEM")).size(), 1);
    // On the new page GRUPO stays directly above ITEM.
    QVERIFY(textsOn(pages[1], "GRUPO")[0].rect.bottom() <=
            textsOn(pages[1], "ITEM")[0].rect.top() + 1e-6);

    // Without keep-with-next the group header stays alone at the foot of page 1.
    Document loose;
    for (int i = 0; i < filler; ++i) loose.addBand(line(QStringLiteral("x%1").arg(i), w));
    loose.addBand(line(QStringLiteral("GRUPO"), w));
    loose.addBand(line(QStringLiteral("ITEM"), w));
    pages = loose.layout();
    QCOMPARE(textsOn(pages[0], QStringLiteral("GRUPO")).size(), 1);
    QCOMPARE(textsOn(pages[1], QStringLiteral("ITEM")).size(), 1);
}

void TestReportLayer::wrappedTextGrowsItsBand_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("width");
    QTest::newRow("words")
        << QStringLiteral("ARROZ INTEGRAL COZIDO COM FEIJÃO PRETO E LEGUMES NO VAPOR SEM SAL")
        << 30.0;
    // A single word with no spaces is wider than the box, so it must be split inside the word.
    QTest::newRow("one long word") << QString(80, QLatin1Char('W')) << 25.0;
    // The newlines must force line breaks even though each word fits on its own.
    QTest::newRow("paragraphs") << QStringLiteral("UM\nDOIS\nTRÊS\nQUATRO") << 60.0;
}

void TestReportLayer::wrappedTextGrowsItsBand() {
    QFETCH(QString, text);
    QFETCH(double, width);
    Document d;
    Band band(5);
    // The box starts only 5 mm tall, too short for several lines, so the layout has to make the
    // box and its band taller.
    Item item = Item::textBox(QRectF(10, 0, width, 5), text, Font{10});
    item.frame = AllSides;
    band.add(item);
    d.addBand(band);
    d.addBand(line(QStringLiteral("SEGUINTE"), 50));
    const Page page = d.layout().front();
    const PlacedItem wrapped = textsOn(page, text).front();
    const PlacedItem next = textsOn(page, QStringLiteral("SEGUINTE")).front();
    QVERIFY(wrapped.lines.size() > 1);
    // With spaces and newlines removed, the joined lines must equal the text, so wrapping neither
    // loses nor repeats a character, whichever spaces it uses up at the breaks.
    QCOMPARE(wrapped.lines.join(QString()).remove(' '), QString(text).remove(' ').remove('\n'));
    for (const QString& l : wrapped.lines)
        QVERIFY2(textWidth(l, item.font) <= width - 2 * item.padding + 1e-6, qPrintable(l));
    QVERIFY(wrapped.rect.height() >= wrapped.lines.size() * wrapped.lineHeight);
    // The next band must start below the taller box rather than overlap it.
    QVERIFY(next.rect.top() >= wrapped.rect.bottom() - 1e-6);
}

void TestReportLayer::crossTableEachCellOnceWithRepeatedLabels() {
    CrossTable t;
    t.font = Font{9};  // rows and columns both pass one page
    const int columns = 40, rows = 38;
    for (int c = 0; c < columns; ++c)
        t.columnHeaders << QStringLiteral("%1/01/2026").arg(c + 1, 2, 10, QLatin1Char('0'));
    for (int r = 0; r < rows; ++r) {
        t.rowLabels << QStringLiteral("Medida %1").arg(r + 1);
        QStringList row;
        for (int c = 0; c < columns; ++c) row << QStringLiteral("v%1.%2").arg(r).arg(c);
        t.cells.push_back(row);
    }
    Document d;
    d.setOrientation(QPageLayout::Landscape);
    d.setMargins(15, 5, 15, 5);
    d.addBand(line(QStringLiteral("TÍTULO"), d.contentWidth()));
    d.addCrossTable(t);
    const std::vector<Page> pages = d.layout();
    // Columns and rows both spill over, which needs at least two groups of columns times two
    // groups of rows.
    QVERIFY(pages.size() >= 4);  // more columns and rows than one page holds
    int pagesWithLastRow = 0;
    for (const Page& page : pages) pagesWithLastRow += textsOn(page, "Medida 38").size();
    QVERIFY(pagesWithLastRow >= 2);  // labels repeated with each group of columns
    QVERIFY(textsOn(pages[0], "Medida 38").isEmpty());  // the rows went on to a further page

    std::map<QString, int> seen;
    for (const Page& page : pages) {
        // Positions are matched exactly as doubles, so a cell belongs to a label or header only if
        // the layout gives it the very same top or left coordinate.
        std::map<double, QString> rowAt;     // top of a row label -> label
        std::map<double, QString> columnAt;  // left of a header -> header
        for (const PlacedItem& p : page.items) {
            if (p.item.text.startsWith("Medida ")) rowAt[p.rect.top()] = p.item.text;
            if (p.item.text.endsWith("/01/2026")) columnAt[p.rect.left()] = p.item.text;
            // The checks use a 15 mm right margin and a 5 mm bottom margin.
            QVERIFY(p.rect.right() <= d.paperSize().width() - 15 + 1e-6);
            QVERIFY2(p.rect.bottom() <= d.paperSize().height() - 5 + 1e-6,
                     qPrintable(QStringLiteral("%1 %2 %3")
                                    .arg(p.item.text)
                                    .arg(p.rect.top())
                                    .arg(p.rect.bottom())));
        }
        for (const PlacedItem& p : page.items) {
            if (!p.item.text.startsWith('v')) continue;
            ++seen[p.item.text];
            // The cell sits in the row of its label and the column of its header.
            QVERIFY2(rowAt.count(p.rect.top()) && columnAt.count(p.rect.left()),
                     qPrintable(p.item.text));
            // "Medida " is seven characters, so mid(7) gives the row number, counting from 1.
            const int r = rowAt[p.rect.top()].mid(7).toInt() - 1;
            const int c = columnAt[p.rect.left()].left(2).toInt() - 1;
            QCOMPARE(p.item.text, QStringLiteral("v%1.%2").arg(r).arg(c));
            QVERIFY(p.item.frame == AllSides);
        }
    }
    // Across all pages every one of the 40 × 38 = 1520 cells appears exactly once.
    QCOMPARE(int(seen.size()), rows * columns);
    for (const auto& [text, count] : seen) QCOMPARE(count, 1);
}

void TestReportLayer::accentsReachThePdf() {
    REQUIRE_TOOL("pdftotext");
    Document d;
    for (const char* t : {"NUTRIÇÃO", "PORÇÃO(ÔES)", "HISTÓRICO", "Ácido Úrico"})
        d.addBand(line(QString::fromUtf8(t), 80));
    QTemporaryDir dir;
    QVERIFY(d.writePdf(dir.filePath("a.pdf")));
    const QString text = testsupport::pdfText(dir.filePath("a.pdf"));
    for (const char* t : {"NUTRIÇÃO", "PORÇÃO(ÔES)", "HISTÓRICO", "Ácido Úrico"})
        QVERIFY2(text.contains(QString::fromUtf8(t)), qPrintable(text));
}

QTEST_MAIN(TestReportLayer)
#include "tst_reportlayer.moc"
