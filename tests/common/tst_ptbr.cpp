/*
 * Pins down the Brazilian Portuguese number and date helpers. It covers formatFloat with format
 * strings of up to three sections, and readNumber, isNumber and readWholeNumber over the same
 * texts. It also covers day/month/year formatting and parsing and the long written date.
 */
#include <QtTest>

#include "common/ptbr.h"

class TestPtBr : public QObject {
    Q_OBJECT
private slots:
    void formatsNumbers_data();
    void formatsNumbers();
    void readsNumbers_data();
    void readsNumbers();
    void datesAndLongDate();
};

void TestPtBr::formatsNumbers_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("two decimals") << "#,##0.00" << 16.5289 << "16,53";
    QTest::newRow("thousands") << "#,##0.00" << 1234567.891 << "1.234.567,89";
    QTest::newRow("zero") << "#,##0.00" << 0.0 << "0,00";
    QTest::newRow("negative") << "#,##0.00" << -1234.5 << "-1.234,50";
    // 2.675 as a double lies just below the half, so the expected 2,68 shows that rounding works
    // on the decimal value, away from zero.
    QTest::newRow("half rounds away from zero") << "#,##0.00" << 2.675 << "2,68";
    QTest::newRow("whole") << "0" << 949.4 << "949";
    QTest::newRow("whole half up") << "0" << 1233.5 << "1234";
    // Sections split by ; serve positive values first and negative values second, and a leading
    // comma in a section still turns on thousand groups.
    QTest::newRow("sections positive") << ",0.00;-,0.00" << 1225.0 << "1.225,00";
    QTest::newRow("sections negative") << ",0.00;-,0.00" << -3.0 << "-3,00";
    QTest::newRow("percent suffix") << "##0.00 %" << 55.555 << "55,56 %";
    // 0.001 takes the third section, so a value this close to zero counts as zero.
    QTest::newRow("zero section") << "0.00;-0.00;ZERO" << 0.001 << "ZERO";
    QTest::newRow("optional decimals") << "0.##" << 3.5 << "3,5";
}

void TestPtBr::formatsNumbers() {
    QFETCH(QString, format);
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(ptbr::formatFloat(format, value), text);
}

void TestPtBr::readsNumbers_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qint64>("whole");
    QTest::newRow("decimal comma") << "16,53" << 16.53 << true << qint64(16);
    QTest::newRow("integer") << "120" << 120.0 << true << qint64(120);
    // Empty text reads as 0 and counts as a number.
    QTest::newRow("empty") << "" << 0.0 << true << qint64(0);
    QTest::newRow("spaces") << "  7,5 " << 7.5 << true << qint64(7);
    // Failing texts read as 0 with ok set to false, and their whole value is 0 as well.
    QTest::newRow("double comma") << "12,,5" << 0.0 << false << qint64(0);
    // A full stop is valid only as a thousands separator in groups of three before the comma, so
    // 12.5, 1.23,5 and 1,234.5 all fail.
    QTest::newRow("full stop is not a decimal point") << "12.5" << 0.0 << false << qint64(0);
    QTest::newRow("thousands and decimals") << "16.528,93" << 16528.93 << true << qint64(16528);
    QTest::newRow("thousands") << "1.234" << 1234.0 << true << qint64(1234);
    QTest::newRow("millions") << "-1.234.567,5" << -1234567.5 << true << qint64(-1234567);
    QTest::newRow("stops out of place") << "1.2.3,4,5" << 0.0 << false << qint64(0);
    QTest::newRow("group of two") << "1.23,5" << 0.0 << false << qint64(0);
    QTest::newRow("stop after the comma") << "1,234.5" << 0.0 << false << qint64(0);
    QTest::newRow("letters") << "abc" << 0.0 << false << qint64(0);
    QTest::newRow("infinity") << "inf" << 0.0 << false << qint64(0);
}

void TestPtBr::readsNumbers() {
    QFETCH(QString, text);
    QFETCH(double, value);
    QFETCH(bool, ok);
    QFETCH(qint64, whole);
    // Starting the flag at the opposite of the expected value catches a reader that never sets it.
    bool readOk = !ok;
    QCOMPARE(ptbr::readNumber(text, &readOk), value);
    QCOMPARE(readOk, ok);
    QCOMPARE(ptbr::isNumber(text), ok);
    // The whole value drops the fraction toward zero, so 7,5 gives 7 and -1.234.567,5 gives
    // -1234567.
    QCOMPARE(ptbr::readWholeNumber(text), whole);
}

void TestPtBr::datesAndLongDate() {
    QCOMPARE(ptbr::formatDate(QDate(2026, 3, 5)), QStringLiteral("05/03/2026"));
    QCOMPARE(ptbr::formatDate(QDate()), QString());
    QCOMPARE(ptbr::parseDate("29/02/2024"), QDate(2024, 2, 29));
    // 2023 is not a leap year, so 29 February is invalid there while it is valid in 2024.
    QVERIFY(!ptbr::parseDate("29/02/2023").isValid());
    // A blank date mask of spaces and slashes reads as an invalid date.
    QVERIFY(!ptbr::parseDate("  /  /    ").isValid());
    QCOMPARE(ptbr::longDate(QDate(2026, 12, 12)),
             QString::fromUtf8("sábado, 12 de dezembro de 2026"));
    QCOMPARE(ptbr::longDate(QDate(2026, 3, 2)),
             QString::fromUtf8("segunda-feira, 2 de março de 2026"));
}

QTEST_GUILESS_MAIN(TestPtBr)
#include "tst_ptbr.moc"
