// The practice frame read from the configuration row: header, footer and the
// stored logo decoded by its content.
#include <QBuffer>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "common/logo.h"
#include "db/blanklogo.h"
#include "db/connection.h"
#include "db/query.h"
#include "db/transaction.h"
#include "pdftools.h"
#include "report/document.h"
#include "report/practice.h"
#include "testdb.h"

using namespace report;

namespace {

// Returns the image encoded in the given format; the tests store these bytes as the logo or hand
// them to decodeStoredLogo.
QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// 40 by 30 pixels, the size decodesByContent and readsTheConfigurationRow expect back, with (20,
// 15) near its centre used as the sample pixel.
QImage solid(QColor colour) {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// What the image component of the old reports appends after a bitmap.
QByteArray trailer() {
    return db::blankLogo().mid(58);
}

}  // namespace

// Each test gets a new TestDatabase, a connection to it and a transaction on that connection, so
// edits made by one test (storeLogo, the DELETE) are not seen by the next.
class TestReportFrame : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void decodesByContent_data();
    void decodesByContent();
    void readsTheConfigurationRow();
    void missingRowGivesABlankFrame();
    void logoPrintsInItsBox_data();
    void logoPrintsInItsBox();

private:
    // Updates every row of CONFIG_RELATORIOS and requires exactly one row changed, so the test
    // fails if the configuration row is missing or duplicated.
    void storeLogo(const QByteArray& bytes);
    std::unique_ptr<testsupport::TestDatabase> database_;
    std::unique_ptr<db::Connection> connection_;
    std::unique_ptr<db::Transaction> transaction_;
};

void TestReportFrame::init() {
    database_ = std::make_unique<testsupport::TestDatabase>();
    connection_ = database_->connection();
    transaction_ = std::make_unique<db::Transaction>(*connection_);
}

// Reset in the reverse of the order in init, so the transaction goes before its connection and the
// connection before its database.
void TestReportFrame::cleanup() {
    transaction_.reset();
    connection_.reset();
    database_.reset();
}

void TestReportFrame::storeLogo(const QByteArray& bytes) {
    db::Query q(*transaction_);
    q.setSql("UPDATE CONFIG_RELATORIOS SET CRE_LOG__ = :LOGO, CRE_CAB__ = :CAB, CRE_ROD__ = :ROD");
    q.param("LOGO").setBlob(bytes);
    // Header and footer hold accented letters, so a wrong text-blob encoding shows up as a
    // mismatch in readsTheConfigurationRow.
    q.param("CAB").setTextBlob(QStringLiteral("CLÍNICA NUTRIÇÃO"));
    q.param("ROD").setTextBlob(QStringLiteral("Rua Três, 5"));
    QCOMPARE(q.exec(), 1);
}

void TestReportFrame::decodesByContent_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QColor>("colour");  // invalid: a null image
    // A bitmap with extra bytes after it must still decode, so the decoder has to accept data past
    // the end of the picture.
    QTest::newRow("bitmap with trailer")
        << encoded(solid(Qt::red), "BMP") + trailer() << QColor(Qt::red);
    QTest::newRow("png") << encoded(solid(Qt::blue), "PNG") << QColor(Qt::blue);
    QTest::newRow("jpeg") << encoded(solid(Qt::green), "JPG") << QColor(Qt::green);
    QTest::newRow("blank logo") << db::blankLogo() << QColor();
    QTest::newRow("garbage") << QByteArray("no picture at all, only words") << QColor();
    // A bitmap signature whose declared size is larger than the ten bytes actually given must give
    // a null image.
    QTest::newRow("bitmap size beyond the bytes")
        << QByteArray("BM\xff\xff\x00\x00rest", 10) << QColor();
    QTest::newRow("empty") << QByteArray() << QColor();
}

