/*
 * Creates the four growth-chart views and the CDC table and keeps them in step with one
 * GrowthContent. The constructor puts the small BMI and weight charts into smallArea and builds
 * the page with the large charts, the table panel and the print button. It then shows the BMI pair
 * and fills the (initially empty) table. Each setter first writes its field in content_ and then
 * updates the charts it concerns. content_ therefore always matches what is on screen and can be
 * handed to the printing code. fillTable reads content_.visits and content_.sex, so setSex and
 * setVisits both call it after changing them.
 */
#include "reference/growthcharts.h"

#include <QChart>
#include <QChartView>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "reference/chartbuilder.h"

namespace {

// The view is given the chart to show. The object name lets other code find the view by name.
QChartView* chartView(const char* name, QChart* chart) {
    auto* view = new QChartView(chart);
    view->setObjectName(QLatin1String(name));
    view->setRenderHint(QPainter::Antialiasing);
    view->setFrameShape(QFrame::NoFrame);
    return view;
}

}  // namespace

GrowthCharts::GrowthCharts(QWidget* smallArea, QWidget* page, QObject* parent) : QObject(parent) {
    // The small charts take smallArea's font; buildPage gives the large ones the page's font.
    const QFont font = smallArea->font();
    graficoP_ = chartView("graficoP", charts::newBmiChart(charts::Size::Small, font));
    graficoAdultoP_ =
        chartView("graficoAdultoP", charts::newWeightChart(charts::Size::Small, font));
    // Both small views share one zero-margin column. setAdult keeps exactly one of them visible.
    auto* small = new QVBoxLayout(smallArea);
    small->setContentsMargins(0, 0, 0, 0);
    small->addWidget(graficoP_);
    small->addWidget(graficoAdultoP_);
    buildPage(page);
    // The widgets start on the BMI charts. With no visits yet, fillTable leaves zero rows and
    // hides the table panel.
    setAdult(false);
    fillTable();
}

QWidget* GrowthCharts::buildPage(QWidget* page) {
    const QFont font = page->font();
    graficoG_ = chartView("graficoG", charts::newBmiChart(charts::Size::Large, font));
    graficoAdultoG_ =
        chartView("graficoAdultoG", charts::newWeightChart(charts::Size::Large, font));

    tituloTabela_ = new QLabel(QString::fromUtf8(reference::kCdcTableTitle));
    tituloTabela_->setObjectName(QStringLiteral("lblTabelaCdc"));
    QFont bold = tituloTabela_->font();
    bold.setBold(true);
    tituloTabela_->setFont(bold);
    // Zero rows and five columns, matching cdcTableHeadings and CdcTableRow's five texts.
    tabelaCdc_ = new QTableWidget(0, 5);
    tabelaCdc_->setObjectName(QStringLiteral("grdTabelaCdc"));
    tabelaCdc_->setHorizontalHeaderLabels(reference::cdcTableHeadings());
    tabelaCdc_->verticalHeader()->hide();
    tabelaCdc_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabelaCdc_->setSelectionMode(QAbstractItemView::NoSelection);
    tabelaCdc_->setFocusPolicy(Qt::NoFocus);
    tabelaCdc_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tabelaCdc_->verticalHeader()->setDefaultSectionSize(18);
    QFont small = tabelaCdc_->font();
    // The table's font is 90% of the page's point size.
    small.setPointSizeF(small.pointSizeF() * 0.9);
    tabelaCdc_->setFont(small);
    painelTabela_ = new QWidget;
    painelTabela_->setObjectName(QStringLiteral("pnlTabelaCdc"));
    auto* side = new QVBoxLayout(painelTabela_);
    side->setContentsMargins(0, 0, 0, 0);
    side->addWidget(tituloTabela_);
    // The table takes stretch 1, so it fills the panel's height under the fixed title.
    side->addWidget(tabelaCdc_, 1);

    btnImprimir_ = new QPushButton(QStringLiteral("Imprimir o Gráfico Selecionado"));
    btnImprimir_->setObjectName(QStringLiteral("btnImprimir"));
    btnImprimir_->setAutoDefault(false);
    btnImprimir_->setMinimumHeight(30);

    auto* charts = new QHBoxLayout;
    charts->setContentsMargins(0, 0, 0, 0);
    // Both large views get stretch 1, but only one is visible at a time. The panel has no stretch
    // and keeps the fixed width fillTable gives it.
    charts->addWidget(graficoG_, 1);
    charts->addWidget(graficoAdultoG_, 1);
    charts->addWidget(painelTabela_);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(charts, 1);
    layout->addWidget(btnImprimir_, 0, Qt::AlignRight);
    return page;
}

