// The parent of a load run: starts the stations, kills one, and checks the end.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <memory>
#include <set>

#include "app/settings.h"
#include "bench/load.h"
#include "db/connection.h"
#include "db/query.h"
#include "db/transaction.h"

namespace load {
namespace {

// Extra time past the run's length, used both as the victim's deadline to reach a consultation and
// as the shared deadline for every station to exit.
constexpr int kGraceSeconds = 60;  // beyond the run's time before a station counts as stuck

// What one station's log yields: each confirmed consultation as its code and its number of plan
// items, and the code of the consultation left open when the victim stopped (0 when the log has no
// such line).
struct Log {
    std::vector<std::pair<qint64, qint64>> confirmed;  // code, plan items
    qint64 pending = 0;
};

// Splits the log into lines and each line into words at single spaces; lines of any other shape
// are skipped, and an unreadable file yields an empty Log. Step times and conflicts go straight
// into `out`, so calling this for every log adds up the counts of all stations.
Log readLog(const QString& path, Outcome& out) {
    Log log;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return log;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QList<QByteArray> w = raw.trimmed().split(' ');
        if (w.size() == 3 && w[0] == "passo") {
            // "passo NAME MS": the time of one step, gathered under the step's name.
            out.stepMs[QString::fromUtf8(w[1])].push_back(w[2].toDouble());
        } else if (w.size() == 3 && w[0] == "confirmada") {
            // "confirmada CODE ITEMS"; a word that is not a number becomes 0.
            log.confirmed.emplace_back(w[1].toLongLong(), w[2].toLongLong());
        } else if (w.size() == 2 && w[0] == "pendente") {
            // A later "pendente" line replaces an earlier one.
            log.pending = w[1].toLongLong();
        } else if (w.size() == 3 && w[0] == "conflito") {
            ++out.conflicts;
            out.stepMs[QStringLiteral("conflito")].push_back(w[1].toDouble());
            if (w[2] != "1") ++out.conflictsNotAtOnce;
        }
    }
    return log;
}

// Polls the log every 50 ms, reopening it each time because the child is still writing it, until a
// "pendente " line appears; returns false once `seconds` have passed without one.
bool waitForPending(const QString& path, int seconds) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < qint64(seconds) * 1000) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains("pendente ")) return true;
        QThread::msleep(50);
    }
    return false;
}

// The caller owns the returned connection.
std::unique_ptr<db::Connection> connect(const QString& database) {
    auto c = std::make_unique<db::Connection>();
    c->setDatabaseName(database);
    c->setUser(databaseUser());
    c->setPassword(databasePassword());
    c->open();
    return c;
}

// Every confirmed consultation is there with its weight and its plan; every
// consultation made during the run is whole; the killed one is not there.
void checkDatabase(const QString& database, qint64 firstCode, const std::vector<Log>& logs,
                   Outcome& out) {
    // Only codes from `firstCode` upward are read, so the populated consultations are left out of
    // the check.
    auto c = connect(database);
    db::Transaction t(*c);
    db::Query q(t);
    q.setSql(QStringLiteral(
        "SELECT C.CON_COD__, C.CON_PES__, (SELECT COUNT(*) FROM CONSULTAS_PLANO P "
        "WHERE P.PLA_CON__ = C.CON_COD__) FROM CONSULTAS C WHERE C.CON_COD__ >= :F"));
    q.param(QStringLiteral("F")).setInteger(firstCode);
    std::map<qint64, std::pair<double, qint64>> stored;
    for (q.open(); !q.eof(); q.next())
        stored[q.field(0).asInteger()] = {q.field(1).asDouble(), q.field(2).asInteger()};
    // A stored consultation counts as partial when its weight is not 31.5 or it has no plan rows
    // at all.
    for (const auto& [code, found] : stored)
        if (found.first != 31.5 || found.second == 0) ++out.partial;
    for (const Log& log : logs) {
        for (const auto& [code, items] : log.confirmed) {
            ++out.confirmed;
            const auto it = stored.find(code);
            // Lost when it is missing, has a different number of plan items, or has another
            // weight; e.g. confirmed (105, 3) stored with 2 items is lost but not partial.
            if (it == stored.end() || it->second.second != items || it->second.first != 31.5)
                ++out.lost;
        }
        // Each log with a pending code sets the flag, so the last such log decides it.
        if (log.pending != 0) out.killedRolledBack = stored.count(log.pending) == 0;
    }
}