void TestReportFrame::decodesByContent() {
    QFETCH(QByteArray, bytes);
    QFETCH(QColor, colour);
    const QImage image = decodeStoredLogo(bytes);
    // The image must be null exactly when the row expects no colour; only decodable rows go on to
    // the size and pixel checks.
    QCOMPARE(image.isNull(), !colour.isValid());
    if (!colour.isValid()) return;
    QCOMPARE(image.size(), QSize(40, 30));
    const QColor got = image.pixelColor(20, 15);
    // Each channel may differ by less than 8, which leaves room for the lossy JPEG row.
    QVERIFY2(qAbs(got.red() - colour.red()) < 8 && qAbs(got.green() - colour.green()) < 8 &&
                 qAbs(got.blue() - colour.blue()) < 8,
             qPrintable(got.name()));
}

void TestReportFrame::readsTheConfigurationRow() {
    storeLogo(encoded(solid(Qt::red), "BMP") + trailer());
    // Reads through the same transaction, so it sees the row storeLogo has just written.
    const PracticeSettings s = readPracticeSettings(*transaction_);
    QCOMPARE(s.header, QStringLiteral("CLÍNICA NUTRIÇÃO"));
    QCOMPARE(s.footer, QStringLiteral("Rua Três, 5"));
    QCOMPARE(s.logo.size(), QSize(40, 30));
}

void TestReportFrame::missingRowGivesABlankFrame() {
    db::Query q(*transaction_);
    q.setSql("DELETE FROM CONFIG_RELATORIOS");
    // The row count is not checked; all that matters is that the table ends up empty.
    q.exec();
    const PracticeSettings s = readPracticeSettings(*transaction_);
    QVERIFY(s.header.isEmpty());
    QVERIFY(s.footer.isEmpty());
    QVERIFY(s.logo.isNull());
    const Band header = practiceHeader(s, 190);
    // 190 is the content width given to the layout; even with nothing to show, the header band
    // must still have a height.
    QVERIFY(header.height > 0);  // the frame is laid out, only empty
}

void TestReportFrame::logoPrintsInItsBox_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("red");
    QTest::newRow("red bitmap and trailer") << encoded(solid(Qt::red), "BMP") + trailer() << true;
    QTest::newRow("blank") << db::blankLogo() << false;
    QTest::newRow("garbage") << QByteArray(300, '\x5a') << false;
}

void TestReportFrame::logoPrintsInItsBox() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, red);
    REQUIRE_TOOL("pdftoppm");
    storeLogo(bytes);
    const PracticeSettings s = readPracticeSettings(*transaction_);
    Document d;  // 10 mm margins
    HeaderStyle style;
    style.logoSize = QSizeF(30, 20);
    // With 10 mm margins and a 30 by 20 mm logo box, the logo should cover 10 to 40 mm across and
    // 10 to 30 mm down.
    d.setPageHeader(practiceHeader(s, d.contentWidth(), style));
    QTemporaryDir dir;
    QVERIFY(d.writePdf(dir.filePath("logo.pdf")));
    // Page 1 is rasterised at 72 dpi, so one millimetre is 72 / 25.4, about 2.83 pixels.
    const QImage page = testsupport::pdfPageImage(dir.filePath("logo.pdf"), 1, 72);
    QVERIFY(!page.isNull());
    const double px = 72 / 25.4;
    int redPixels = 0, other = 0;
    // The loop scans the logo box shrunk by one pixel on each side to skip edge blending: y runs
    // from 29 to 83 and x from 29 to 111, which is 55 by 83 pixels, or 4565 in all.
    for (int y = int(10 * px) + 1; y < int(30 * px) - 1; ++y)
        for (int x = int(10 * px) + 1; x < int(40 * px) - 1; ++x) {
            const QColor c = page.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
                ++redPixels;
            else if (c != QColor(Qt::white))
                ++other;
        }
    // A readable logo must fill well over 1000 of those pixels with red; with no decodable logo,
    // every pixel in the box must be plain white.
    if (red)
        QVERIFY2(redPixels > 1000, qPrintable(QString::number(redPixels)));
    else
        QCOMPARE(redPixels + other, 0);
}

QTEST_MAIN(TestReportFrame)
#include "tst_reportframe.moc"
