#pragma once

#include <QChartView>
#include <vector>

#include "plans/plantotals.h"

class QBarCategoryAxis;
class QGraphicsSimpleTextItem;
class QStackedBarSeries;
class QValueAxis;

// The energy chart Chart1: one bar series (BarSeries1) with a bar per
// macronutrient in its own colour, no title, no legend, a left axis without grid
// or ticks, and above each bar its mark ("##0.00 %").
class PlanChart : public QChartView {
    Q_OBJECT
public:
    explicit PlanChart(QWidget* parent);

    // Replaces the bars; none leaves the chart empty.
    void setBars(const std::vector<EnergyBar>& bars);

    QStackedBarSeries* series() const { return series_; }
    // The marks shown, in bar order.
    QStringList marks() const;

private:
    void placeMarks();

    QStackedBarSeries* series_;
    QBarCategoryAxis* categories_;
    QValueAxis* values_;
    std::vector<QGraphicsSimpleTextItem*> marks_;
    std::vector<double> heights_;
};
