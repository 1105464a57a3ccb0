/*
 * Turns timed runs into statistics and a Markdown report. Laps charges wall-clock time to named
 * parts. Harness::measure repeats a Measure's run, then between, then baseline, first for the
 * warm-ups (whose laps are discarded) and then for the timed repetitions, keeping each run's total
 * and per-part times in one Result. statsOf sorts a sample and interpolates its median and
 * quartiles in milliseconds. table renders the stored results into sections for operations, parts,
 * diagnostics, values and failures.
 */
#include "bench/harness.h"

#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <exception>

namespace bench {

// A repeated name adds to its existing entry: lap("a") after 2 ms, lap("b") after 3 ms, then
// lap("a") after 1 ms leaves a = 3 and b = 3, in order of first appearance.
void Laps::lap(const QString& part) {
    const qint64 now = timer_.nsecsElapsed();
    const qint64 spent = now - last_;
    last_ = now;
    for (auto& [name, time] : parts_) {
        if (name == part) {
            time += spent;
            return;
        }
    }
    parts_.emplace_back(part, spent);
}

qint64 Laps::total() const {
    // Only charged parts are summed: time after the last lap, or before a skip, is never in the
    // total.
    qint64 sum = 0;
    for (const auto& part : parts_) sum += part.second;
    return sum;
}

namespace {

double quantile(const std::vector<qint64>& sorted, double q) {
    // Linear interpolation between the two nearest ranks. With 4 samples and q = 0.25, position is
    // 0.75, giving 0.25·s[0] + 0.75·s[1], divided by 1e6 to turn nanoseconds into milliseconds.
    // The vector must not be empty; statsOf ensures that.
    const double position = q * double(sorted.size() - 1);
    const auto below = std::size_t(position);
    // Clamping keeps q = 1, or a single sample, from reading past the last element.
    const std::size_t above = std::min(below + 1, sorted.size() - 1);
    const double fraction = position - double(below);
    return (double(sorted[below]) * (1 - fraction) + double(sorted[above]) * fraction) / 1e6;
}

using Parts = std::vector<std::pair<QString, std::vector<qint64>>>;

void addParts(Parts& parts, const Laps& laps) {
    // Parts are matched by name across runs. A part that appears in only some runs ends up with
    // fewer times than there are samples.
    for (const auto& [name, time] : laps.parts()) {
        auto it = std::find_if(parts.begin(), parts.end(),
                               [&name = name](const auto& p) { return p.first == name; });
        if (it == parts.end()) {
            parts.emplace_back(name, std::vector<qint64>{});
            it = parts.end() - 1;
        }
        it->second.push_back(time);
    }
}

QString cell(double ms) {
    return milliseconds(ms);
}

QString range(const Stats& s) {
    return milliseconds(s.min) + QStringLiteral(" – ") + milliseconds(s.max);
}

}  // namespace

// Fewer decimals as the value grows: 0.05 gives "0.0500", 0.5 gives "0.500", 5 gives "5.00", 50
// gives "50.0" and 500 gives "500".
QString milliseconds(double ms) {
    if (ms < 0.1) return QString::number(ms, 'f', 4);
    if (ms < 1) return QString::number(ms, 'f', 3);
    if (ms < 10) return QString::number(ms, 'f', 2);
    if (ms < 100) return QString::number(ms, 'f', 1);
    return QString::number(ms, 'f', 0);
}

// Taken by value so sorting leaves the caller's vector in run order. An empty input returns all
// zeros with count 0.
Stats statsOf(std::vector<qint64> ns) {
    Stats s;
    if (ns.empty()) return s;
    std::sort(ns.begin(), ns.end());
    s.count = int(ns.size());
    s.min = double(ns.front()) / 1e6;
    s.max = double(ns.back()) / 1e6;
    s.median = quantile(ns, 0.5);
    s.q1 = quantile(ns, 0.25);
    s.q3 = quantile(ns, 0.75);
    return s;
}

const Result& Harness::measure(const Measure& m) {
    Result result;
    result.operation = m.operation;
    result.scale = m.scale;
    result.diagnostic = m.diagnostic;
    // A positive per-measure count overrides the harness default.
    const int repetitions = m.repetitions > 0 ? m.repetitions : repetitions_;
    // Warm-ups also call between and baseline, so each run is always followed by its undo and its
    // baseline. Only the kept laps are stored.
    const auto once = [&](bool keep) {
        Laps laps;
        m.run(laps);
        if (keep) {
            result.samples.push_back(laps.total());
            addParts(result.parts, laps);
        }
        if (m.between) m.between();
        if (m.baseline) {
            Laps base;
            m.baseline(base);
            if (keep) {
                result.baseline.push_back(base.total());
                addParts(result.baselineParts, base);
            }
        }
    };
    std::fprintf(stderr, "  %s [%s] ", qPrintable(m.operation), qPrintable(m.scale));
    try {
        // An exception from any call, warm-up or timed, stops all further runs. Samples already
        // stored stay in the result, but table leaves out failed results.
        for (int i = 0; i < warmups_; ++i) once(false);
        for (int i = 0; i < repetitions; ++i) {
            once(true);
            std::fputc('.', stderr);
        }
    } catch (const std::exception& e) {
        result.failure = QString::fromUtf8(e.what());
    }
    if (result.failure.isEmpty()) {
        std::fprintf(stderr, " %s ms\n", qPrintable(milliseconds(statsOf(result.samples).median)));
    } else {
        std::fprintf(stderr, " FAILED: %s\n", qPrintable(result.failure));
    }
    // The returned reference points into results_ and is invalidated by the next result added to
    // it.
    results_.push_back(std::move(result));
    return results_.back();
}

// A failure recorded this way has no samples.
void Harness::fail(const QString& operation, const QString& scale, const QString& why) {
    Result r;
    r.operation = operation;
    r.scale = scale;
    r.failure = why;
    std::fprintf(stderr, "  %s [%s] FAILED: %s\n", qPrintable(operation), qPrintable(scale),
                 qPrintable(why));
    results_.push_back(std::move(r));
}

// Failed results are skipped, and the first successful match wins.
const Result* Harness::find(const QString& operation, const QString& scale) const {
    for (const Result& r : results_)
        if (r.operation == operation && r.scale == scale && r.failure.isEmpty()) return &r;
    return nullptr;
}

bool Harness::anyFailed() const {
    return std::any_of(results_.begin(), results_.end(),
                       [](const Result& r) { return !r.failure.isEmpty(); });
}

QString Harness::table() const {
    QString out;
    QTextStream s(&out);
    // Each timing table holds the successful, non-value results whose diagnostic flag matches. The
    // IQR column is q3 − q1 of the run totals.
    const auto timings = [&](bool diagnostic) {
        s << "| Operation | Scale | Runs | Median ms | Min – max ms | IQR ms | Baseline median ms "
             "| Baseline min – max ms | Ratio |\n";
        s << "|---|---|--:|--:|--:|--:|--:|--:|--:|\n";
        for (const Result& r : results_) {
            if (r.diagnostic != diagnostic || r.value || !r.failure.isEmpty()) continue;
            const Stats op = statsOf(r.samples);
            s << "| " << r.operation << " | " << r.scale << " | " << op.count << " | "
              << cell(op.median) << " | " << range(op) << " | " << cell(op.q3 - op.q1) << " | ";
            if (r.baseline.empty()) {
                s << "— | — | — |\n";
                continue;
            }
            const Stats base = statsOf(r.baseline);
            // The ratio divides the two medians: a 30 ms run over a 20 ms baseline prints "1.50".
            s << cell(base.median) << " | " << range(base) << " | "
              << QString::number(op.median / base.median, 'f', 2) << " |\n";
        }
    };
    s << "### Operations\n\n";
    timings(false);
    s << "\n### Where the time goes (median of each part, ms)\n\n";
    s << "| Operation | Scale | Part | Median ms | Share of the total |\n|---|---|---|--:|--:|\n";
    // Only results with at least two parts get rows. Each share is measured against the sum of the
    // part medians, not the median total, so the shares add to about 100 %.
    const auto parts = [&s](const Result& r, const Parts& list, const QString& prefix) {
        if (list.size() < 2) return;
        double sum = 0;
        for (const auto& part : list) sum += statsOf(part.second).median;
        for (const auto& [name, times] : list) {
            const double median = statsOf(times).median;
            s << "| " << r.operation << " | " << r.scale << " | " << prefix << name << " | "
              << cell(median) << " | " << QString::number(100 * median / sum, 'f', 0) << " % |\n";
        }
    };
    for (const Result& r : results_) {
        if (!r.failure.isEmpty()) continue;
        parts(r, r.parts, QString());
        parts(r, r.baselineParts, QStringLiteral("baseline: "));
    }
    // The diagnostics section appears only when at least one diagnostic result succeeded.
    const bool anyDiagnostic = std::any_of(results_.begin(), results_.end(), [](const Result& r) {
        return r.diagnostic && r.failure.isEmpty();
    });
    if (anyDiagnostic) {
        s << "\n### Diagnostics (sub-timings of the database work)\n\n";
        timings(true);
    }
    const bool anyValue = std::any_of(results_.begin(), results_.end(),
                                      [](const Result& r) { return bool(r.value); });
    // Values are listed whether or not the result failed.
    if (anyValue) {
        s << "\n### Memory\n\n| Measure | Scale | Value |\n|---|---|--:|\n";
        for (const Result& r : results_)
            if (r.value)
                s << "| " << r.operation << " | " << r.scale << " | "
                  << QString::number(r.value->amount, 'f', 1) << ' ' << r.value->unit << " |\n";
    }
    if (anyFailed()) {
        s << "\n### Failed\n\n";
        for (const Result& r : results_)
            if (!r.failure.isEmpty())
                s << "- " << r.operation << " [" << r.scale << "]: " << r.failure << "\n";
    }
    return out;
}

}  // namespace bench