// The server's own validation of every page and record (gfix -v -full), with the
// credentials of the environment (ISC_USER, ISC_PASSWORD), never on the command line.
QString validate(const QString& database) {
    // gfix runs as a separate program and gets the credentials through its environment.
    QProcess gfix;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ISC_USER"), databaseUser());
    env.insert(QStringLiteral("ISC_PASSWORD"), databasePassword());
    gfix.setProcessEnvironment(env);
    // The -n switch makes gfix only report, without repairing the database.
    gfix.start(QStringLiteral("gfix"),
               {QStringLiteral("-v"), QStringLiteral("-full"), QStringLiteral("-n"), database});
    // Two minutes at most; a stuck gfix is killed and reaped before returning.
    if (!gfix.waitForFinished(120000)) {
        gfix.kill();
        gfix.waitForFinished();
        return QStringLiteral("gfix did not end");
    }
    const QString said =
        QString::fromLocal8Bit(gfix.readAllStandardOutput() + gfix.readAllStandardError())
            .trimmed();
    // Any output counts as a finding even when the exit code is 0; a failure that printed nothing
    // still returns non-empty text, so only an empty return means clean.
    if (gfix.exitStatus() != QProcess::NormalExit || gfix.exitCode() != 0 || !said.isEmpty())
        return said.isEmpty() ? QStringLiteral("gfix failed") : said;
    return {};
}

}  // namespace

Outcome run(const QString& program, const Plan& plan) {
    Outcome out;
    // Refuses anything but the local server before any process starts.
    if (!isLocalServer(plan.database)) {
        out.problems << QStringLiteral("the load run only goes to a server on 127.0.0.1");
        return out;
    }
    // The plan's values are clamped here; the stations get the clamped duration.
    const int stations = qBound(1, plan.stations, 32);
    const int seconds = qBound(1, plan.seconds, 3600);
    // GEN_ID with step 0 reads the generator without moving it, so +1 is the first code a
    // consultation made during the run gets; e.g. a generator at 400 gives 401.
    const qint64 firstCode = [&] {
        auto c = connect(plan.database);
        db::Transaction t(*c);
        db::Query q(t);
        q.setSql(QStringLiteral("SELECT GEN_ID(GEN_CONSULTAS_ID, 0) + 1 FROM RDB$DATABASE"));
        q.open();
        return q.field(0).asInteger();
    }();
    QDir().mkpath(plan.folder);
    std::vector<std::unique_ptr<QProcess>> children;
    QStringList logPaths;
    for (int i = 0; i < stations; ++i) {
        // Only station 0 can be the victim, and only when killOne is set.
        const bool victim = plan.killOne && i == 0;
        logPaths << plan.folder + QStringLiteral("/estacao-%1.log").arg(i);
        auto child = std::make_unique<QProcess>();
        // The children's stderr goes to this process's stderr; their stdout is not read.
        child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The same order that `--estacao-filho` expects in parse: database, seconds, index and log
        // path, then the optional `--vitima`.
        QStringList args = {QStringLiteral("--estacao-filho"), plan.database,
                            QString::number(seconds), QString::number(i), logPaths.back()};
        if (victim) args << QStringLiteral("--vitima");
        child->start(program, args);
        children.push_back(std::move(child));
    }
    QElapsedTimer clock;
    // Started after every child, so the shared deadline is measured from here.
    clock.start();
    if (plan.killOne) {
        if (waitForPending(logPaths.front(), seconds + kGraceSeconds)) {
            // A hard kill, so the station cannot end its transaction.
            children.front()->kill();  // SIGKILL
            out.killed = true;
        } else {
            out.problems << QStringLiteral("the station to kill never reached a consultation");
        }
    }
    for (int i = 0; i < stations; ++i) {
        QProcess& child = *children[i];
        // One deadline for all stations: each waits only for what is left of seconds plus grace,
        // but at least one second; e.g. 120 s with 200 s already gone leaves -20000 ms, so it
        // waits 1000 ms.
        const qint64 left = qint64(seconds + kGraceSeconds) * 1000 - clock.elapsed();
        if (!child.waitForFinished(int(qMax<qint64>(left, 1000)))) {
            child.kill();
            child.waitForFinished();
            out.problems << QStringLiteral("station %1 did not end in time").arg(i);
        } else if (!(plan.killOne && i == 0) && child.exitCode() != 0) {
            out.problems << QStringLiteral("station %1 failed").arg(i);
        }
    }
    std::vector<Log> logs;
    // Logs are kept in station order.
    for (const QString& path : logPaths) logs.push_back(readLog(path, out));
    try {
        // A failing check becomes a problem, and validation still runs.
        checkDatabase(plan.database, firstCode, logs, out);
    } catch (const std::exception& e) {
        out.problems << QString::fromUtf8(e.what());
    }
    out.validation = validate(plan.database);
    // Uses the clamped duration; e.g. 300 confirmed in 120 s gives 150 per minute.
    out.perMinute = out.confirmed * 60.0 / seconds;
    return out;
}

}  // namespace load

