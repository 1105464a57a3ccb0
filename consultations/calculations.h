#pragma once

#include <QString>
#include <optional>

// The measures a consultation derives from what is typed into its column: body-mass
// index, basal energy expenditure, two body-fat percentages, arm-muscle
// circumference and area, LDL cholesterol and the two Castelli indices.
//
// Two layers: formulas on plain numbers, and the text each derived field of the
// current consultation receives, computed from the texts of its input fields
// (numbers typed with the decimal comma; empty or unreadable text counts as 0).
namespace consultations {

// The text a derived field receives when its inputs are incomplete. It has a full
// stop, unlike a formatted zero ("0,00"), and reads back as 0 when stored.
inline QString notComputedText() {
    return QStringLiteral("0.00");
}

// ---- Formulas -------------------------------------------------------------------

// kg/m²; no result unless both the weight and the height are above 0.
std::optional<double> bodyMassIndex(double weightKg, double heightCm);

// kcal per day, FAO/WHO/UNU (1985): the equations for 3–10, 10–18 and 18–30 years,
// the last serving every age from 18 on. No result for a sex other than "M" or
// "F", a weight not above 0 or an age under 3.
std::optional<double> basalEnergyExpenditure(const QString& sex, qint64 ageYears, double weightKg);

// % body fat from the triceps (PT) and subscapular (PSE) skinfolds, in mm, with the
// equations of Slaughter et al. (1988); the age bands stand for the maturation
// stages. Sex "M" or any other (female equations); colour "BRANCO" or any other.
// 0 for an age below 0 or above 18.
double CalculaGorduraPregas(const QString& sex, const QString& colour, double age, double tricepsMm,
                            double subscapularMm);

// % body fat from bio-impedance: fat-free mass by the Houtkooper et al. (1992)
// equation up to 18 years, and by the practice's own constants for 18–29 and
// over 29. 0 when the resistance or the weight is not above 0.
double CalculaGorduraResistencia(double heightCm, double weightKg, double resistanceOhm,
                                 double age);

// Arm-muscle circumference in mm from the arm circumference PB (cm) and the triceps
// skinfold PT (mm): PB less π·PT, with π = 3.14. No result unless both are above 0.
std::optional<double> armMuscleCircumference(double armCm, double tricepsMm);

// Arm-muscle area in mm² from the arm-muscle circumference (mm): C² / (4·3.14).
// No result unless the circumference is above 0.
std::optional<double> armMuscleArea(double armMuscleCircumferenceMm);

// Friedewald: total − (HDL + triglycerides / 5). No result unless all three are above
// 0, nor for triglycerides above 400 mg/dL, where the equation does not hold.
inline constexpr double kFriedewaldMaxTriglycerides = 400;
std::optional<double> ldlCholesterol(double total, double hdl, double triglycerides);

// Castelli 1 = total / HDL, Castelli 2 = LDL / HDL. No result unless both are above 0.
std::optional<double> castelliIndex1(double total, double hdl);
std::optional<double> castelliIndex2(double ldl, double hdl);

// ---- Field texts ----------------------------------------------------------------
// Each takes the texts of the input fields and returns the text of the derived
// field. The age is the text of the consultation's age field. Body-mass index and
// basal energy expenditure return nothing when the field keeps the text it has.

// txtIMC1 from txtPeso1 and txtAltura1, "#,##0.00".
std::optional<QString> bodyMassIndexText(const QString& weight, const QString& height);
// txtGEB1 from cboSexo, txtIdade1 (whole years) and txtPeso1, "0".
std::optional<QString> basalEnergyExpenditureText(const QString& sex, const QString& age,
                                                  const QString& weight);
// txtGorP1 from cboSexo, cboCor, txtIdade1, txtPT1 and txtPSE1, "#,##0.00".
QString bodyFatFromSkinfoldsText(const QString& sex, const QString& colour, const QString& age,
                                 const QString& triceps, const QString& subscapular);
// txtGorR1 from txtAltura1, txtPeso1, txtRes1 and txtIdade1, "#,##0.00"; the
// not-computed marker for a result outside 0–100 %.
QString bodyFatFromResistanceText(const QString& height, const QString& weight,
                                  const QString& resistance, const QString& age);
// txtCMB1 from txtPB1 and txtPT1, "0".
QString armMuscleCircumferenceText(const QString& arm, const QString& triceps);
// txtAMB1 from the text of txtCMB1 (the circumference already rounded), "0".
QString armMuscleAreaText(const QString& armMuscleCircumference);
// txtLDL1 from txtColesterol1, txtHDL1 and txtTrigli1, "#,##0.00".
QString ldlCholesterolText(const QString& total, const QString& hdl, const QString& triglycerides);
// txtCasteli1_1 from txtColesterol1 and txtHDL1, "#,##0.00".
QString castelliIndex1Text(const QString& total, const QString& hdl);
// txtCasteli2_1 from the text of txtLDL1 and txtHDL1, "#,##0.00".
QString castelliIndex2Text(const QString& ldl, const QString& hdl);

}  // namespace consultations
