/*
 * Tests the patient-profile helpers that need no window or database. checkProfile checks code,
 * name, birth date and colour in that order and returns only the first failure, with its field and
 * message. The code parser, the price formatter and reader, and the mobile formatter are checked
 * row by row through data tables. The separator test pins the exact line count, length and date
 * form. The city and state lists are checked for size, order, contents, and that repeated calls
 * return the same object.
 */
#include <QtTest>

#include "patients/profilelists.h"
#include "patients/profilerules.h"

using namespace patients;

// The profile's rules that need no window and no database.
class TestPatientRules : public QObject {
    Q_OBJECT
private slots:
    void mobileTakesItsFormAsTyped_data();
    void mobileTakesItsFormAsTyped();
    void checksStopAtTheFirstFailure_data();
    void checksStopAtTheFirstFailure();
    void codeIsAWholeNumber_data();
    void codeIsAWholeNumber();
    void separatorIs325HyphensThenTheDate();
    void priceReadsWhatItShows_data();
    void priceReadsWhatItShows();
    void cityListIsTheIbgeListAfterAnEmptyEntry();
};

// The field column holds a ProfileField as an int, and -1 means the profile passes.
// Whitespace-only text counts as blank, so the all-blank row fails on the code first. A partly
// typed date passes; only the fully blank mask fails the birth date.
void TestPatientRules::checksStopAtTheFirstFailure_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("birth");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<int>("field");  // -1: passes
    QTest::newRow("all blank") << "  "
                               << " " << kBlankDate << "" << int(ProfileField::Code);
    QTest::newRow("name blank") << "3"
                                << "  " << kBlankDate << "" << int(ProfileField::Name);
    QTest::newRow("birth blank") << "3"
                                 << "ANA" << kBlankDate << "" << int(ProfileField::BirthDate);
    QTest::newRow("colour empty") << "3"
                                  << "ANA"
                                  << "15/03/2015"
                                  << "" << int(ProfileField::Colour);
    QTest::newRow("partial date passes") << "3"
                                         << "ANA"
                                         << "1 /  /    "
                                         << "BRANCO" << -1;
    QTest::newRow("complete") << "3"
                              << "ANA"
                              << "15/03/2015"
                              << "NEGRO" << -1;
}

// The messages are indexed by the field's integer value, so their order must follow ProfileField.
void TestPatientRules::checksStopAtTheFirstFailure() {
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, birth);
    QFETCH(QString, colour);
    QFETCH(int, field);
    const auto failure = checkProfile(code, name, birth, colour);
    QCOMPARE(failure ? int(failure->field) : -1, field);
    if (!failure) return;
    static const QStringList messages{
        "Código inválido ou não informado.", "Nome inválido ou não informado.",
        "Data de Nascimento inválida ou não informada.", "Cor inválida ou não informada."};
    QCOMPARE(failure->message, messages[field]);
}

// Surrounding spaces are dropped. Anything else that is not a whole number, including the empty
// text, yields no code.
void TestPatientRules::codeIsAWholeNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");  // -1: none
    QTest::newRow("plain") << "42" << 42;
    QTest::newRow("spaces") << " 7 " << 7;
    QTest::newRow("letters") << "7 OR 1=1" << -1;
    QTest::newRow("decimal") << "7,5" << -1;
    QTest::newRow("empty") << "" << -1;
}

void TestPatientRules::codeIsAWholeNumber() {
    QFETCH(QString, text);
    QFETCH(int, code);
    QCOMPARE(codeFromText(text).value_or(-1), code);
}

// Two lines: 325 hyphens, then the given date as dd/MM/yyyy.
void TestPatientRules::separatorIs325HyphensThenTheDate() {
    const QStringList lines = progressSeparator(QDate(2026, 2, 5));
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0], QString(325, '-'));
    QCOMPARE(lines[1], QStringLiteral("05/02/2026"));
}

// Dots group thousands and a comma marks two decimals, so 1234567.891 rounds to 1.234.567,89.
void TestPatientRules::priceReadsWhatItShows_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("zero") << 0.0 << "0,00";
    QTest::newRow("thousands") << 1234.5 << "1.234,50";
    QTest::newRow("millions") << 1234567.891 << "1.234.567,89";
}

// Reading the shown text back and formatting it again must give the same text. An empty text reads
// as 0.
void TestPatientRules::priceReadsWhatItShows() {
    QFETCH(double, value);
    QFETCH(QString, shown);
    QCOMPARE(formatPrice(value), shown);
    QCOMPARE(formatPrice(readPrice(shown)), shown);
    QCOMPARE(readPrice(""), 0.0);
    QCOMPARE(readPrice("150,75"), 150.75);
}

// The list is an empty first entry followed by 9170 upper-case names. The names must be in
// strictly ascending Latin-1 byte order, which also rules out duplicates. Eighty of them contain
// an apostrophe. A second call must return the very same object. The state list has 29 entries,
// with the empty one last.
void TestPatientRules::cityListIsTheIbgeListAfterAnEmptyEntry() {
    const QStringList& cities = cityList();
    QCOMPARE(cities.size(), 9171);
    QCOMPARE(cities.first(), QString());
    QCOMPARE(cities[1], QStringLiteral("ABADIA"));
    QCOMPARE(cities.last(), QStringLiteral("ZORTEA"));
    int apostrophes = 0;
    for (qsizetype i = 1; i < cities.size(); ++i) {
        QVERIFY2(!cities[i].isEmpty() && cities[i] == cities[i].toUpper(), qPrintable(cities[i]));
        if (i > 1) QVERIFY2(cities[i - 1].toLatin1() < cities[i].toLatin1(), qPrintable(cities[i]));
        if (cities[i].contains('\'')) ++apostrophes;
    }
    QCOMPARE(apostrophes, 80);
    QVERIFY(cities.contains("ARRAIAL D'AJUDA"));
    QCOMPARE(&cityList(), &cities);  // read once per run
    QCOMPARE(stateList().size(), 29);
    QCOMPARE(stateList().last(), QString());
}

// Digits are formatted as they are typed. Two digits form the area code, and ten digits split 4-4
// while eleven split 5-4. Digits past the eleventh and any non-digits are dropped, and already
// formatted text is reformatted from its digits.
void TestPatientRules::mobileTakesItsFormAsTyped_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("nothing") << ""
                             << "";
    QTest::newRow("area code begun") << "1"
                                     << "(1";
    QTest::newRow("area code") << "11"
                               << "(11";
    QTest::newRow("first digit") << "119"
                                 << "(11) 9";
    QTest::newRow("four digits") << "119876"
                                 << "(11) 9876";
    QTest::newRow("dash appears") << "1198765"
                                  << "(11) 9876-5";
    QTest::newRow("eight digits") << "1198765432"
                                  << "(11) 9876-5432";
    QTest::newRow("nine digits") << "11987654321"
                                 << "(11) 98765-4321";
    QTest::newRow("no twelfth digit") << "119876543210"
                                      << "(11) 98765-4321";
    QTest::newRow("reformatted") << "(11) 9876-54321"
                                 << "(11) 98765-4321";
    QTest::newRow("letters dropped") << "11a9"
                                     << "(11) 9";
}

void TestPatientRules::mobileTakesItsFormAsTyped() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QCOMPARE(formatMobile(typed), shown);
}

QTEST_APPLESS_MAIN(TestPatientRules)
#include "tst_patientrules.moc"
