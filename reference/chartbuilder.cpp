/*
 * Builds the Qt Charts growth charts, each in a large and a small size. The BMI chart has ten CDC
 * percentile curves and a scatter of the patient's points; the weight chart has the weight per
 * visit and a target line. Callers reach series by position through series(). On the BMI chart,
 * indices 0 to 9 are the curves in kPercentiles order and 10 is the dots; on the weight chart, 0
 * is the weights and 1 the target. Large charts keep their title parts as QObject properties so
 * setConsultationLine can rebuild the HTML title.
 */
#include "reference/chartbuilder.h"

#include <QCategoryAxis>
#include <QChart>
#include <QGraphicsSimpleTextItem>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLinearGradient>
#include <QLocale>
#include <QScatterSeries>
#include <QValueAxis>

#include "reference/cdc.h"

namespace charts {
namespace {

const QColor kMaroon(128, 0, 0);
const QColor kTeal(0, 128, 128);

struct Curve {
    const char* title;
    QColor line;
    QColor swatch;
};
// The order matches kPercentiles, since PreencheCurvasIMC fills series i from curve i. The swatch
// fills the legend marker, and for 50%, 75% and 95% it is lighter than the line.
const Curve kCurves[10] = {
    {"3%", Qt::red, Qt::red},
    {"5%", Qt::blue, Qt::blue},
    {"10%", QColor(0, 128, 0), QColor(0, 128, 0)},
    {"25%", Qt::black, Qt::black},
    {"50%", QColor(0, 255, 0), QColor(128, 255, 0)},
    {"75%", QColor(255, 255, 0), QColor(255, 255, 128)},
    {"85%", QColor(255, 0, 255), QColor(255, 0, 255)},
    {"90%", kTeal, kTeal},
    {"95%", QColor(0, 255, 255), QColor(128, 255, 255)},
    {"97%", kMaroon, kMaroon},
};

const char* kBmiTitle = "Gráfico de Crescimento IMC";
const char* kWeightTitle = "Data da Consulta x Peso";
const char* kTitleLine = "titleLine";  // property: the second title line of a large chart
const char* kTitleKind = "titleKind";  // property: "bmi" or "weight"

// Bold and italic are always set, so a bold base font comes out plain unless bold is asked for.
QFont sized(const QFont& font, double points, bool bold = false, bool italic = false) {
    QFont f = font;
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

void setCommon(QChart* chart, Size size, const QFont& font) {
    chart->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    chart->setLocalizeNumbers(true);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundRoundness(0);
    // In ObjectBoundingMode the points are fractions of the filled area, so at any chart size the
    // fill runs from white at the bottom to light blue at the top.
    QLinearGradient gradient(QPointF(0, 1), QPointF(0, 0));  // bottom to top
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0, Qt::white);
    gradient.setColorAt(1, QColor(214, 228, 247));
    chart->setBackgroundBrush(gradient);
    chart->setFont(font);
    chart->setTitleFont(sized(font, size == Size::Large ? 11 : 8));
    chart->setMargins(size == Size::Large ? QMargins(2, 2, 2, 16) : QMargins(0, 0, 0, 0));
}

// "Calyndra" in blue italics at the foot, on the right.
void addFoot(QChart* chart, const QFont& font) {
    auto* foot = new QGraphicsSimpleTextItem(QStringLiteral("Calyndra"), chart);
    foot->setFont(sized(font, 9, false, true));
    foot->setBrush(Qt::blue);
    // The text is a child item placed in chart coordinates. It is moved on every geometry change
    // to stay 10 units from the right and 3 from the bottom.
    auto place = [chart, foot] {
        const QRectF r = chart->rect();
        const QRectF t = foot->boundingRect();
        foot->setPos(r.right() - t.width() - 10, r.bottom() - t.height() - 3);
    };
    QObject::connect(chart, &QGraphicsWidget::geometryChanged, chart, place);
    place();
}

QValueAxis* valueAxis(const QString& title, double min, double max, int ticks, const QFont& font,
                      Size size) {
    auto* axis = new QValueAxis;
    axis->setRange(min, max);
    axis->setTickCount(ticks);
    axis->setLabelFormat(QStringLiteral("%.0f"));
    axis->setLabelsFont(sized(font, size == Size::Large ? 7 : 6));
    if (!title.isEmpty()) {
        axis->setTitleText(title);
        axis->setTitleFont(sized(font, size == Size::Large ? 9 : 7, true));
    }
    return axis;
}

void attach(QChart* chart, QAbstractSeries* series) {
    chart->addSeries(series);
    // A series is attached to the axes the chart has at that moment, so axes must be added before
    // any series.
    for (QAbstractAxis* axis : chart->axes()) series->attachAxis(axis);
}

QString titleHtml(QChart* chart) {
    // Any kind other than "weight", none included, gets the BMI form: a bold #800000 first line,
    // the consultation line, and an empty line held by a non-breaking space. The line is escaped
    // because the title is rich text.
    const QString kind = chart->property(kTitleKind).toString();
    const QString line = chart->property(kTitleLine).toString();
    if (kind == QLatin1String("weight"))
        return QString::fromUtf8(kWeightTitle) + QStringLiteral("<br>") + line.toHtmlEscaped();
    return QStringLiteral("<b><font color=\"#800000\">%1</font></b><br>%2<br>&nbsp;")
        .arg(QString::fromUtf8(kBmiTitle), line.toHtmlEscaped());
}

}  // namespace

QXYSeries* series(QChart* chart, int index) {
    const QList<QAbstractSeries*> all = chart->series();
    // Null for an index with no series. The cast holds because every series built here is a line
    // or scatter series.
    return index >= 0 && index < all.size() ? static_cast<QXYSeries*>(all[index]) : nullptr;
}

QChart* newBmiChart(Size size, const QFont& font) {
    auto* chart = new QChart;
    setCommon(chart, size, font);
    // The range 12 to 240 with 20 ticks puts one tick every (240 − 12) / 19 = 12 months, one per
    // year.
    auto* x = valueAxis(size == Size::Large ? QStringLiteral("Idade (meses)") : QString(), 12, 240,
                        20, font, size);
    // The small chart is too narrow for twenty readable labels: its grid shows the years.
    if (size == Size::Small) x->setLabelsVisible(false);
    // The range 0 to 35 with 8 ticks puts a grid line every 5 BMI units.
    auto* y = valueAxis(size == Size::Large ? QStringLiteral("IMC(kg/m2)") : QString(), 0, 35, 8,
                        font, size);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (const Curve& curve : kCurves) {
        auto* line = new QLineSeries;
        line->setName(QString::fromUtf8(curve.title));
        QPen pen(curve.line);
        pen.setWidthF(size == Size::Large ? 1.5 : 1);
        line->setPen(pen);
        attach(chart, line);
        chart->legend()->markers(line).constFirst()->setBrush(curve.swatch);
    }
    auto* dots = new QScatterSeries;
    dots->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    dots->setMarkerSize(size == Size::Large ? 9 : 6);
    dots->setColor(Qt::black);
    dots->setBorderColor(Qt::transparent);
    dots->setPen(Qt::NoPen);
    attach(chart, dots);
    // The dots are the eleventh series, index 10, which setBmiDots relies on. Hiding their marker
    // keeps the legend to the percentiles.
    chart->legend()->markers(dots).constFirst()->setVisible(false);
    // Reversed, the legend runs from 97% at the top down to 3%.
    chart->legend()->setReverseMarkers(true);
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->legend()->setFont(sized(font, size == Size::Large ? 8 : 6.5, true));
    if (size == Size::Large) {
        chart->setProperty(kTitleKind, QStringLiteral("bmi"));
        setConsultationLine(chart, QString());
        addFoot(chart, font);
    }
    return chart;
}

QChart* newWeightChart(Size size, const QFont& font) {
    auto* chart = new QChart;
    setCommon(chart, size, font);
    auto* x = new QCategoryAxis;
    // Each label sits at its category's end value, which setWeightData sets to the visit's x.
    x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    x->setLabelsFont(sized(font, size == Size::Large ? 8 : 6.5));
    // setWeightData later replaces this range with the data's own.
    auto* y = valueAxis(size == Size::Large ? QStringLiteral("Peso (Kg)") : QString(), 0, 10, 6,
                        font, size);
    if (size == Size::Large) {
        x->setTitleText(QStringLiteral("Data da Consulta"));
        x->setTitleFont(sized(font, 9, true));
    }
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    auto* weights = new QLineSeries;
    weights->setName(QStringLiteral("Peso"));
    weights->setColor(Qt::red);
    weights->setPointsVisible(true);
    weights->setMarkerSize(size == Size::Large ? 7 : 5);
    weights->setPointLabelsVisible(true);
    // Each point shows its weight beside it. With clipping off, labels near the plot edge are not
    // cut.
    weights->setPointLabelsFormat(QStringLiteral("@yPoint"));
    weights->setPointLabelsColor(kMaroon);
    weights->setPointLabelsFont(sized(font, size == Size::Large ? 8 : 6.5));
    weights->setPointLabelsClipping(false);
    attach(chart, weights);
    auto* target = new QLineSeries;
    target->setName(QStringLiteral("Peso Programado"));
    QPen green(QColor(0, 128, 0));
    green.setWidth(2);
    target->setPen(green);
    attach(chart, target);
    chart->legend()->hide();
    chart->setProperty(kTitleKind, QStringLiteral("weight"));
    if (size == Size::Large) {
        setConsultationLine(chart, QString());
        addFoot(chart, font);
    } else {
        chart->setTitle(QString::fromUtf8(kWeightTitle));
    }
    return chart;
}

void setConsultationLine(QChart* chart, const QString& line) {
    // An empty line becomes "[ ]", so the title keeps its second line.
    chart->setProperty(kTitleLine, line.isEmpty() ? QStringLiteral("[ ]") : line);
    chart->setTitle(titleHtml(chart));
}

void setBmiDots(QChart* chart, const QList<QPointF>& dots) {
    // Only a chart from newBmiChart has its dots at index 10.
    series(chart, 10)->replace(dots);
}

void setWeightData(QChart* chart, const reference::WeightChart& data) {
    // The static_cast relies on the bottom axis being the QCategoryAxis from newWeightChart.
    auto* x = static_cast<QCategoryAxis*>(chart->axes(Qt::Horizontal).constFirst());
    // Categories from an earlier call are removed first. categoriesLabels() returns a list by
    // value, so removal does not disturb the loop.
    for (const QString& label : x->categoriesLabels()) x->remove(label);
    x->setStartValue(data.xMin);
    // Two visits in one month share their label; the axis takes each label once,
    // so a repeat gets trailing blanks that do not show.
    QStringList seen;
    // For example, labels X, X, X become "X", "X " and "X  ". dateLabels needs at least as many
    // entries as points.
    for (int i = 0; i < data.points.size(); ++i) {
        QString label = data.dateLabels[i];
        const int repeats = int(seen.count(label));
        seen.append(label);
        x->append(label + QString(repeats, QLatin1Char(' ')), data.points[i].x());
    }
    x->setRange(data.xMin, data.xMax);
    chart->axes(Qt::Vertical).constFirst()->setRange(data.yMin, data.yMax);
    // After the whole series is replaced, each point is recoloured maroon to match its label,
    // while the line stays red.
    auto* weights = series(chart, 0);
    weights->replace(data.points);
    for (int i = 0; i < data.points.size(); ++i)
        weights->setPointConfiguration(i, QXYSeries::PointConfiguration::Color, kMaroon);
    QList<QPointF> line;
    // With a target, the line runs horizontally at that weight from x 0 to xMax. Without one the
    // series is emptied, which removes an earlier line.
    if (data.target) line = {{0, *data.target}, {data.xMax, *data.target}};
    series(chart, 1)->replace(line);
}

}  // namespace charts

// Fills series 0 to 9 of a BMI chart with a sex's curves. An unknown sex gives empty curves, which
// clears them.
void PreencheCurvasIMC(QChart* chart, const QString& sex) {
    const std::array<QList<QPointF>, 10> curves = reference::percentileCurves(sex);
    for (int i = 0; i < 10; ++i) charts::series(chart, i)->replace(curves[size_t(i)]);
}
