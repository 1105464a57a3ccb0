#include "logo.h"

#include <QtEndian>

#include "db/blanklogo.h"

namespace {

constexpr int kBitmapSizeOffset = 2;
constexpr int kBitmapHeaderSize = 14;
constexpr int kBlankBitmapSize = 58;

bool isBlank(const QByteArray& bytes) {
    return bytes.trimmed().isEmpty() || bytes.startsWith(db::blankLogo().left(kBlankBitmapSize));
}

}  // namespace

QImage decodeStoredLogo(const QByteArray& bytes) {
    if (isBlank(bytes)) return {};
    if (bytes.startsWith("BM") && bytes.size() >= kBitmapHeaderSize) {
        const quint32 size = qFromLittleEndian<quint32>(bytes.constData() + kBitmapSizeOffset);
        if (size < kBitmapHeaderSize || size > quint32(bytes.size())) return {};
        return QImage::fromData(bytes.left(int(size)), "BMP");
    }
    return QImage::fromData(bytes);
}
