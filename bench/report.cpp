/*
 * Builds the run's markdown report. Plan::setMode picks the repetition counts and database sizes
 * for a quick or a full run. report writes a header with the run time, the machine read from /proc
 * and the library versions, a description of the data taken from the plan, then the harness's
 * table. In full mode it appends a targets table: each verdict looks up a harness result by
 * operation and scale and compares its median, its ratio to the baseline median, or a recorded
 * memory amount against a fixed limit. A target with no result is shown as not measured instead of
 * missed.
 */
#include "bench/report.h"

#include <ibase.h>

#include <QDateTime>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTextStream>
#include <QThread>
#include <optional>

namespace bench {

// Overwrites every count, scale and shape field; seed and only are left as they are, so a caller's
// seed and group filter survive a mode change.
void Plan::setMode(bool quickMode) {
    quick = quickMode;
    if (quick) {
        repetitions = 1;
        warmups = 0;
        // Quick mode shrinks every scale to at most a few hundred patients, so a run only checks
        // that the scenarios work; report() skips the targets in this mode.
        startupScales = {50, 200};
        searchScales = {200};
        memoryScales = {200};
        // The first value of a Shape is the patient count and the second the consultations per
        // patient, as listShape builds them.
        practice = {50, 2, 10, 20};
        backups = {practice};
    } else {
        // Eleven timed repetitions after one warm-up for the figures the targets are judged on.
        repetitions = 11;
        warmups = 1;
        startupScales = {1000, 10000, 50000, 100000};
        searchScales = {10000, 100000};
        memoryScales = {1000, 10000, 50000, 100000};
        practice = {10000, 4, 10, 20};
        // The second backup database has 14000 patients, the one the header describes as near 100
        // MB.
        backups = {practice, {14000, 4, 10, 20}};
    }
}

// Plan::runs compares these names against `only`, and an empty `only` runs every group.
QStringList Plan::groups() {
    return {QStringLiteral("partida"),      QStringLiteral("lista"),
            QStringLiteral("busca"),        QStringLiteral("paciente"),
            QStringLiteral("relatorios"),   QStringLiteral("pesquisas"),
            QStringLiteral("configuracao"), QStringLiteral("modelos"),
            QStringLiteral("copia"),        QStringLiteral("processo"),
            QStringLiteral("memoria")};
}

namespace {

// Reads the whole file and returns the trimmed first capture of the first match; MultilineOption
// lets ^ and $ anchor at each line. A file that cannot be opened and a pattern that matches
// nothing both give "?".
QString firstMatch(const QString& file, const QString& pattern) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("?");
    const QRegularExpressionMatch m =
        QRegularExpression(pattern, QRegularExpression::MultilineOption)
            .match(QString::fromUtf8(f.readAll()));
    return m.hasMatch() ? m.captured(1).trimmed() : QStringLiteral("?");
}

QString machine() {
    char firebird[128] = {};
    isc_get_client_version(firebird);
    // MemTotal is in kB. When it cannot be read, "?" converts to 0, so the report shows 0.0 GB
    // instead of failing.
    const double ramKb =
        firstMatch(QStringLiteral("/proc/meminfo"), QStringLiteral("^MemTotal:\\s*(\\d+)"))
            .toDouble();
    return QStringLiteral(
               "- CPU: %1, %2 logical processors\n- RAM: %3 GB\n- System: %4\n- Qt %5 (platform "
               "%6), "
               "Firebird client %7, embedded engine\n")
        .arg(firstMatch(QStringLiteral("/proc/cpuinfo"), QStringLiteral("^model name\\s*:(.*)$")))
        .arg(QThread::idealThreadCount())
        .arg(ramKb / 1024 / 1024, 0, 'f', 1)
        .arg(QSysInfo::prettyProductName())
        .arg(QString::fromLatin1(qVersion()), QGuiApplication::platformName(),
             QString::fromLatin1(firebird));
}

// One row of the targets table; an empty met prints "not measured" rather than "missed".
struct Verdict {
    QString target;
    QString measured;
    std::optional<bool> met;  // nothing: not measured in this run
};

QString targets(const Harness& h) {
    std::vector<Verdict> verdicts;
    // No result stored under that operation and scale gives nullopt, and so a "—" verdict.
    const auto median = [&](const QString& op, const QString& scale) -> std::optional<Stats> {
        const Result* r = h.find(op, scale);
        if (!r) return std::nullopt;
        return statsOf(r->samples);
    };
    // Met only when the median is strictly below the limit: a median exactly at the limit is
    // missed.
    const auto under = [&](const QString& target, const QString& op, const QString& scale,
                           double limitMs) {
        const auto s = median(op, scale);
        verdicts.push_back(
            {target, s ? milliseconds(s->median) + QStringLiteral(" ms") : QStringLiteral("—"),
             s ? std::optional<bool>(s->median < limitMs) : std::nullopt});
    };
    const QString startup = QStringLiteral("start-up to the listed main window");
    const QString first = QStringLiteral("search: first letter");
    const QString further = QStringLiteral("search: each further letter");
    const QString k100 = QStringLiteral("100k patients"), k10 = QStringLiteral("10k patients");
    // The operation's median divided by its baseline's median; with no baseline samples the target
    // is not measured. For example, 120 over 90 prints "1.33 x", which is under 1.5 and so met.
    const auto ratioUnder = [&](const QString& target, const QString& op, const QString& scale,
                                double limit) {
        const Result* r = h.find(op, scale);
        std::optional<double> ratio;
        if (r && !r->baseline.empty())
            ratio = statsOf(r->samples).median / statsOf(r->baseline).median;
        verdicts.push_back(
            {target, ratio ? QStringLiteral("%1 x").arg(*ratio, 0, 'f', 2) : QStringLiteral("—"),
             ratio ? std::optional<bool>(*ratio < limit) : std::nullopt});
    };
    // Start-up at 100k is judged twice: once in absolute time and once against its own baseline.
    under(QStringLiteral("start-up, 100k patients, under 150 ms"), startup, k100, 150);
    ratioUnder(QStringLiteral("start-up, 100k patients, under 1.5 x an empty window + connect"),
               startup, k100, 1.5);
    under(QStringLiteral("search, first letter, 100k patients, under 20 ms"), first, k100, 20);
    under(QStringLiteral("search, each further letter, 100k patients, under 2 ms"), further, k100,
          2);
    // At 10k: no slower than the whole-list window measured before (BENCHMARKS.md).
    under(QStringLiteral("start-up, 10k patients, under 87.4 ms (before)"), startup, k10, 87.4);
    under(QStringLiteral("search, first letter, 10k patients, under 52.8 ms (before)"), first, k10,
          52.8);
    under(QStringLiteral("search, each further letter, 10k patients, under 0.489 ms (before)"),
          further, k10, 0.489);
    under(QStringLiteral("open the patient window, 40 consultations, under 100 ms"),
          QStringLiteral("open the patient window"), QStringLiteral("40 consultations"), 100);
    under(QStringLiteral("new consultation, weight, confirm, 40 consultations, under 100 ms"),
          QStringLiteral("new consultation, type the weight, confirm"),
          QStringLiteral("40 consultations"), 100);
    under(QStringLiteral("add a portion (new item), 20 items, under 100 ms"),
          QStringLiteral("add a portion: new item"), QStringLiteral("20 items"), 100);
    under(QStringLiteral("add a portion (one more), 20 items, under 100 ms"),
          QStringLiteral("add a portion: one more of an item"), QStringLiteral("20 items"), 100);
    under(QStringLiteral("sex change, both BMI charts redrawn, under 50 ms"),
          QStringLiteral("sex change: both BMI charts redrawn"),
          QStringLiteral("10 curves of 218 points"), 50);
    // Every result whose operation ends with this suffix gets its own 100 ms target. The searches
    // are named that way, so this part of the table grows with the searches measured.
    for (const Result& r : h.results())
        if (r.operation.endsWith(QLatin1String(": click to the list laid out")))
            under(QStringLiteral("%1, %2, under 100 ms").arg(r.operation, r.scale), r.operation,
                  r.scale, 100);
    // Memory results carry a value instead of samples. The inner loop keeps the last matching
    // result that has a value.
    for (const char* what : {"peak resident (VmHWM) after start-up",
                             "peak resident (VmHWM) after a first search letter"}) {
        const Result* r = nullptr;
        for (const Result& x : h.results())
            if (x.operation == QLatin1String(what) && x.scale == QLatin1String("100k patients") &&
                x.value)
                r = &x;
        // The amount is compared with 80 directly, so it is taken to be in MB, as it is printed.
        verdicts.push_back(
            {QStringLiteral("%1, 100k patients, under 80 MB").arg(QLatin1String(what)),
             r ? QStringLiteral("%1 MB").arg(r->value->amount, 0, 'f', 1) : QStringLiteral("—"),
             r ? std::optional<bool>(r->value->amount < 80) : std::nullopt});
    }
    // A missed target only prints "**missed**"; nothing else in the run changes.
    QString out = QStringLiteral(
        "### Targets (reported, not asserted)\n\n| Target | Measured (median) | Met "
        "|\n|---|--:|---|\n");
    for (const Verdict& v : verdicts)
        out += QStringLiteral("| %1 | %2 | %3 |\n")
                   .arg(v.target, v.measured,
                        v.met ? (*v.met ? QStringLiteral("met") : QStringLiteral("**missed**"))
                              : QStringLiteral("not measured"));
    return out;
}

}  // namespace

