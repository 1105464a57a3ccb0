/*
 * Formats and reads numbers and dates the Brazilian way. formatFloat() splits a format at ';' into
 * positive, negative and zero sections, parseSection() reads each one's digit places, and render()
 * rounds the value and writes '.' between thousands and ',' before decimals. readNumber() reads
 * the same notation back.
 */
#include "ptbr.h"

#include <QRegularExpression>

#include <QLocale>
#include <QStringList>
#include <cmath>

namespace ptbr {
namespace {

// A section's text before and after its run of places, with its counts of padded and optional
// places; empty marks a section with no places, whose whole text is the prefix.
struct Section {
    QString prefix;
    QString suffix;
    int minInteger = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool thousands = false;
    bool empty = true;
};

bool isPlace(QChar c) {
    return c == QLatin1Char('0') || c == QLatin1Char('#');
}

Section parseSection(const QString& s) {
    Section out;
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype i = 0; i < s.size(); ++i) {
        // The run spans from the first to the last '0', '#', ',' or '.'; text outside it is
        // literal prefix or suffix.
        if (isPlace(s[i]) || s[i] == QLatin1Char(',') || s[i] == QLatin1Char('.')) {
            if (first < 0) first = i;
            last = i;
        }
    }
    if (first < 0) {
        out.prefix = s;
        return out;
    }
    out.empty = false;
    out.prefix = s.left(first);
    out.suffix = s.mid(last + 1);
    bool afterPoint = false;
    for (qsizetype i = first; i <= last; ++i) {
        const QChar c = s[i];
        if (c == QLatin1Char('.')) {
            afterPoint = true;
        } else if (c == QLatin1Char(',')) {
            out.thousands = true;
        } else if (!afterPoint) {
            // A '#' before the first '0' adds nothing to the minimum: "#,##0.00" gives minInteger
            // 1, minDecimals 2, maxDecimals 2.
            if (c == QLatin1Char('0'))
                ++out.minInteger;
            else if (out.minInteger > 0)
                ++out.minInteger;  // '#' after a '0' still pads
        } else {
            ++out.maxDecimals;
            // minDecimals is the place of the last '0' after the point, so "0.0#" needs one
            // decimal and allows two.
            if (c == QLatin1Char('0')) out.minDecimals = out.maxDecimals;
        }
    }
    return out;
}

QString groupThousands(const QString& digits) {
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A point goes before each digit that starts a group of three counted from the right:
        // "1234567" becomes "1.234.567".
        if (i > 0 && (n - i) % 3 == 0) out += QLatin1Char('.');
        out += digits[i];
    }
    return out;
}

QString render(const Section& sec, double magnitude) {
    // Round half away from zero at the last decimal place, as the user expects.
    const double factor = std::pow(10.0, sec.maxDecimals);
    const double rounded =
        std::round(magnitude * factor + 1e-9 * std::max(1.0, magnitude * factor)) / factor;
    QString fixed = QString::number(rounded, 'f', sec.maxDecimals);
    QString integer = fixed.section(QLatin1Char('.'), 0, 0);
    QString decimals = sec.maxDecimals > 0 ? fixed.section(QLatin1Char('.'), 1, 1) : QString();
    // Zeros beyond the padded decimals are dropped: 1.5 with "0.##" gives "1.50", which shows as
    // "1,5".
    while (decimals.size() > sec.minDecimals && decimals.endsWith(QLatin1Char('0')))
        decimals.chop(1);
    // A zero integer part disappears when no '0' asks for it, so "#.00" shows 0.5 as ",50".
    if (integer == QLatin1String("0") && sec.minInteger == 0) integer.clear();
    while (integer.size() < sec.minInteger) integer.prepend(QLatin1Char('0'));
    if (sec.thousands) integer = groupThousands(integer);
    QString out = integer;
    if (!decimals.isEmpty()) out += QLatin1Char(',') + decimals;
    return out;
}

}  // namespace

QString formatFloat(const QString& format, double value) {
    const QStringList parts = format.split(QLatin1Char(';'));
    Section positive = parseSection(parts.value(0));
    const bool hasNegative = parts.size() > 1;
    const bool hasZero = parts.size() > 2 && !parts[2].isEmpty();
    const Section zeroSection = hasZero ? parseSection(parts[2]) : positive;

    const double factor = std::pow(10.0, positive.maxDecimals);
    // Zero is judged after rounding to the positive section's decimals, so -0.004 with "0.00"
    // counts as zero and shows "0,00" with no minus sign.
    const bool roundsToZero = std::round(std::fabs(value) * factor) == 0;
    if (roundsToZero && hasZero)
        return zeroSection.prefix + (zeroSection.empty ? QString() : render(zeroSection, 0)) +
               zeroSection.suffix;
    if (value < 0 && !roundsToZero) {
        if (hasNegative) {
            Section negative = parseSection(parts[1]);
            // A negative section with no places replaces the number with its own text.
            if (negative.empty) return negative.prefix;
            return negative.prefix + render(negative, -value) + negative.suffix;
        }
        return QLatin1Char('-') + positive.prefix + render(positive, -value) + positive.suffix;
    }
    return positive.prefix + render(positive, std::fabs(value)) + positive.suffix;
}

double readNumber(const QString& text, bool* ok) {
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        if (ok) *ok = true;
        return 0;
    }
    // A full stop only separates thousands: groups of three digits before the comma.
    static const QRegularExpression thousands(
        QStringLiteral("^[+-]?\\d{1,3}(\\.\\d{3})+(,\\d*)?$"));
    // Text with a full stop is read only in the grouped shape: "1.234,5" reads 1234.5, while
    // "12.34" sets ok to false and returns 0.
    bool valid = !t.contains(QLatin1Char('.')) || thousands.match(t).hasMatch();
    double v = 0;
    if (valid) {
        QString c = t;
        c.remove(QLatin1Char('.'));
        c.replace(QLatin1Char(','), QLatin1Char('.'));
        v = c.toDouble(&valid);
        if (valid && !std::isfinite(v)) valid = false;
    }
    if (ok) *ok = valid;
    return valid ? v : 0;
}

qint64 readWholeNumber(const QString& text) {
    // The fraction is cut toward zero; unreadable text gives 0.
    return static_cast<qint64>(std::trunc(readNumber(text)));
}

bool isNumber(const QString& text) {
    bool ok = false;
    readNumber(text, &ok);
    return ok;
}

QString formatDate(const QDate& date) {
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QDate parseDate(const QString& text) {
    // Text not in the dd/MM/yyyy pattern gives an invalid date.
    return QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

QString longDate(const QDate& date) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(date, QLocale::LongFormat);
}

}  // namespace ptbr
