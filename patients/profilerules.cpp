#include "profilerules.h"

#include <QBuffer>

#include "common/ptbr.h"

namespace patients {

std::optional<ProfileFailure> checkProfile(const QString& code, const QString& name,
                                           const QString& birthDate, const QString& colour) {
    if (code.trimmed().isEmpty())
        return ProfileFailure{ProfileField::Code,
                              QStringLiteral("Código inválido ou não informado.")};
    if (name.trimmed().isEmpty())
        return ProfileFailure{ProfileField::Name,
                              QStringLiteral("Nome inválido ou não informado.")};
    if (birthDate == kBlankDate)
        return ProfileFailure{ProfileField::BirthDate,
                              QStringLiteral("Data de Nascimento inválida ou não informada.")};
    if (colour.isEmpty())
        return ProfileFailure{ProfileField::Colour,
                              QStringLiteral("Cor inválida ou não informada.")};
    return std::nullopt;
}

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
    digits.remove(QLatin1Char('.'));
    return ptbr::readNumber(digits);
}

QByteArray encodePhoto(const QImage& image) {
    QImage stored = image;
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