namespace load {
namespace {

// Takes the values by copy so the caller's order is kept; the rank is rounded to the nearest
// index, e.g. 11 values at 0.95 give index 10 (the maximum), and at 0.5 give index 5.
double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto index = size_t(p * double(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

}  // namespace

// Table rows follow the map's key order, that is, the step names in alphabetical order; the final
// line comes from Outcome::clean.
QString describe(const Outcome& out, const Plan& plan) {
    QString text = QStringLiteral("## Load run: %1 stations, %2 s, %3\n\n")
                       .arg(plan.stations)
                       .arg(plan.seconds)
                       .arg(plan.killOne ? QStringLiteral("one station killed (SIGKILL) "
                                                          "in the middle of a consultation")
                                         : QStringLiteral("no station killed"));
    text += QStringLiteral("| Step | Count | p50 ms | p95 ms | max ms |\n|---|--:|--:|--:|--:|\n");
    for (const auto& [step, times] : out.stepMs)
        text += QStringLiteral("| %1 | %2 | %3 | %4 | %5 |\n")
                    .arg(step)
                    .arg(times.size())
                    .arg(percentile(times, 0.5), 0, 'f', 2)
                    .arg(percentile(times, 0.95), 0, 'f', 2)
                    .arg(percentile(times, 1.0), 0, 'f', 2);
    text += QStringLiteral("\n- confirmed consultations: %1 (%2 per minute)\n")
                .arg(out.confirmed)
                .arg(out.perMinute, 0, 'f', 1);
    text += QStringLiteral("- conflicts met: %1, of which not the nowait error: %2\n")
                .arg(out.conflicts)
                .arg(out.conflictsNotAtOnce);
    text += QStringLiteral("- lost: %1, partial: %2\n").arg(out.lost).arg(out.partial);
    if (out.killed)
        text += QStringLiteral("- killed station's consultation rolled back: %1\n")
                    .arg(out.killedRolledBack ? QStringLiteral("yes") : QStringLiteral("NO"));
    text += QStringLiteral("- validation (gfix -v -full): %1\n")
                .arg(out.validation.isEmpty() ? QStringLiteral("clean") : out.validation);
    for (const QString& p : out.problems) text += QStringLiteral("- problem: ") + p + '\n';
    text += QStringLiteral("- end check: %1\n")
                .arg(out.clean() ? QStringLiteral("passed") : QStringLiteral("FAILED"));
    return text;
}

}  // namespace load
