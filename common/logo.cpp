/*
 * Converts the practice's logo between a QImage and its stored bytes. decodeStoredLogo() reads a
 * bitmap only up to its own length field, leaving out the trailer after it. encodeLogo() writes a
 * flattened 24-bit bitmap and appends the trailer taken from db::blankLogo().
 */
#include "common/logo.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QtEndian>

#include "db/blanklogo.h"

namespace {

constexpr int kBitmapSize = 58;       // the blank logo's bitmap; the trailer follows it
constexpr int kDotsPerMetre = 11811;  // 300 dpi

QImage readBitmap(const QByteArray& stored) {
    if (stored.size() < 6) return {};
    // The BMP header's little-endian file-size field sits at byte 2; decoding only that many bytes
    // keeps the trailer away from the decoder.
    const quint32 size = qFromLittleEndian<quint32>(stored.constData() + 2);
    // A size below 26 or beyond the end of the data gives a null image.
    if (size < 26 || size > quint32(stored.size())) return {};
    return QImage::fromData(stored.left(int(size)), "BMP");
}

bool isBlank(const QImage& image) {
    return image.isNull() || (image.width() <= 1 && image.height() <= 1);
}

}  // namespace

QImage decodeStoredLogo(const QByteArray& stored) {
    if (stored.isEmpty() || stored == db::blankLogo()) return {};
    const QImage image = stored.startsWith("BM") ? readBitmap(stored) : QImage::fromData(stored);
    return isBlank(image) ? QImage() : image;
}

QByteArray encodeLogo(const QImage& picture) {
    if (isBlank(picture)) return db::blankLogo();
    QImage source = picture;
    if (qMax(source.width(), source.height()) > kLogoMaxSide)
        source = source.scaled(kLogoMaxSide, kLogoMaxSide, Qt::KeepAspectRatio,
                               Qt::SmoothTransformation);
    QImage flat(source.size(), QImage::Format_RGB888);
    flat.fill(Qt::white);
    {
        QPainter painter(&flat);
        painter.drawImage(0, 0, source);
    }
    flat.setDotsPerMeterX(kDotsPerMetre);
    flat.setDotsPerMeterY(kDotsPerMetre);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    flat.save(&buffer, "BMP");
    // The trailer is every byte of the blank logo after its first kBitmapSize, appended unchanged.
    return bytes + db::blankLogo().mid(kBitmapSize);
}

QImage readPictureFile(const QString& path) {
    QImageReader reader(path);
    // The format comes from the content, and the file's orientation metadata is applied, so the
    // picture reads as it is meant to be seen.
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    return reader.read();
}

QString pictureFileFilter() {
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    return QStringLiteral("Imagens (") + patterns.join(QLatin1Char(' ')) +
           QStringLiteral(");;Todos os arquivos (*)");
}
