#pragma once

#include "consultations/evaluation.h"

// Evaluation of the laboratory exams. Ages are in years as a decimal number, except
// for insulin (whole years); sex "M" or "F" where the reference depends on it.
// Below the age an exam has a reference for, the normal value reads "INDEF.".
namespace consultations {

EvaluationResult evaluateFastingGlucose(double value, double age);
EvaluationResult evaluateGlucoseAt120Minutes(double value, double age);
// From 7 to 18 years the limit of the insulin table for the sex ("M" or any other,
// which takes the female limit); from 19, "< 12".
EvaluationResult evaluateFastingInsulin(double value, qint64 ageYears, const QString& sex);
EvaluationResult evaluateTotalCholesterol(double value, double age);
// Under 2 years the normal value reads "INDEF", without the full stop.
EvaluationResult evaluateHdlCholesterol(double value, double age);
EvaluationResult evaluateLdlCholesterol(double value, double age);
EvaluationResult evaluateTriglycerides(double value, double age);
EvaluationResult evaluateTsh(double value, double age);
EvaluationResult evaluateFreeT4(double value, double age);
EvaluationResult evaluateUricAcid(double value, double age, const QString& sex);
EvaluationResult evaluateCastelliIndex1(double value, double age, const QString& sex);
EvaluationResult evaluateCastelliIndex2(double value, double age, const QString& sex);
EvaluationResult evaluateFerritin(double value, double age);
EvaluationResult evaluateHaemoglobin(double value, double age, const QString& sex);
EvaluationResult evaluateHomocysteine(double value, double age);
EvaluationResult evaluateCReactiveProtein(double value, double age);

}  // namespace consultations
