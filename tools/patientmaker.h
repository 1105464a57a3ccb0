#pragma once

#include <QDate>

#include "tools/random.h"
#include "tools/records.h"

// Makes up one patient with a history of consultations, in memory. Everything is
// drawn from the Random given, in a fixed order, so the same sequence gives the
// same patient.
namespace generator {

struct PatientShape {
    int consultations = 4;
    // Each consultation's plan has between min and max items (at most planItemLimit);
    // 0 and 0 for consultations without a plan.
    int minPlanItems = 10;
    int maxPlanItems = 20;
};

// Completed years on a date, as SP_RETORNA_IDADE counts them (a birthday on 29
// February falls on 1 March in other years).
int completedYears(const QDate& birth, const QDate& on);

// A patient of code `code` whose consultations all fall before `baseDate`, the
// latest within 45 days of it, one to three months apart. Ages at the base date go
// from newborn to 70, most of them children and adolescents; a patient with a
// long history is old enough for it.
Patient makePatient(Random& random, qint64 code, const QDate& baseDate, const PatientShape& shape);

}  // namespace generator
