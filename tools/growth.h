#pragma once

#include <QString>

// Rough growth curves for making up plausible measures: medians by sex ("M" or
// "F") and age in years (with its fraction), smoothed from the usual paediatric
// charts and Brazilian adult surveys. Good enough to give believable data, not for
// judging anybody.
namespace generator {

double medianHeightCm(const QString& sex, double ageYears);
double medianBodyMassIndex(const QString& sex, double ageYears);
// Triceps skinfold (mm), arm circumference (cm) and waist-to-height ratio of a
// person of median build.
double medianTricepsMm(const QString& sex, double ageYears);
double medianArmCm(const QString& sex, double ageYears);
double medianWaistToHeight(const QString& sex, double ageYears);
// Subscapular to triceps skinfold ratio.
double subscapularRatio(const QString& sex, double ageYears);
// % body fat expected for a body-mass index (Deurenberg's equations for children
// and for adults).
double expectedBodyFat(const QString& sex, double ageYears, double bmi);
// Share of an adult's daily energy a person of this age needs, for the size of a
// food plan: about 0.5 for a baby, 1 for an adult, a little more for adolescents.
double energyShare(double ageYears);

}  // namespace generator
