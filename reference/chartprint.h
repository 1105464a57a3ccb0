#pragma once

#include <QRectF>

#include "reference/growthcharts.h"

class QPainter;

namespace report {
class Document;
struct PracticeSettings;
}  // namespace report

namespace charts {

// Draws the large chart of `content` (BMI for age or weight) into `deviceRect`, which
// is `widthMm` wide on paper: a chart of its own, laid out in its own scene at the
// proportions of the target and written in Arial, so that nothing depends on the
// chart on screen having been shown; its texts keep one size on paper.
void paintLargeChart(QPainter& painter, const QRectF& deviceRect, double widthMm,
                     const GrowthContent& content);

// The printed chart: A4 landscape in the practice's frame, the large chart with the
// table "IMC para idade (CDC 2000)" beside it when the table has rows.
report::Document chartDocument(const GrowthContent& content,
                               const report::PracticeSettings& practice);

}  // namespace charts
