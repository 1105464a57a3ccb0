/*
 * Checks the stored-logo format: a 24-bit bitmap followed by the 36-byte trailer taken from the
 * blank logo, where the bitmap's size field covers only the bitmap. decodeStoredLogo must read
 * that form as well as plain JPEG or PNG, and give a null image for anything broken. encodeLogo
 * must lay transparency over white and shrink large pictures. readPictureFile must judge a file by
 * its bytes, not its name.
 */
#include <QBuffer>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include "common/logo.h"
#include "db/blanklogo.h"

namespace {

// Encodes the image in the given format into memory, feeding both the test rows and the pictures
// re-read from bytes.
QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The left half is transparent and the right half red, and for odd widths the red half takes the
// extra column.
QImage redWithTransparentLeftHalf(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.fillRect(width / 2, 0, width - width / 2, height, Qt::red);
    return image;
}

// Reads the little-endian fields of a bitmap header at a byte offset.
quint32 le32(const QByteArray& bytes, int at) {
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}
quint16 le16(const QByteArray& bytes, int at) {
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

}  // namespace

class TestLogo : public QObject {
    Q_OBJECT
private slots:
    void blankLogoIsTheBitmapAndTrailer();
    void decodes_data();
    void decodes();
    void encodesOnWhiteAsBitmapWithTrailer_data();
    void encodesOnWhiteAsBitmapWithTrailer();
    void nullPictureEncodesAsBlank();
    void readsFilesByContent();
};

void TestLogo::blankLogoIsTheBitmapAndTrailer() {
    const QByteArray blank = db::blankLogo();
    // The blank logo has 94 bytes in all. It is a one-pixel bitmap whose size field at offset 2
    // says 58, followed by a 36-byte trailer that starts with the four checked bytes.
    QCOMPARE(blank.size(), 94);
    QCOMPARE(le32(blank, 2), 58u);
    QCOMPARE(le32(blank, 38), 11811u);
    QCOMPARE(blank.mid(58, 4), QByteArray("IEVA"));
    // The first 58 bytes alone must decode as a single white pixel.
    const QImage pixel = QImage::fromData(blank.left(58), "BMP");
    QCOMPARE(pixel.size(), QSize(1, 1));
    QCOMPARE(pixel.pixelColor(0, 0), QColor(Qt::white));
}

void TestLogo::decodes_data() {
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QColor>("corner");

    QImage green(40, 30, QImage::Format_RGB32);
    green.fill(Qt::green);
    QImage blue(16, 8, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    // A real bitmap with the trailer, whose size field is then set 100 bytes past the data's true
    // length, and it must decode to a null image.
    QByteArray brokenSize = encoded(green, "BMP") + db::blankLogo().mid(58);
    qToLittleEndian<quint32>(quint32(brokenSize.size() + 100), brokenSize.data() + 2);

    // The blank logo decodes to a null image, the same as no data at all.
    QTest::newRow("blank") << db::blankLogo() << QSize() << QColor();
    QTest::newRow("empty") << QByteArray() << QSize() << QColor();
    QTest::newRow("garbage") << QByteArray("not a picture at all, just text") << QSize()
                             << QColor();
    QTest::newRow("bitmap + trailer")
        << encoded(green, "BMP") + db::blankLogo().mid(58) << QSize(40, 30) << QColor(Qt::green);
    QTest::newRow("bitmap, size beyond the bytes") << brokenSize << QSize() << QColor();
    // Keeps only the first 70 bytes of the bitmap, well short of its pixel data.
    QTest::newRow("bitmap cut short") << encoded(green, "BMP").left(70) << QSize() << QColor();
    QTest::newRow("jpeg") << encoded(blue, "JPG") << QSize(16, 8) << QColor(Qt::blue);
    QTest::newRow("png") << encoded(green, "PNG") << QSize(40, 30) << QColor(Qt::green);
}

void TestLogo::decodes() {
    QFETCH(QByteArray, stored);
    QFETCH(QSize, size);
    QFETCH(QColor, corner);
    const QImage image = decodeStoredLogo(stored);
    // A null image is expected exactly where the row's size is invalid, and the other rows go on
    // to check the size and the top-left colour.
    QCOMPARE(image.isNull(), !size.isValid());
    if (image.isNull()) return;
    QCOMPARE(image.size(), size);
    const QColor seen = image.pixelColor(0, 0);
    // Each channel may differ by up to 7, because JPEG is lossy and a pure colour does not come
    // back exact.
    QVERIFY2(qAbs(seen.red() - corner.red()) < 8 && qAbs(seen.green() - corner.green()) < 8 &&
                 qAbs(seen.blue() - corner.blue()) < 8,
             qPrintable(seen.name()));
}

void TestLogo::encodesOnWhiteAsBitmapWithTrailer_data() {
    QTest::addColumn<QSize>("chosen");
    QTest::addColumn<QSize>("stored");
    // The stored sizes cap the longest side at 1000 and keep the ratio. 4000 by 3000 scales by
    // 1000/4000 to 1000 by 750, 600 by 2400 scales by 1000/2400 to 250 by 1000, and 300 by 200
    // stays as it is.
    QTest::newRow("small stays") << QSize(300, 200) << QSize(300, 200);
    QTest::newRow("camera photo") << QSize(4000, 3000) << QSize(1000, 750);
    QTest::newRow("portrait") << QSize(600, 2400) << QSize(250, 1000);
}

void TestLogo::encodesOnWhiteAsBitmapWithTrailer() {
    QFETCH(QSize, chosen);
    QFETCH(QSize, stored);
    // Making a round trip through PNG hands encodeLogo a picture decoded from bytes, with an alpha
    // channel.
    const QImage picture = QImage::fromData(
        encoded(redWithTransparentLeftHalf(chosen.width(), chosen.height()), "PNG"));
    QVERIFY(picture.hasAlphaChannel());
    const QByteArray bytes = encodeLogo(picture);
    QVERIFY(bytes.startsWith("BM"));
    // The size field at offset 2 counts the bitmap only, leaving out the 36 trailer bytes, and
    // offset 28 holds the bits per pixel.
    QCOMPARE(qint64(le32(bytes, 2)), qint64(bytes.size() - 36));
    QCOMPARE(le16(bytes, 28), quint16(24));
    QCOMPARE(bytes.right(36), db::blankLogo().mid(58));

    const QImage back = decodeStoredLogo(bytes);
    QCOMPARE(back.size(), stored);
    // Near the left edge the transparent half has become white, and near the right edge the red
    // stays red.
    QCOMPARE(back.pixelColor(2, stored.height() / 2), QColor(Qt::white));
    QCOMPARE(back.pixelColor(stored.width() - 3, stored.height() / 2), QColor(Qt::red));
}

void TestLogo::nullPictureEncodesAsBlank() {
    // No picture at all stores the blank logo byte for byte.
    QCOMPARE(encodeLogo(QImage()), db::blankLogo());
}

void TestLogo::readsFilesByContent() {
    QTemporaryDir dir;
    QImage green(20, 10, QImage::Format_RGB32);
    green.fill(Qt::green);
    const QString misnamed = dir.filePath("logo.bmp");
    {
        QFile file(misnamed);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(encoded(green, "PNG"));
    }
    const QString garbage = dir.filePath("logo.png");
    {
        QFile file(garbage);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("plain text, no picture");
    }
    // A PNG saved as logo.bmp still reads at its true size. Text named logo.png and a file that
    // does not exist both give a null image.
    QCOMPARE(readPictureFile(misnamed).size(), QSize(20, 10));
    QVERIFY(readPictureFile(garbage).isNull());
    QVERIFY(readPictureFile(dir.filePath("missing.png")).isNull());
    QVERIFY(pictureFileFilter().contains("*.png"));
}

QTEST_MAIN(TestLogo)
#include "tst_logo.moc"
