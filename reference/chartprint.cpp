/*
 * Builds the printed growth chart from a GrowthContent alone. printedChart makes a fresh large
 * chart (weight or BMI for age) and fills it the same way the screen charts are filled.
 * paintLargeChart lays that chart out in an off-screen QGraphicsScene and renders it into a
 * rectangle on paper. chartDocument builds a landscape report whose first band holds a painted
 * item calling paintLargeChart, with the CDC table beside it. Table rows that do not fit beside
 * the chart follow in bands of their own.
 */
#include "reference/chartprint.h"

#include <QChart>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QPainter>

#include "reference/chartbuilder.h"
#include "report/document.h"
#include "report/practice.h"

namespace charts {
namespace {

// The logical width is widthMm × 4.2, so a chart 180 mm wide is laid out at 756 pixels whatever
// the printer's resolution, and its fonts come out at one size on paper.
constexpr double kPixelsPerMm = 4.2;  // the chart's own pixels: its texts' size on paper
constexpr double kChartHeight = 140;   // mm, the chart band on the first page
constexpr double kRowHeight = 5.5;     // mm, a row of the CDC table
constexpr double kTitleHeight = 8;     // mm, the table's title
constexpr double kGap = 4;             // mm between the chart and the table beside it
const double kColumns[5] = {22, 21, 14, 16, 18};  // mm, the CDC table's columns
// This is the sum of kColumns, 91 mm, and must change with it.
constexpr double kTableWidth = 22 + 21 + 14 + 16 + 18;

// Adults get the weight chart and children the BMI chart, filled the same way GrowthCharts fills
// its screen charts. Arial is used so the result does not depend on any widget's font.
QChart* printedChart(const GrowthContent& content) {
    const QFont arial(QStringLiteral("Arial"));
    if (content.adult) {
        QChart* chart = newWeightChart(Size::Large, arial);
        setWeightData(chart, reference::weightChart(content.visits, content.programmedWeight));
        setConsultationLine(chart, content.consultationLine);
        return chart;
    }
    QChart* chart = newBmiChart(Size::Large, arial);
    PreencheCurvasIMC(chart, content.sex);
    setBmiDots(chart, reference::bmiPoints(content.visits));
    setConsultationLine(chart, content.consultationLine);
    return chart;
}

// One row of the table at (x, y) of `band`.
void addRow(report::Band& band, double x, double y, const QStringList& texts,
            const report::Font& font) {
    // Each cell is as wide as its column and x moves right by that width, so texts index kColumns
    // and a row holds at most five cells.
    for (int c = 0; c < texts.size(); ++c) {
        band.add(report::Item::textBox(QRectF(x, y, kColumns[c], kRowHeight), texts[c], font,
                                       Qt::AlignCenter, report::AllSides));
        x += kColumns[c];
    }
}

// The same order as cdcTableHeadings and the columns of the screen table.
QStringList cells(const reference::CdcTableRow& row) {
    return {row.date, row.months, row.bmi, row.z, row.percentile};
}

const report::Font kHeadingFont{8, true};
const report::Font kCellFont{8};

}  // namespace

void paintLargeChart(QPainter& painter, const QRectF& deviceRect, double widthMm,
                     const GrowthContent& content) {
    // The scene lives on the stack and takes ownership of the chart once it is added, so the chart
    // is deleted with the scene on return.
    QGraphicsScene scene;
    QChart* chart = printedChart(content);
    scene.addItem(chart);
    const double width = widthMm * kPixelsPerMm;
    // The logical rectangle keeps the target's aspect ratio. For example, a 2000 × 1000 device
    // rectangle at widthMm 200 gives 840 × 420.
    const QRectF logical(0, 0, width, width * deviceRect.height() / deviceRect.width());
    chart->setGeometry(logical);
    // No event loop runs before render, so the chart's layout is activated here to place its plot
    // area, axes and titles at the new geometry.
    if (chart->layout()) chart->layout()->activate();
    scene.setSceneRect(logical);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Scales the logical rectangle onto deviceRect, so everything drawn in logical pixels grows or
    // shrinks uniformly.
    scene.render(&painter, deviceRect, logical);
    painter.restore();
}

// The chart across the page with the table "IMC para idade (CDC 2000)" beside it; rows
// that do not fit beside the chart follow below it, under the headings again.
report::Document chartDocument(const GrowthContent& content,
                               const report::PracticeSettings& practice) {
    report::Document document;
    document.setOrientation(QPageLayout::Landscape);
    const double width = document.contentWidth();
    document.setPageHeader(report::practiceHeader(practice, width));
    document.setPageFooter(report::practiceFooter(practice, width));

    const std::vector<reference::CdcTableRow> rows =
        reference::cdcTableRows(content.visits, content.sex);
    // Without rows the chart takes the full width; otherwise it leaves room for the 91 mm table
    // and the 4 mm gap.
    const double chartWidth = rows.empty() ? width : width - kTableWidth - kGap;
    report::Band first(kChartHeight);
    first.add(report::Item::painted(QRectF(0, 0, chartWidth, kChartHeight),
                                    [content, chartWidth](QPainter& painter, const QRectF& rect) {
                                        paintLargeChart(painter, rect, chartWidth, content);
                                    }));
    if (rows.empty()) {
        document.addBand(first);
        return document;
    }
    const double x = chartWidth + kGap;
    first.add(report::Item::textBox(QRectF(x, 0, kTableWidth, kTitleHeight - 2),
                                    QString::fromUtf8(reference::kCdcTableTitle),
                                    report::Font{10, true}));
    addRow(first, x, kTitleHeight, reference::cdcTableHeadings(), kHeadingFont);
    // This is the number of data rows that fit under the title and heading row: (140 − 8) / 5.5 =
    // 24 rows, minus 1 for the headings, gives 23. The 23rd row ends at 8 + 5.5 × 24 = 140 mm.
    const size_t beside = size_t((kChartHeight - kTitleHeight) / kRowHeight) - 1;
    size_t i = 0;
    for (; i < rows.size() && i < beside; ++i)
        addRow(first, x, kTitleHeight + kRowHeight * double(i + 1), cells(rows[i]), kCellFont);
    document.addBand(first);
    // Every row fitted beside the chart.
    if (i == rows.size()) return document;

    // The repeated headings start at x 0 and sit 4 mm down in a band 9.5 mm tall, leaving a space
    // under the chart.
    report::Band headings(kRowHeight + 4);
    headings.keepWithNext = true;
    addRow(headings, 0, 4, reference::cdcTableHeadings(), kHeadingFont);
    document.addBand(headings);
    // Each remaining row is its own band at x 0, so a page can break between any two rows.
    for (; i < rows.size(); ++i) {
        report::Band row(kRowHeight);
        addRow(row, 0, 0, cells(rows[i]), kCellFont);
        document.addBand(row);
    }
    return document;
}

}  // namespace charts