// seconds is the whole run's wall time. The data generation time is converted from ms, and both
// are printed with no decimals.
QString report(const Plan& plan, const Harness& harness, const DataCache& data, double seconds) {
    QString out;
    QTextStream s(&out);
    s << "## calyndra-bench " << (plan.quick ? "(quick mode)" : "") << "\n\n";
    s << "Run " << QDateTime::currentDateTime().toString(Qt::ISODate) << ", " << plan.repetitions
      << " timed repetitions after " << plan.warmups << " warm-up(s), in "
      << QString::number(seconds, 'f', 0) << " s (of which generating data: "
      << QString::number(double(data.generationMs()) / 1000, 'f', 0) << " s).\n\n";
    s << machine() << "\n";
    s << "Data (seed " << plan.seed << "): start-up and search on databases of ";
    QStringList scales;
    for (int n : plan.startupScales) scales << count(n);
    // listShape(0) is used only for its consultation count, which is the same at every start-up
    // scale.
    s << scales.join(QStringLiteral(", ")) << " patients, " << Plan::listShape(0).consultations
      << " consultation each, no plans; the patient window on a practice of "
      << plan.practice.describe()
      << ", plus three patients with 1, 10 and 40 consultations, each with a plan of 20 items";
    QStringList backups;
    for (const Shape& shape : plan.backups) backups << shape.describe();
    s << "; the backup on practices of " << backups.join(QStringLiteral(" and ")) << ".\n\n";
    s << "Times in milliseconds; the ratio is the operation's median over its baseline's "
         "median.\n\n";
    s << harness.table();
    // The limits refer to the 100k and 10k databases, which quick mode never builds.
    if (!plan.quick) s << "\n" << targets(harness);
    return out;
}

}  // namespace bench
