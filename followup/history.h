#pragma once

#include <QDate>
#include <QStringList>
#include <vector>

#include "report/document.h"
#include "report/practice.h"

namespace db {
class Query;
}

// The patient's history: every measure and exam of every consultation, oldest first.
namespace history {

constexpr int kMeasureCount = 38;
// The extra fields' names as the patient window labels them: measures 1 to 4, then
// exams 1 to 3.
constexpr int kExtraCount = 7;

struct Consultation {
    qint64 code = 0;
    QDate date;
    QStringList values;  // kMeasureCount texts, in measure order; null is empty
};

// The CONSULTAS column of each measure, in row order.
const QStringList& measureColumns();
// Row labels on screen: the extra fields under their names.
QStringList gridLabels(const QStringList& extraNames);
// Row labels in print: the extra measures prefixed "Medida ", the extra exams "Exame ".
QStringList printLabels(const QStringList& extraNames);

// Opens qryTratamentos on the patient's consultations (by date, then code) and reads
// them all; the query is closed again. Throws db::Error.
std::vector<Consultation> readConsultations(db::Query& qryTratamentos, qint64 patient);

// The printed history: a title with the practice's frame and a cross table with one
// column per consultation, headed by its date.
report::Document historyDocument(const std::vector<Consultation>& consultations,
                                 const QStringList& labels,
                                 const report::PracticeSettings& practice);

}  // namespace history
