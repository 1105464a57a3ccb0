/*
 * Reads a consultation's age text in one of two ways: strictly as whole years (an optional sign,
 * then digits only), or as a decimal number through the pt-BR reader.
 */
#include "consultations/age.h"

#include "common/ptbr.h"

namespace consultations {

qint64 readWholeYears(const QString& ageText) {
    const QString t = ageText.trimmed();
    qsizetype first = (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) ? 1 : 0;
    if (first == t.size()) return 0;
    for (qsizetype i = first; i < t.size(); ++i) {
        if (t[i] < QLatin1Char('0') || t[i] > QLatin1Char('9')) return 0;
    }
    bool ok = false;
    // Digits that overflow qint64 fail here and read as 0.
    const qint64 years = t.toLongLong(&ok);
    return ok ? years : 0;
}

double readYears(const QString& ageText) {
    return ptbr::readNumber(ageText);
}

}  // namespace consultations
