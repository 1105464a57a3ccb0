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

constexpr double kSceneWidth = 1100;              // the chart's own pixels across the target
constexpr double kChartHeight = 128;              // mm, the chart band on the first page
const double kColumns[5] = {32, 30, 24, 24, 26};  // mm, the CDC table's columns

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

report::Band tableRow(const QStringList& texts, const report::Font& font) {
    report::Band band(5.5);
    double x = 0;
    for (int c = 0; c < texts.size(); ++c) {
        band.add(report::Item::textBox(QRectF(x, 0, kColumns[c], 5.5), texts[c], font,
                                       Qt::AlignCenter, report::AllSides));
        x += kColumns[c];
    }
    return band;
}

}  // namespace

void paintLargeChart(QPainter& painter, const QRectF& deviceRect, const GrowthContent& content) {
    QGraphicsScene scene;
    QChart* chart = printedChart(content);
    scene.addItem(chart);
    const QRectF logical(0, 0, kSceneWidth, kSceneWidth * deviceRect.height() / deviceRect.width());
    chart->setGeometry(logical);
    if (chart->layout()) chart->layout()->activate();
    scene.setSceneRect(logical);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    scene.render(&painter, deviceRect, logical);
    painter.restore();
}

report::Document chartDocument(const GrowthContent& content,
                               const report::PracticeSettings& practice) {
    report::Document document;
    document.setOrientation(QPageLayout::Landscape);
    const double width = document.contentWidth();
    document.setPageHeader(report::practiceHeader(practice, width));
    document.setPageFooter(report::practiceFooter(practice, width));

    report::Band chart(kChartHeight);
    chart.add(report::Item::painted(QRectF(0, 0, width, kChartHeight),
                                    [content](QPainter& painter, const QRectF& rect) {
                                        paintLargeChart(painter, rect, content);
                                    }));
    document.addBand(chart);

    const std::vector<reference::CdcTableRow> rows =
        reference::cdcTableRows(content.visits, content.sex);
    if (rows.empty()) return document;
    report::Band title(9);
    title.keepWithNext = true;
    title.add(report::Item::textBox(QRectF(0, 3, width, 6),
                                    QString::fromUtf8(reference::kCdcTableTitle),
                                    report::Font{10, true}));
    document.addBand(title);
    report::Band headings = tableRow(reference::cdcTableHeadings(), report::Font{8, true});
    headings.keepWithNext = true;
    document.addBand(headings);
    for (const reference::CdcTableRow& row : rows)
        document.addBand(
            tableRow({row.date, row.months, row.bmi, row.z, row.percentile}, report::Font{8}));
    return document;
}

}  // namespace charts
