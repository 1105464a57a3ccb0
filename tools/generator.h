#pragma once

#include <QDate>
#include <functional>
#include <stdexcept>

#include "tools/patientmaker.h"
#include "tools/random.h"

namespace db {
class Connection;
}

// Fills a database made from the program's schema with made-up patients, their
// consultations and food plans, for trying the program and measuring it on a
// practice of realistic size. The same seed and base date give the same patients.
namespace generator {

struct GeneratorOptions {
    int patients = 100;
    int consultationsPerPatient = 4;
    int minPlanItems = 10;  // per consultation; both 0 for no plans
    int maxPlanItems = 20;
    quint64 seed = 1;
    QDate baseDate = QDate::currentDate();  // consultations before it, appointments after
    // Plan templates of the user to add (10 to 25 items each, over the six groups).
    int templates = 0;
    // Add to a database that already has patients (codes continue after the largest).
    bool append = false;
    // Commit after at least this many rows, at the end of a patient.
    int rowsPerCommit = 5000;
    // Called after each commit with the number of patients written so far.
    std::function<void(int)> progress;
};

struct GeneratorSummary {
    int patients = 0;
    qint64 firstCode = 0;  // PAC_COD__ of the first and last patient written
    qint64 lastCode = 0;
    qint64 consultations = 0;
    qint64 planItems = 0;
    int templates = 0;
    qint64 templateItems = 0;
    qint64 milliseconds = 0;
};

// A request the generator refuses, with the text to show the user.
class GeneratorError : public std::runtime_error {
public:
    explicit GeneratorError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// The database already has patients and the options do not ask to add to them.
class ExistingPatientsError : public GeneratorError {
public:
    explicit ExistingPatientsError(qint64 count);
    qint64 count() const { return count_; }

private:
    qint64 count_;
};

// Writes `options.patients` patients with their histories, committing as it goes.
// Patient i (code c) is drawn from Random::forStream(seed, c). Throws GeneratorError
// for options it refuses (nothing written), db::Error from the database (rows of
// earlier commits stay).
GeneratorSummary generate(db::Connection& connection, const GeneratorOptions& options);

// One patient with exactly `consultations` consultations, each with a plan of
// exactly `planItemsPerConsultation` items (0 for none), coded the largest
// PAC_COD__ plus one, committed. Returns the code.
qint64 addPatient(db::Connection& connection, Random& random, int consultations,
                  int planItemsPerConsultation, const QDate& baseDate = QDate::currentDate());

}  // namespace generator
