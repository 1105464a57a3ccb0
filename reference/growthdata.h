#pragma once

#include <QDate>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace db {
class Transaction;
}

// What the growth charts draw for one patient, apart from the widgets that draw it.
namespace reference {

// One consultation as the charts read it (qryGraficoIMC).
struct GrowthVisit {
    QDate date;
    std::optional<double> ageYears;  // CON_IDA_C; none without a birth date
    double weight = 0;               // CON_PES__, 0 when not recorded
    double bmi = 0;                  // CON_IMC__, 0 when not recorded
};

// The patient's consultations in date order.
std::vector<GrowthVisit> readGrowthVisits(db::Transaction& transaction, qint64 patient);

// The patient's dots on a BMI-for-age chart: X the age in months, Y the BMI, for
// every consultation with an age and a BMI above 0.
QList<QPointF> bmiPoints(const std::vector<GrowthVisit>& visits);

// The weight chart: one point per weighed consultation at its number in date order
// (the unweighed keep their number but get no point), the axes, and the
// programmed-weight line.
struct WeightChart {
    QList<QPointF> points;
    QStringList dateLabels;  // "mm/yyyy" of each point, in the order of `points`
    double xMin = 1, xMax = 1.5;
    double yMin = 0, yMax = 10;
    std::optional<double> target;  // the programmed weight; none when it is 0
};

// Axes: X from 1 to N + 0.5; Y from (P − 5 when W min − 5 ≥ P, else W min − 5) to
// (P + 5 when P ≥ W max + 5, else W max + 5), W min and W max over the weighed
// consultations. A programmed weight of 0 is "none": no line and no effect on the
// axis. Without any weight the axis spans P ± 5, or 0 to 10 without a target.
WeightChart weightChart(const std::vector<GrowthVisit>& visits, int programmedWeight);

// One line of the table "IMC para idade (CDC 2000)" beside the large chart.
struct CdcTableRow {
    QString date;        // "dd/mm/yyyy"
    QString months;      // one decimal, "60,0"
    QString bmi;         // "15,50"; "—" when no BMI is recorded
    QString z;           // two decimals, "0,06"; "—" without a BMI
    QString percentile;  // one decimal, "52,6"; "< 0,1" / "> 99,9" beyond; "—" without a BMI
};
inline constexpr const char* kCdcTableTitle = "IMC para idade (CDC 2000)";
QStringList cdcTableHeadings();

// A row per consultation aged 24 to 240 months, in date order.
std::vector<CdcTableRow> cdcTableRows(const std::vector<GrowthVisit>& visits, const QString& sex);

// A number with the decimal comma and `decimals` places ("60,0", "-0,44").
QString decimalComma(double value, int decimals);

}  // namespace reference
