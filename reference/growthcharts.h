#pragma once

#include <QObject>
#include <QString>
#include <vector>

#include "reference/growthdata.h"

class QChart;
class QChartView;
class QLabel;
class QPushButton;
class QTableWidget;
class QWidget;

// What the growth charts show for the patient, kept so that the printed chart is
// built from the same data as the one on screen.
struct GrowthContent {
    QString sex;
    bool adult = false;
    QString consultationLine;
    std::vector<reference::GrowthVisit> visits;
    int programmedWeight = 0;
};

// The four charts of the patient window: graficoP and graficoAdultoP in the small
// area of the day profile, graficoG and graficoAdultoG on the chart page with the
// table "IMC para idade (CDC 2000)" beside them and btnImprimir under them.
class GrowthCharts : public QObject {
    Q_OBJECT
public:
    GrowthCharts(QWidget* smallArea, QWidget* page, QObject* parent = nullptr);

    QChartView* graficoP() const { return graficoP_; }
    QChartView* graficoG() const { return graficoG_; }
    QChartView* graficoAdultoP() const { return graficoAdultoP_; }
    QChartView* graficoAdultoG() const { return graficoAdultoG_; }
    QTableWidget* tabelaCdc() const { return tabelaCdc_; }
    QPushButton* btnImprimir() const { return btnImprimir_; }
    const GrowthContent& content() const { return content_; }

    // The BMI charts for a patient under 18 (whole years), the weight charts otherwise.
    void setAdult(bool adult);
    // The reference curves of both BMI charts for the sex; the table follows it.
    void setSex(const QString& sex);
    // The second title line of the large charts.
    void setConsultationLine(const QString& line);
    // The patient's series of the four charts and the table.
    void setVisits(std::vector<reference::GrowthVisit> visits, int programmedWeight);
    // Empties the patient's series and the table.
    void clearPatient();

private:
    QWidget* buildPage(QWidget* page);
    void fillTable();

    GrowthContent content_;
    QChartView* graficoP_ = nullptr;
    QChartView* graficoG_ = nullptr;
    QChartView* graficoAdultoP_ = nullptr;
    QChartView* graficoAdultoG_ = nullptr;
    QLabel* tituloTabela_ = nullptr;
    QTableWidget* tabelaCdc_ = nullptr;
    QWidget* painelTabela_ = nullptr;
    QPushButton* btnImprimir_ = nullptr;
};
