#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <vector>

// A practice under load: several station processes on one database through a
// Firebird server on this computer, each repeating what a consulting room does,
// one of them killed in the middle of a consultation; then a check that nothing a
// station saw confirmed was lost and nothing is half stored.
namespace load {

struct Plan {
    QString database;  // "127.0.0.1:path" or "127.0.0.1/port:path"; nothing else is accepted
    int stations = 8;
    int seconds = 120;
    bool killOne = true;
    QString folder;  // the stations' logs
};

struct Outcome {
    int confirmed = 0;              // consultations the stations saw confirmed
    int lost = 0;                   // confirmed, but not in the database as confirmed
    int partial = 0;                // in the database without their weight or their plan
    bool killed = false;            // a station was killed in the middle of a consultation
    bool killedRolledBack = false;  // and its consultation is not in the database
    int conflicts = 0;              // shared consultation already being altered elsewhere
    int conflictsNotAtOnce = 0;     // conflicts that were not the nowait error, or waited
    QString validation;             // what the database validation reported (empty: clean)
    double perMinute = 0;           // confirmed consultations per minute, all stations
    std::map<QString, std::vector<double>> stepMs;  // every step's times
    QStringList problems;                           // what went wrong, in words

    bool clean() const {
        return problems.isEmpty() && lost == 0 && partial == 0 && conflictsNotAtOnce == 0 &&
               validation.isEmpty() && (!killed || killedRolledBack) && confirmed > 0;
    }
};

// True for "127.0.0.1:..." and "127.0.0.1/port:...".
bool isLocalServer(const QString& database);

// Fills the database (already made from the schema) with `patients` patients of
// two consultations each, for the stations to work on.
void populate(const QString& database, int patients);

// Starts the stations as `program --estacao-filho ...` processes, kills one of them
// in the middle of a consultation, waits for the others and checks the database.
Outcome run(const QString& program, const Plan& plan);

// The run's report in Markdown: the steps' times, the counts and the end check.
QString describe(const Outcome& outcome, const Plan& plan);

// One station (a child process): works until `seconds` have passed, writing what
// it did to `logPath`; the victim stops in the middle of its third consultation
// and waits to be killed. Returns the exit code.
int station(const QString& database, int seconds, int index, const QString& logPath, bool victim);

}  // namespace load
