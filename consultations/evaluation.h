#pragma once

#include <QString>
#include <optional>

// Evaluation of the current consultation's measures and exams against reference
// values for the patient's sex and age: the text of the row's normal-value field
// ("Val. Normal") and whether its lamp is lit.
namespace consultations {

struct Evaluation {
    QString normalValue;   // the normal-value field's text; blank when there is no reference
    bool lampLit = false;  // the value lies outside the reference: the lamp is shown
};

// Nothing means: leave the normal-value field and the lamp as they are. Only rows
// that split by sex answer so, and only for a sex other than "M" or "F" (a patient
// whose sex is still blank).
using EvaluationResult = std::optional<Evaluation>;

// The evaluated rows of the day profile, named by their field stems.
enum class EvaluatedRow {
    IMC,
    PT,
    CMB,
    AMB,
    CA,
    Glicemia,
    Glicemia120,
    Insulina,
    Colesterol,
    HDL,
    LDL,
    Trigli,
    TSH,
    T4L,
    Acido,
    Casteli1,
    Casteli2,
    Ferritina,
    Hemoglobina,
    Homocisteina,
    PCR,
};

// Evaluates a row from the texts of its value field, of the age field txtIdade1 and
// of the sex pick list cboSexo. IMC, PT, CMB, AMB, CA and insulin read the age as
// whole years (a text that is not a whole number reads as 0), the other exams as a
// decimal number. Values read as decimal numbers with the decimal comma, except the
// triceps skinfold, which is judged on its whole millimetres; empty or unreadable
// text reads as 0.
EvaluationResult evaluateRow(EvaluatedRow row, const QString& value, const QString& age,
                             const QString& sex);

// The three kinds of reference a row shows.
// "< limit": lit for a value above the limit.
Evaluation upperLimit(const QString& text, double limit, double value);
// "> limit": lit for a value above 0 and below the limit.
Evaluation lowerLimit(const QString& text, double limit, double value);
// "low a high": lit for a value above 0 outside the range.
Evaluation range(const QString& text, double low, double high, double value);
// "INDEF.": no reference for the age; never lit.
Evaluation undefinedReference();

}  // namespace consultations
