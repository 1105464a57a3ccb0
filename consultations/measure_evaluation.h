#pragma once

#include "consultations/evaluation.h"

// Evaluation of the anthropometric rows. Ages are whole years; sex "M" or "F".
namespace consultations {

// Adults from 19: "19,1 a 25" (men) or "18,1 a 24" (women); up to 18 blank, since
// the body-mass index of children is judged on the BMI-for-age chart.
EvaluationResult evaluateBodyMassIndex(double imc, qint64 ageYears, const QString& sex);

// "< " + the limit of the reference tables for the age (every sex but "M" takes the
// female limit); blank for an age the tables do not cover.
EvaluationResult evaluateTricepsSkinfold(qint64 tricepsMm, qint64 ageYears, const QString& sex);
EvaluationResult evaluateArmMuscleCircumference(double cmbMm, qint64 ageYears, const QString& sex);
EvaluationResult evaluateArmMuscleArea(double ambMm2, qint64 ageYears, const QString& sex);

// Waist circumference: blank up to 4, the table's limit from 5 to 17, and from 18
// "< 94" for men, "< 80 " for women.
EvaluationResult evaluateWaistCircumference(double waistCm, qint64 ageYears, const QString& sex);

}  // namespace consultations
