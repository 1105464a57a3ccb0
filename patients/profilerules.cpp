/*
 * Implements the patient profile rules that need no window. checkProfile tests the mandatory
 * fields, and checkTypedInput tests what the database must be able to take. The other functions
 * convert between control text and stored values: the mobile number, the price, the photo and the
 * notes separator. Each check returns only its first failure, naming the field and carrying the
 * message.
 */
#include "profilerules.h"

#include <QBuffer>

#include "common/ptbr.h"

namespace patients {

std::optional<ProfileFailure> checkProfile(const QString& code, const QString& name,
                                           const QString& birthDate, const QString& colour) {
    // Code and name fail on text that is blank or only spaces. The birth date fails here only on
    // the exact blank mask, so a partly typed date passes and is left for checkTypedInput.
    if (code.trimmed().isEmpty())
        return ProfileFailure{ProfileField::Code,
                              QStringLiteral("Código inválido ou não informado.")};
    if (name.trimmed().isEmpty())
        return ProfileFailure{ProfileField::Name,
                              QStringLiteral("Nome inválido ou não informado.")};
    if (birthDate == kBlankDate)
        return ProfileFailure{ProfileField::BirthDate,
                              QStringLiteral("Data de Nascimento inválida ou não informada.")};
    // The colour is not trimmed, so only an empty pick fails.
    if (colour.isEmpty())
        return ProfileFailure{ProfileField::Colour,
                              QStringLiteral("Cor inválida ou não informada.")};
    return std::nullopt;
}

namespace {

// A limit of 9 digits keeps the value within an int: 999,999,999 is below 2,147,483,647. Signs,
// inner spaces and decimal points fail. Example: "075" passes, while "-5" and "7.5" fail.
bool isWholeNumber(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 9) return false;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

}  // namespace

// Example: "11987654321" keeps 11 digits, so the number part is "987654321" with 9 digits and a
// head of 5, giving "(11) 98765-4321". The input "1198765" leaves "98765", with a head of 4,
// giving "(11) 9876-5".
QString formatMobile(const QString& typed) {
    QString digits;
    for (const QChar c : typed)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9') && digits.size() < 11) digits += c;
    if (digits.isEmpty()) return {};
    QString out = QLatin1Char('(') + digits.left(2);
    // With one or two digits the parenthesis stays open: "1" gives "(1".
    if (digits.size() <= 2) return out;
    out += QStringLiteral(") ");
    const QString number = digits.mid(2);
    // Filled as "9999-9999" until the ninth digit makes it "99999-9999".
    const qsizetype head = number.size() == 9 ? 5 : 4;
    if (number.size() <= head) return out + number;
    return out + number.left(head) + QLatin1Char('-') + number.mid(head);
}

std::optional<QString> checkPlannedWeight(const QString& text) {
    // A blank planned weight is accepted; anything else must be a whole number of up to 9 digits.
    if (text.trimmed().isEmpty() || isWholeNumber(text)) return std::nullopt;
    return QStringLiteral("O Valor Informado é Inválido.");
}

std::optional<ProfileFailure> checkTypedInput(const QString& code, const QString& inclusion,
                                              const QString& birthDate,
                                              const QString& plannedWeight) {
    // "0" passes isWholeNumber but fails the test for a value above zero. A blank code fails
    // isWholeNumber.
    if (!isWholeNumber(code) || code.trimmed().toInt() <= 0)
        return ProfileFailure{ProfileField::Code,
                              QStringLiteral("Código inválido ou não informado.")};
    if (!ptbr::parseDate(inclusion).isValid())
        return ProfileFailure{ProfileField::Inclusion,
                              QStringLiteral("Data de Inclusão inválida ou não informada.")};
    if (!ptbr::parseDate(birthDate).isValid())
        return ProfileFailure{ProfileField::BirthDate,
                              QStringLiteral("Data de Nascimento inválida ou não informada.")};
    if (const std::optional<QString> message = checkPlannedWeight(plannedWeight))
        return ProfileFailure{ProfileField::PlannedWeight, *message};
    return std::nullopt;
}

// Unlike isWholeNumber, this accepts a sign and any length that toInt can hold. Overflow or text
// that is not a number gives nothing.
std::optional<int> codeFromText(const QString& text) {
    bool ok = false;
    const int code = text.trimmed().toInt(&ok, 10);
    if (!ok) return std::nullopt;
    return code;
}

QStringList progressSeparator(const QDate& serverDate) {
    return {QString(325, QLatin1Char('-')), ptbr::formatDate(serverDate)};
}

QString formatPrice(double value) {
    return ptbr::formatFloat(QStringLiteral(",0.00"), value);
}

double readPrice(const QString& text) {
    QString digits = text.trimmed();
    // Thousands separators are removed first, so "1.234,50" becomes "1234,50". The decimal comma
    // is left for readNumber.
    digits.remove(QLatin1Char('.'));
    return ptbr::readNumber(digits);
}

QByteArray encodePhoto(const QImage& image) {
    QImage stored = image;
    // Only images larger than kPhotoSide are scaled: 1600×1200 becomes 800×600, while 640×480 is
    // stored at its own size.
    if (image.width() > kPhotoSide || image.height() > kPhotoSide)
        stored =
            image.scaled(kPhotoSide, kPhotoSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    stored.save(&buffer, "JPEG");
    return bytes;
}

}  // namespace patients
