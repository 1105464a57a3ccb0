/*
 * Loads the CDC BMI-for-age table from a compiled-in CSV resource, parsed once per sex. From it
 * come the chart's percentile curves and the z-score and percentile of a single BMI. Both of those
 * read the cached rows through cdcTable.
 */
#include "reference/cdc.h"

#include <QFile>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace reference {
namespace {

std::vector<CdcRow> parseTable(int sexCode) {
    QFile file(QStringLiteral(":/reference/bmi_for_age.csv"));
    // A missing resource throws instead of giving an empty table, which callers would take for an
    // unknown sex.
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("CDC BMI-for-age table missing from the resources");
    QTextStream in(&file);
    in.readLine();  // header
    std::vector<CdcRow> rows;
    rows.reserve(kCurvePoints);
    while (!in.atEnd()) {
        const QStringList cells = in.readLine().split(QLatin1Char(','));
        // Each data line holds sex code, months, L, M, S and the ten percentiles, 15 cells in all.
        // Lines of the other sex or of any other shape are skipped.
        if (cells.size() != 15 || cells[0].toInt() != sexCode) continue;
        CdcRow row;
        row.months = cells[1].toDouble();
        row.L = cells[2].toDouble();
        row.M = cells[3].toDouble();
        row.S = cells[4].toDouble();
        for (int i = 0; i < 10; ++i) row.percentiles[i] = cells[5 + i].toDouble();
        rows.push_back(row);
    }
    return rows;
}

double roundSix(double value) {
    // For example, 14.7362198 gives 14736219.8, rounds to 14736220 and comes back as 14.73622.
    return std::round(value * 1e6) / 1e6;
}

}  // namespace

const std::vector<CdcRow>& cdcTable(const QString& sex) {
    // Both tables are parsed on the first call, whatever sex it asks for, and never again.
    static const std::vector<CdcRow> boys = parseTable(1);
    static const std::vector<CdcRow> girls = parseTable(2);
    static const std::vector<CdcRow> none;
    if (sex == QLatin1String("M")) return boys;
    if (sex == QLatin1String("F")) return girls;
    return none;
}

std::array<QList<QPointF>, 10> percentileCurves(const QString& sex) {
    std::array<QList<QPointF>, 10> curves;
    const std::vector<CdcRow>& table = cdcTable(sex);
    for (int i = 0; i < 10; ++i) {
        curves[i].reserve(int(table.size()));
        for (const CdcRow& row : table)
            curves[i].append(QPointF(row.months, roundSix(row.percentiles[i])));
    }
    return curves;
}

double normalCdf(double z) {
    return std::erfc(-z / std::sqrt(2.0)) / 2.0;
}

std::optional<BmiForAge> bmiForAge(const QString& sex, double months, double bmi) {
    const std::vector<CdcRow>& table = cdcTable(sex);
    // The negated comparisons also reject NaN age or BMI.
    if (table.empty() || !(bmi > 0) || !(months >= kFirstMonth && months <= kLastMonth))
        return std::nullopt;
    // upper is the first row at or after months, and lo is the row before it, or the same row at
    // the first age, where t is 0. With rows at 30.5 and 31.5 and months 31, t is 0.5, so L, M and
    // S are the midpoints.
    auto upper = std::lower_bound(table.begin(), table.end(), months,
                                  [](const CdcRow& row, double m) { return row.months < m; });
    const CdcRow& hi = *upper;
    const CdcRow& lo = upper == table.begin() ? hi : *(upper - 1);
    const double t = hi.months > lo.months ? (months - lo.months) / (hi.months - lo.months) : 0.0;
    const double L = lo.L + t * (hi.L - lo.L);
    const double M = lo.M + t * (hi.M - lo.M);
    const double S = lo.S + t * (hi.S - lo.S);
    // Near L = 0 the power form divides by almost zero, so its limit, the log form, is used. A BMI
    // equal to M gives z = 0 and percentile 50.
    const double z =
        std::abs(L) < 1e-9 ? std::log(bmi / M) / S : (std::pow(bmi / M, L) - 1.0) / (L * S);
    return BmiForAge{z, normalCdf(z) * 100.0};
}

}  // namespace reference
