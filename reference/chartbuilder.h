#pragma once

#include <QFont>
#include <QList>
#include <QPointF>
#include <QString>

#include "reference/growthdata.h"

class QChart;
class QXYSeries;

// The two kinds of growth chart, built the same way for the screen and for print.
// A BMI-for-age chart holds series 0..9, the percentile curves 3% .. 97%, and
// series 10, the patient's dots; a weight chart holds series 0, "Peso", and
// series 1, the programmed-weight line.
namespace charts {

enum class Size { Small, Large };

QChart* newBmiChart(Size size, const QFont& font);
QChart* newWeightChart(Size size, const QFont& font);

// Series `index` of a chart, in the order above.
QXYSeries* series(QChart* chart, int index);

// The large charts' second title line, "[Data: ...]" (the placeholder "[ ]" when empty).
void setConsultationLine(QChart* chart, const QString& line);
void setBmiDots(QChart* chart, const QList<QPointF>& dots);
void setWeightData(QChart* chart, const reference::WeightChart& data);

}  // namespace charts

// Empties the ten curves of a BMI-for-age chart and, for sex "M" or "F", fills
// them with that sex's CDC percentiles (any other sex leaves them empty).
void PreencheCurvasIMC(QChart* chart, const QString& sex);
