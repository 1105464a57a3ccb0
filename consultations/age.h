#pragma once

#include <QString>

namespace consultations {

// The age of a consultation as the text of its field ("10"), read as whole years.
// A text that is not a whole number (empty, "10,5", "abc") reads as 0.
qint64 readWholeYears(const QString& ageText);

// The same text read as a decimal number with the decimal comma; empty or
// unreadable text reads as 0.
double readYears(const QString& ageText);

}  // namespace consultations
