/*
 * Shows each energy bar in its own colour with a text mark floating above it. setBars rebuilds the
 * series, the category names, the marks and the value range. placeMarks puts each mark over its
 * bar's top, and it runs again whenever the plot area changes, because those positions depend on
 * the chart's geometry. marks_ and heights_ are kept in bar order, matching the categories.
 */
#include "planchart.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QFont>
#include <QGraphicsSimpleTextItem>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <algorithm>

// Each bar is a set of its own, valued only in its own category, so that every
// bar takes its set's colour and the full width of its category.
PlanChart::PlanChart(QWidget* parent) : QChartView(parent) {
    setObjectName("Chart1");
    setRenderHint(QPainter::Antialiasing);
    auto* chart = new QChart;
    chart->legend()->hide();
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(4, 4, 4, 4));
    series_ = new QStackedBarSeries;
    series_->setObjectName("BarSeries1");
    series_->setBarWidth(0.6);
    chart->addSeries(series_);
    categories_ = new QBarCategoryAxis;
    categories_->setGridLineVisible(false);
    // The names are few and short: shown whole ("Carboidratos"), never elided.
    categories_->setTruncateLabels(false);
    QFont small = categories_->labelsFont();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    categories_->setLabelsFont(small);
    values_ = new QValueAxis;
    values_->setGridLineVisible(false);
    values_->setMinorGridLineVisible(false);
    values_->setLineVisible(false);  // the axis line carries the ticks
    values_->setMinorTickCount(0);
    values_->setShadesVisible(false);
    values_->setLabelFormat(QStringLiteral("%.0f"));
    values_->setRange(0, 100);
    chart->addAxis(categories_, Qt::AlignBottom);
    chart->addAxis(values_, Qt::AlignLeft);
    series_->attachAxis(categories_);
    series_->attachAxis(values_);
    setChart(chart);
    connect(chart, &QChart::plotAreaChanged, this, [this] { placeMarks(); });
}

void PlanChart::setBars(const std::vector<EnergyBar>& bars) {
    series_->clear();
    categories_->clear();
    // The marks are graphics items made with the chart as their parent, so the old ones are
    // deleted here before new ones are created.
    for (QGraphicsSimpleTextItem* m : marks_) delete m;
    marks_.clear();
    heights_.clear();

    QStringList names;
    double highest = 0;
    for (int i = 0; i < int(bars.size()); ++i) {
        auto* set = new QBarSet(bars[i].name);
        set->setColor(bars[i].colour);
        set->setBorderColor(bars[i].colour.darker(140));
        // Set i holds one value per bar, zero everywhere except at i. With three bars the second
        // set is {0, v, 0}, so each category stacks exactly one non-zero bar.
        for (int c = 0; c < int(bars.size()); ++c) *set << (c == i ? bars[i].value : 0.0);
        series_->append(set);
        names << bars[i].name;
        highest = std::max(highest, bars[i].value);

        auto* mark = new QGraphicsSimpleTextItem(bars[i].mark, chart());
        mark->setZValue(10);
        marks_.push_back(mark);
        heights_.push_back(bars[i].value);
    }
    categories_->append(names);
    // Room above the highest bar for its mark.
    values_->setRange(0, bars.empty() ? 100 : std::max(10.0, highest * 1.18));
    placeMarks();
}

void PlanChart::placeMarks() {
    for (int i = 0; i < int(marks_.size()); ++i) {
        // Category i sits at x = i. Mapping (i, height) through the series gives the bar's top in
        // chart coordinates, and the mark is centred there, 2 units above.
        const QPointF top = chart()->mapToPosition(QPointF(i, heights_[i]), series_);
        const QRectF box = marks_[i]->boundingRect();
        marks_[i]->setPos(top.x() - box.width() / 2, top.y() - box.height() - 2);
    }
}

QStringList PlanChart::marks() const {
    QStringList out;
    for (const QGraphicsSimpleTextItem* m : marks_) out << m->text();
    return out;
}