// Only visibility changes. setVisits keeps both the BMI and the weight series filled, so switching
// needs no refill.
void GrowthCharts::setAdult(bool adult) {
    content_.adult = adult;
    graficoP_->setVisible(!adult);
    graficoG_->setVisible(!adult);
    graficoAdultoP_->setVisible(adult);
    graficoAdultoG_->setVisible(adult);
}

void GrowthCharts::setSex(const QString& sex) {
    content_.sex = sex;
    // Only the BMI charts depend on sex. The weight charts are left as they are.
    PreencheCurvasIMC(graficoP_->chart(), sex);
    PreencheCurvasIMC(graficoG_->chart(), sex);
    fillTable();
}

void GrowthCharts::setConsultationLine(const QString& line) {
    content_.consultationLine = line;
    // Only the large charts carry the consultation line.
    charts::setConsultationLine(graficoG_->chart(), line);
    charts::setConsultationLine(graficoAdultoG_->chart(), line);
}

// The visits are moved into content_ first, and every series below is derived from content_. Both
// the BMI and the weight data are computed whatever content_.adult says.
void GrowthCharts::setVisits(std::vector<reference::GrowthVisit> visits, int programmedWeight) {
    content_.visits = std::move(visits);
    content_.programmedWeight = programmedWeight;
    const QList<QPointF> dots = reference::bmiPoints(content_.visits);
    charts::setBmiDots(graficoP_->chart(), dots);
    charts::setBmiDots(graficoG_->chart(), dots);
    const reference::WeightChart weights =
        reference::weightChart(content_.visits, programmedWeight);
    charts::setWeightData(graficoAdultoP_->chart(), weights);
    charts::setWeightData(graficoAdultoG_->chart(), weights);
    fillTable();
}

void GrowthCharts::clearPatient() {
    // Keeps the programmed weight, so the empty weight charts still span P ± 5 (or 0 to 10 without
    // one). fillTable then hides the table.
    setVisits({}, content_.programmedWeight);
}

void GrowthCharts::fillTable() {
    const std::vector<reference::CdcTableRow> rows =
        reference::cdcTableRows(content_.visits, content_.sex);
    // setRowCount trims or extends the table, and each cell then gets a new item that replaces the
    // one already there.
    tabelaCdc_->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        const reference::CdcTableRow& row = rows[size_t(r)];
        const QString texts[5] = {row.date, row.months, row.bmi, row.z, row.percentile};
        for (int c = 0; c < 5; ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            // The date column is centred; the numeric columns are right-aligned.
            item->setTextAlignment(c == 0 ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
            tabelaCdc_->setItem(r, c, item);
        }
    }
    tabelaCdc_->resizeColumnsToContents();
    // The panel is sized to the columns plus room for a vertical scroll bar and both frame edges,
    // even while no scroll bar shows. For example, a 300 px header, a 15 px scroll bar and a 1 px
    // frame give 317 px.
    const int scrollBar = tabelaCdc_->verticalScrollBar()->sizeHint().width();
    painelTabela_->setFixedWidth(tabelaCdc_->horizontalHeader()->length() + scrollBar +
                                 2 * tabelaCdc_->frameWidth());
    // The panel is shown only when some visit falls in the CDC age range.
    painelTabela_->setVisible(!rows.empty());
}
