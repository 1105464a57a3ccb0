#pragma once

#include <QByteArray>
#include <QDate>
#include <QImage>
#include <QString>
#include <QStringList>
#include <optional>

// Rules of the patient profile that need no window: the mandatory fields and
// their messages, the progress-notes separator and the
// texts of the masked edits.
namespace patients {

// What an untouched masked edit holds; stored as such.
inline const QString kBlankDate = QStringLiteral("  /  /    ");
inline const QString kBlankPostalCode = QStringLiteral("  .   -   ");
inline const QString kBlankPhone = QStringLiteral("(  )     -    ");

// Input masks of the edits, in the edit widget's notation ('0' an optional digit);
// literal characters are kept in the stored text.
inline const QString kDateMask = QStringLiteral("00/00/0000");
inline const QString kPostalCodeMask = QStringLiteral("00.000-000");
inline const QString kPhoneMask = QStringLiteral("(00) 0000-0000");

// A mobile number as it is typed, written "(99) 99999-9999" (nine digits since
// 2016) or, up to ten digits, "(99) 9999-9999" (the older numbers), filled from
// the left as the digits come. Only digits count; at most eleven are kept.
QString formatMobile(const QString& typed);

enum class ProfileField { Code, Name, BirthDate, Colour, Inclusion, PlannedWeight };

struct ProfileFailure {
    ProfileField field;
    QString message;
};

// The checks of "Confirmar", in their order: code, name, birth date, colour. Only
// the first failing one is returned.
std::optional<ProfileFailure> checkProfile(const QString& code, const QString& name,
                                           const QString& birthDate, const QString& colour);

// What the database could not take from what was typed, checked before saving
// (after checkProfile): a code that is not a whole number above 0, an inclusion
// or birth date that is no calendar date, a planned weight that is not a whole
// number of kilograms (blank is allowed). Only the first failing one is returned.
std::optional<ProfileFailure> checkTypedInput(const QString& code, const QString& inclusion,
                                              const QString& birthDate,
                                              const QString& plannedWeight);

// The message of a planned weight that is not a whole number, nothing when it is
// one or blank.
std::optional<QString> checkPlannedWeight(const QString& text);

// A code typed in the code edit as a whole number; nothing when it is not one.
std::optional<int> codeFromText(const QString& text);

// The two lines F5 appends to the progress notes: 325 hyphens, then the date.
QStringList progressSeparator(const QDate& serverDate);

// The price edit: shown as ",0.00" ("1.234,50"), read with the decimal comma
// and, when present, full stops between thousands; an empty text reads as 0.
QString formatPrice(double value);
double readPrice(const QString& text);

// A photo chosen by the user as stored: at most kPhotoSide pixels on its longer
// side (scaled down keeping its proportions, never up), encoded as JPEG.
inline constexpr int kPhotoSide = 800;
QByteArray encodePhoto(const QImage& image);

}  // namespace patients
