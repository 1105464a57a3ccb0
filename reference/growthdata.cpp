/*
 * Turns a patient's consultations into what the growth charts and the CDC table show.
 * readGrowthVisits loads them from CONSULTAS in date order. bmiPoints and weightChart derive the
 * chart series from those visits, and cdcTableRows derives the table through bmiForAge. Every
 * number in the table passes through decimalComma, which formats with the Brazilian Portuguese
 * locale.
 */
#include "reference/growthdata.h"

#include <QLocale>
#include <algorithm>

#include "db/query.h"
#include "db/transaction.h"
#include "reference/cdc.h"

namespace reference {
namespace {

const QString kDash = QStringLiteral("\u2014");

// Values outside 0.1 to 99.9 show as bounds. For example, 0.05 gives "< 0,1" and 52.63 gives
// "52,6".
QString percentileText(double percentile) {
    if (percentile < 0.1) return QStringLiteral("< 0,1");
    if (percentile > 99.9) return QStringLiteral("> 99,9");
    return decimalComma(percentile, 1);
}

}  // namespace

QString decimalComma(double value, int decimals) {
    // Built once on the first call and reused afterwards.
    static const QLocale ptBR(QLocale::Portuguese, QLocale::Brazil);
    QString text = ptBR.toString(value, 'f', decimals);
    // After the sign, only zeros and the comma are left, so the value rounded to zero. For
    // example, −0.004 at two places would otherwise read "-0,00".
    if (text.startsWith(QLatin1Char('-')) &&
        text.mid(1).remove(QLatin1Char('0')) == QStringLiteral(","))
        text.remove(0, 1);  // "-0,00" reads "0,00"
    return text;
}

std::vector<GrowthVisit> readGrowthVisits(db::Transaction& transaction, qint64 patient) {
    db::Query qryGraficoIMC(transaction);
    qryGraficoIMC.setSql(QStringLiteral(
        "SELECT CON_DAT__, CON_IDA_C AS CON_IDA__, CON_PES__, CON_IMC__ FROM CONSULTAS "
        "WHERE CON_PAC__ = :PAC_COD__ ORDER BY CON_DAT__"));
    qryGraficoIMC.param(QStringLiteral("PAC_COD__")).setInteger(patient);
    qryGraficoIMC.open();
    std::vector<GrowthVisit> visits;
    for (; !qryGraficoIMC.eof(); qryGraficoIMC.next()) {
        GrowthVisit visit;
        visit.date = qryGraficoIMC.field(QStringLiteral("CON_DAT__")).asDate();
        // A null age leaves ageYears empty. Such visits are still returned, but bmiPoints and
        // cdcTableRows skip them.
        const db::Field age = qryGraficoIMC.field(QStringLiteral("CON_IDA__"));
        if (!age.isNull()) visit.ageYears = age.asDouble();
        visit.weight = qryGraficoIMC.field(QStringLiteral("CON_PES__")).asDouble();
        visit.bmi = qryGraficoIMC.field(QStringLiteral("CON_IMC__")).asDouble();
        visits.push_back(visit);
    }
    qryGraficoIMC.close();
    return visits;
}

QList<QPointF> bmiPoints(const std::vector<GrowthVisit>& visits) {
    QList<QPointF> points;
    // X is the age in months, so 5.5 years gives 66. Visits without an age or with a BMI of 0 give
    // no dot.
    for (const GrowthVisit& visit : visits)
        if (visit.ageYears && visit.bmi > 0)
            points.append(QPointF(*visit.ageYears * 12, visit.bmi));
    return points;
}

WeightChart weightChart(const std::vector<GrowthVisit>& visits, int programmedWeight) {
    WeightChart chart;
    const int n = int(visits.size());
    // The X range covers every visit, weighed or not, so point i + 1 stays at its consultation's
    // number.
    chart.xMin = 1;
    chart.xMax = n + 0.5;
    // These sentinels are replaced by the first weighed visit. They are read only when points is
    // not empty.
    double wMax = -99999, wMin = 99999;
    for (int i = 0; i < n; ++i) {
        const GrowthVisit& visit = visits[size_t(i)];
        // The negated test also skips a weight of NaN.
        if (!(visit.weight > 0)) continue;
        chart.points.append(QPointF(i + 1, visit.weight));
        chart.dateLabels.append(visit.date.toString(QStringLiteral("MM/yyyy")));
        wMax = std::max(wMax, visit.weight);
        wMin = std::min(wMin, visit.weight);
    }
    const double p = programmedWeight;
    if (programmedWeight > 0) chart.target = p;
    if (chart.points.isEmpty()) {
        // Without any weight, the axis spans P ± 5 when a target exists, else 0 to 10.
        chart.yMin = chart.target ? p - 5 : 0;
        chart.yMax = chart.target ? p + 5 : 10;
        return chart;
    }
    chart.yMax = wMax + 5;
    chart.yMin = wMin - 5;
    if (chart.target) {
        // The target widens the axis only when it lies beyond the ±5 margin. For example, weights
        // 60 to 70 with P = 50: 55 ≥ 50, so yMin becomes 45 and yMax stays 75.
        if (wMin - 5 >= p) chart.yMin = p - 5;
        if (p >= wMax + 5) chart.yMax = p + 5;
    }
    return chart;
}

QStringList cdcTableHeadings() {
    return {QStringLiteral("Data"), QStringLiteral("Idade (meses)"), QStringLiteral("IMC"),
            QStringLiteral("Escore z"), QStringLiteral("Percentil")};
}

std::vector<CdcTableRow> cdcTableRows(const std::vector<GrowthVisit>& visits, const QString& sex) {
    std::vector<CdcTableRow> rows;
    for (const GrowthVisit& visit : visits) {
        if (!visit.ageYears) continue;
        const double months = *visit.ageYears * 12;
        // Visits outside the CDC age range get no row.
        if (months < kFirstMonth || months > kLastMonth) continue;
        // The BMI, z and percentile cells start as dashes and stay so unless filled below.
        CdcTableRow row{visit.date.toString(QStringLiteral("dd/MM/yyyy")), decimalComma(months, 1),
                        kDash, kDash, kDash};
        if (visit.bmi > 0) row.bmi = decimalComma(visit.bmi, 2);
        // bmiForAge is asked even for a BMI of 0. When it returns nothing, z and percentile keep
        // their dashes.
        if (const std::optional<BmiForAge> result = bmiForAge(sex, months, visit.bmi)) {
            row.z = decimalComma(result->z, 2);
            row.percentile = percentileText(result->percentile);
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace reference
