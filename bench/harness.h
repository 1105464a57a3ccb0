#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

// A small harness for whole operations: each operation runs N times alternating
// with its baseline (an operation that does the same database work without the
// windows), so that the ratio of the two medians holds on a noisy machine.
namespace bench {

// The time of one run, split into named parts: lap("part") charges the time since
// the previous lap (or the start) to that part. The total is the sum of the parts.
class Laps {
public:
    Laps() { timer_.start(); }
    void lap(const QString& part);
    // Time that belongs to neither the operation nor its parts (checks, clean-up
    // between steps): restarts the clock without charging it.
    void skip() { last_ = timer_.nsecsElapsed(); }
    // A part timed elsewhere (by another process, say); the clock is not touched.
    void record(const QString& part, qint64 nanoseconds) { parts_.emplace_back(part, nanoseconds); }
    qint64 total() const;
    const std::vector<std::pair<QString, qint64>>& parts() const { return parts_; }

private:
    QElapsedTimer timer_;
    qint64 last_ = 0;
    std::vector<std::pair<QString, qint64>> parts_;
};

struct Stats {
    int count = 0;
    double median = 0;  // milliseconds
    double min = 0;
    double max = 0;
    double q1 = 0;
    double q3 = 0;
};

Stats statsOf(std::vector<qint64> nanoseconds);

// A measurement that is not a time (peak resident memory, say).
struct Value {
    double amount = 0;
    QString unit;
};

struct Result {
    QString operation;
    QString scale;
    std::vector<qint64> samples;  // nanoseconds, one per run
    std::vector<qint64> baseline;
    // Parts in the order they first appeared, each with one time per run.
    std::vector<std::pair<QString, std::vector<qint64>>> parts;
    std::vector<std::pair<QString, std::vector<qint64>>> baselineParts;
    std::optional<Value> value;
    bool diagnostic = false;  // printed apart: a sub-timing that explains a cost
    QString failure;          // empty when every run succeeded
};

// One operation's measurement; the functions throw (any std::exception) to fail.
struct Measure {
    QString operation;
    QString scale;
    std::function<void(Laps&)> run;
    std::function<void(Laps&)> baseline;  // may be empty
    std::function<void()> between;        // after each run, untimed (undo what it did)
    int repetitions = 0;                  // 0: the harness's default
    bool diagnostic = false;
};

class Harness {
public:
    Harness(int repetitions, int warmups) : repetitions_(repetitions), warmups_(warmups) {}

    int repetitions() const { return repetitions_; }
    // Runs the warm-ups and then the timed repetitions, run and baseline alternately.
    const Result& measure(const Measure& m);
    void record(Result result) { results_.push_back(std::move(result)); }
    // A failure outside any measurement (preparing data, say).
    void fail(const QString& operation, const QString& scale, const QString& why);

    const std::vector<Result>& results() const { return results_; }
    const Result* find(const QString& operation, const QString& scale) const;
    bool anyFailed() const;

    // Markdown tables: the operations with their baselines, the parts, the values.
    QString table() const;

private:
    int repetitions_;
    int warmups_;
    std::vector<Result> results_;
};

// "12.34" for a time in milliseconds, with fewer decimals as it grows.
QString milliseconds(double ms);

}  // namespace bench
