/*
 * Converts between QString and Windows-1252 bytes. Encoding first composes the text to NFC, but
 * only when it holds a UTF-16 unit at or above U+0300. Each unit is then mapped on its own: below
 * 0x80 and from 0xA0 to 0xFF it passes through, other units are searched for in the high table,
 * and anything else becomes '?'. Decoding is one table lookup per byte. firstUnstorable and
 * unstorableRefusal use the same per-unit encoder to find what would turn into '?'.
 */
#include "win1252.h"

#include <array>

namespace db {
namespace {

// Code points of bytes 0x80..0x9F; 0 marks the five bytes Windows-1252 leaves undefined,
// which map to the C1 control of the same value.
constexpr std::array<char16_t, 32> kHighTable = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The search compares c with each table entry, or with 0x80+i where the entry is 0, so a C1
// control on an undefined byte encodes back to that same byte; a result of '?' tells callers the
// unit cannot be stored.
char encodeChar(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (std::size_t i = 0; i < kHighTable.size(); ++i) {
        const char16_t mapped = kHighTable[i] ? kHighTable[i] : char16_t(0x80 + i);
        if (mapped == c) return static_cast<char>(0x80 + i);
    }
    return '?';
}

// Text with no unit from U+0300 up is returned unchanged, without normalising.
bool needsComposing(const QString& text) {
    for (const QChar ch : text)
        if (ch.unicode() >= 0x0300) return true;
    return false;
}

}  // namespace

QString composed(const QString& text) {
    return needsComposing(text) ? text.normalized(QString::NormalizationForm_C) : text;
}

QString firstUnstorable(const QString& text) {
    const QString form = composed(text);
    for (qsizetype i = 0; i < form.size(); ++i) {
        const char16_t c = form.at(i).unicode();
        // A literal '?' is storable; the first other unit that encodes to '?' is the one reported.
        if (c == u'?' || encodeChar(c) != '?') continue;
        // A combining mark is shown on the letter it belongs to; a surrogate pair is
        // one character.
        qsizetype start = i;
        while (start > 0 && form.at(start).isMark()) --start;
        qsizetype end = i + 1;
        // A high surrogate takes its low half too, so a character above U+FFFF is reported whole,
        // as two units.
        if (form.at(i).isHighSurrogate() && end < form.size()) ++end;
        while (end < form.size() && form.at(end).isMark()) ++end;
        return form.mid(start, end - start);
    }
    return {};
}

QString unstorableRefusal(const QString& label, const QString& text) {
    const QString c = firstUnstorable(text);
    if (c.isEmpty()) return {};
    return QStringLiteral("O campo %1 contém o caractere %2, que não pode ser gravado.")
        .arg(label, c);
}

QByteArray toWin1252(const QString& input) {
    const QString text = composed(input);
    QByteArray out;
    // One byte per UTF-16 unit makes this reserve exact; a surrogate pair becomes two '?' bytes.
    out.reserve(text.size());
    for (const QChar ch : text) out.append(encodeChar(ch.unicode()));
    return out;
}

QString fromWin1252(const char* data, qsizetype size) {
    // The output has one character per byte, and the loop writes every slot, so the uninitialized
    // buffer ends up fully set.
    QString out(size, Qt::Uninitialized);
    QChar* dst = out.data();
    for (qsizetype i = 0; i < size; ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
        char16_t c = b;
        // A byte from 0x80 to 0x9F with a 0 entry, and any byte outside that range, becomes the
        // code point of the same value.
        if (b >= 0x80 && b < 0xA0 && kHighTable[b - 0x80]) c = kHighTable[b - 0x80];
        dst[i] = QChar(c);
    }
    return out;
}

}  // namespace db
