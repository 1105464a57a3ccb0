/*
 * Runs evaluateRow over tables of a row kind, a sex, an age text, a value text, the expected
 * normal-value text and whether the lamp is lit. addColumns declares the six shared columns, and
 * addCase fills them in the same order. checkRow then fetches them for the anthropometric, exam
 * and reading tests and requires a result every time. Two further tests cover cases the shared
 * columns cannot express: age one for every exam, and a blank sex, where some rows give no result
 * at all.
 */
#include <QTest>

#include "consultations/evaluation.h"

using namespace consultations;
using Row = EvaluatedRow;

// Registering EvaluatedRow as a metatype is what lets QTest::addColumn<Row> and QFETCH(Row, …)
// carry the enum inside data rows.
Q_DECLARE_METATYPE(consultations::EvaluatedRow)

// The normal-value text and the lamp of each evaluated row of the current
// consultation, from the texts of its value field, the age field and the sex.
class TstEvaluation : public QObject {
    Q_OBJECT

private slots:
    void anthropometricRows_data();
    void anthropometricRows();
    void examRows_data();
    void examRows();
    void childOfOneHasNoReferenceForAnyExam();
    void readings_data();
    void readings();
    void blankSexLeavesSexSplitRowsAsTheyAre_data();
    void blankSexLeavesSexSplitRowsAsTheyAre();

private:
    static void addColumns();
    static void checkRow();
};

namespace {

// The arguments must follow the column order set by addColumns. Streaming a value into a column of
// another type would fail the data row, so each text is turned into a QString here.
QTestData& addCase(const char* name, Row row, const char* sex, const char* age, const char* value,
                   const char* normal, bool lit) {
    return QTest::newRow(name) << row << QString::fromUtf8(sex) << QString::fromUtf8(age)
                               << QString::fromUtf8(value) << QString::fromUtf8(normal) << lit;
}

}  // namespace

// Every _data function that feeds checkRow must call this first. The column names must match the
// QFETCH names in checkRow exactly.
void TstEvaluation::addColumns() {
    QTest::addColumn<Row>("row");
    QTest::addColumn<QString>("sex");
    QTest::addColumn<QString>("age");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("normal");
    QTest::addColumn<bool>("lit");
}

// It is called from inside a test slot, so QFETCH reads that slot's current data row. The tables
// behind it hold only cases where evaluateRow returns a value.
void TstEvaluation::checkRow() {
    QFETCH(Row, row);
    QFETCH(QString, sex);
    QFETCH(QString, age);
    QFETCH(QString, value);
    QFETCH(QString, normal);
    QFETCH(bool, lit);
    // evaluateRow takes the value before the age and the sex, which is not the order of the table
    // columns.
    const EvaluationResult result = evaluateRow(row, value, age, sex);
    QVERIFY(result.has_value());
    QCOMPARE(result->normalValue, normal);
    QCOMPARE(result->lampLit, lit);
}

void TstEvaluation::anthropometricRows_data() {
    addColumns();
    // The "a" range counts both ends as normal: 24,5 is above 24 and 18 is below 18,1, so both
    // light, while 19,1 for the man of 19 stays unlit.
    addCase("IMC woman of 30, 23,5", Row::IMC, "F", "30", "23,5", "18,1 a 24", false);
    addCase("IMC woman of 30, 24,5", Row::IMC, "F", "30", "24,5", "18,1 a 24", true);
    addCase("IMC woman of 30, 18", Row::IMC, "F", "30", "18", "18,1 a 24", true);
    // At 18 IMC gives an empty reference, and even a value of 35 leaves the lamp off.
    addCase("IMC girl of 18", Row::IMC, "F", "18", "35", "", false);
    addCase("IMC man of 19, 25,1", Row::IMC, "M", "19", "25,1", "19,1 a 25", true);
    addCase("IMC man of 19, 19,1", Row::IMC, "M", "19", "19,1", "19,1 a 25", false);
    addCase("IMC man of 19, 19", Row::IMC, "M", "19", "19", "19,1 a 25", true);
    // An empty value leaves the lamp off, even though 0 would be below the range.
    addCase("IMC man of 19, empty", Row::IMC, "M", "19", "", "19,1 a 25", false);

    // For PT a fraction does not push the value over the limit: 18 and 18,5 stay unlit against "<
    // 18", while 19 and 19,5 light.
    addCase("PT boy of 10, 18", Row::PT, "M", "10", "18", "< 18", false);
    addCase("PT boy of 10, 19", Row::PT, "M", "10", "19", "< 18", true);
    addCase("PT boy of 10, 18,5", Row::PT, "M", "10", "18,5", "< 18", false);
    addCase("PT boy of 10, 19,5", Row::PT, "M", "10", "19,5", "< 18", true);
    addCase("PT girl of 10, 24", Row::PT, "F", "10", "24", "< 23", true);
    addCase("PT man of 45", Row::PT, "M", "45", "20", "< 20", false);
    addCase("PT child under 1", Row::PT, "M", "0", "99", "", false);

    addCase("CMB boy of 10, 222", Row::CMB, "M", "10", "222", "< 221", true);
    addCase("CMB boy of 10, 221", Row::CMB, "M", "10", "221", "< 221", false);
    // The dot-written "0.00" still shows the girl's limit of 197 but never lights the lamp.
    addCase("CMB girl of 10, not computed", Row::CMB, "F", "10", "0.00", "< 197", false);
    addCase("CMB woman of 74", Row::CMB, "F", "74", "280", "< 279", true);
    addCase("CMB child under 1", Row::CMB, "F", "0", "999", "", false);

    // The lamp lights only when the value is strictly above the limit: 3093 equals the limit and
    // stays unlit, while 3094 lights.
    addCase("AMB girl of 10, 3093", Row::AMB, "F", "10", "3093", "< 3093", false);
    addCase("AMB girl of 10, 3094", Row::AMB, "F", "10", "3094", "< 3093", true);
    addCase("AMB man of 30", Row::AMB, "M", "30", "8437", "< 8436", true);
    // An age past the last arm band reuses the 65 to 74 band, so 80 gives "< 7453".
    addCase("AMB man of 80, band from 65", Row::AMB, "M", "80", "7454", "< 7453", true);
    addCase("AMB child under 1", Row::AMB, "M", "0", "9999", "", false);

    // Waist has no reference below 5.
    addCase("CA boy of 4", Row::CA, "M", "4", "70", "", false);
    addCase("CA boy of 5, 60", Row::CA, "M", "5", "60", "< 59", true);
    addCase("CA girl of 17, 86", Row::CA, "F", "17", "86", "< 86", false);
    // The expected text for adult women ends in a space, and QCOMPARE matches it exactly. Unlike
    // PT, a fraction counts here: 80,5 lights against 80.
    addCase("CA woman of 25, 80", Row::CA, "F", "25", "80", "< 80 ", false);
    addCase("CA woman of 25, 80,5", Row::CA, "F", "25", "80,5", "< 80 ", true);
    addCase("CA man of 18, 94", Row::CA, "M", "18", "94", "< 94", false);
    addCase("CA man of 18, 95", Row::CA, "M", "18", "95", "< 94", true);
}

void TstEvaluation::anthropometricRows() {
    checkRow();
}

void TstEvaluation::examRows_data() {
    addColumns();
    // Decimal ages are read for the exams, so 1,9 falls before the band that starts at 2.
    addCase("glycaemia 1,9 years", Row::Glicemia, "M", "1,9", "150", "INDEF.", false);
    addCase("glycaemia 2 years, 100", Row::Glicemia, "M", "2", "100", "< 100", false);
    addCase("glycaemia 2 years, 101", Row::Glicemia, "M", "2", "101", "< 100", true);

    // The band changes after 20: a decimal age of 20,5 already takes "< 200".
    addCase("glycaemia 120 at 20", Row::Glicemia120, "F", "20", "150", "< 120", true);
    addCase("glycaemia 120 at 20,5", Row::Glicemia120, "F", "20,5", "150", "< 200", false);
    addCase("glycaemia 120 at 40, 201", Row::Glicemia120, "M", "40", "201", "< 200", true);

    // Insulin splits by sex and starts at 7. At 19, past the end of the insulin table checked in
    // tst_limits, the text is still "< 12".
    addCase("insulin girl of 7, 4,2", Row::Insulina, "F", "7", "4,2", "< 4,1", true);
    addCase("insulin boy of 7, 7,5", Row::Insulina, "M", "7", "7,5", "< 7,5", false);
    addCase("insulin boy of 13", Row::Insulina, "M", "13", "12", "< 13", false);
    addCase("insulin girl of 18", Row::Insulina, "F", "18", "12,1", "< 12", true);
    addCase("insulin boy of 6", Row::Insulina, "M", "6", "50", "INDEF.", false);
    addCase("insulin man of 19", Row::Insulina, "M", "19", "12,5", "< 12", true);

    addCase("cholesterol at 20", Row::Colesterol, "M", "20", "180", "< 170", true);
    addCase("cholesterol at 21", Row::Colesterol, "M", "21", "180", "< 200", false);

    // HDL is a lower bound: 38 is under "> 40" and lights. The band changes between 10 and 10,5,
    // and again between 20 and 21.
    addCase("HDL at 10, 38", Row::HDL, "F", "10", "38", "> 40", true);
    addCase("HDL at 10,5, 36", Row::HDL, "F", "10,5", "36", "> 35", false);
    addCase("HDL teenager of 15, 36", Row::HDL, "M", "15", "36", "> 35", false);
    addCase("HDL teenager of 15, empty", Row::HDL, "M", "15", "", "> 35", false);
    addCase("HDL at 20, 34", Row::HDL, "M", "20", "34", "> 35", true);
    addCase("HDL at 21, 39", Row::HDL, "M", "21", "39", "> 40", true);

    // Two decimal places are read, and a negative value under an upper limit stays unlit.
    addCase("LDL at 2, 110", Row::LDL, "F", "2", "110,00", "< 100", true);
    addCase("LDL at 30, negative", Row::LDL, "F", "30", "-30,00", "< 100", false);

    addCase("triglycerides at 10", Row::Trigli, "M", "10", "110", "< 100", true);
    addCase("triglycerides at 11", Row::Trigli, "M", "11", "110", "< 130", false);
    addCase("triglycerides at 20", Row::Trigli, "M", "20", "135", "< 130", true);
    addCase("triglycerides at 21", Row::Trigli, "M", "21", "135", "< 150", false);

    // Both ends of the TSH range are normal: 6,5 equals the top of 6,50 and stays unlit, while 0,2
    // is under 0,25 and lights.
    addCase("TSH at 20, 6,5", Row::TSH, "F", "20", "6,5", "0,25 a 6,50", false);
    addCase("TSH at 20, 0,2", Row::TSH, "F", "20", "0,2", "0,25 a 6,50", true);
    addCase("TSH at 21, 6", Row::TSH, "F", "21", "6", "0,40 a 5,00", true);
    addCase("TSH at 21, empty", Row::TSH, "F", "21", "", "0,40 a 5,00", false);

    addCase("free T4 at 2, 4", Row::T4L, "M", "2", "4", "1,40 a 3,80", true);
    addCase("free T4 at 2, 1,4", Row::T4L, "M", "2", "1,4", "1,40 a 3,80", false);

    // Uric acid has no reference before 20, then splits by sex.
    addCase("uric acid at 19", Row::Acido, "M", "19", "8", "INDEF.", false);
    addCase("uric acid man of 20", Row::Acido, "M", "20", "8", "3,40 a 7,20", true);
    addCase("uric acid woman of 20, 6", Row::Acido, "F", "20", "6", "2,40 a 6,00", false);
    addCase("uric acid woman of 20, 2", Row::Acido, "F", "20", "2", "2,40 a 6,00", true);

    addCase("Castelli 1 at 19", Row::Casteli1, "M", "19", "9", "INDEF.", false);
    // 5,00 is above 4,9 and lights, while 4,30 equals 4,3 and stays unlit.
    addCase("Castelli 1 man of 20", Row::Casteli1, "M", "20", "5,00", "< 4,9", true);
    addCase("Castelli 1 woman of 20", Row::Casteli1, "F", "20", "4,30", "< 4,3", false);
    addCase("Castelli 2 man of 20", Row::Casteli2, "M", "20", "3,30", "< 3,3", false);
    addCase("Castelli 2 woman of 20", Row::Casteli2, "F", "20", "3,00", "< 2,9", true);

    addCase("ferritin at 2, 11", Row::Ferritina, "F", "2", "11", "> 12", true);
    // An empty value does not light a lower-bound row, even though 0 is under 12.
    addCase("ferritin at 2, empty", Row::Ferritina, "F", "2", "", "> 12", false);

    // Up to 10 haemoglobin has one lower bound for both sexes. Past 10 it splits by sex, so a boy
    // of 10,5 already takes the adult male range.
    addCase("haemoglobin at 10, 11", Row::Hemoglobina, "M", "10", "11", "> 11,5", true);
    addCase("haemoglobin girl of 12", Row::Hemoglobina, "F", "12", "16", "11,50 a 15,40", true);
    addCase("haemoglobin boy of 12", Row::Hemoglobina, "M", "12", "16", "13,50 a 18,00", false);
    addCase("haemoglobin boy of 10,5", Row::Hemoglobina, "M", "10,5", "13", "13,50 a 18,00", true);

    // The homocysteine reference starts after 20, so 20,5 gets "< 31".
    addCase("homocysteine at 20", Row::Homocisteina, "M", "20", "40", "INDEF.", false);
    addCase("homocysteine at 20,5", Row::Homocisteina, "M", "20,5", "40", "< 31", true);

    addCase("PCR at 20", Row::PCR, "F", "20", "9", "INDEF.", false);
    addCase("PCR at 21, 3", Row::PCR, "F", "21", "3", "< 3", false);
    addCase("PCR at 21, 3,5", Row::PCR, "F", "21", "3,5", "< 3", true);
}

void TstEvaluation::examRows() {
    checkRow();
}

// A value of 500 is above every listed limit, so an unlit lamp shows that nothing was evaluated.
// HDL is checked on its own because its text is "INDEF", without the final dot.
void TstEvaluation::childOfOneHasNoReferenceForAnyExam() {
    const Row exams[] = {Row::Glicemia,    Row::Glicemia120,  Row::Insulina, Row::Colesterol,
                         Row::LDL,         Row::Trigli,       Row::TSH,      Row::T4L,
                         Row::Acido,       Row::Casteli1,     Row::Casteli2, Row::Ferritina,
                         Row::Hemoglobina, Row::Homocisteina, Row::PCR};
    for (const QString& sex : {QStringLiteral("M"), QStringLiteral("F")}) {
        for (Row exam : exams) {
            const EvaluationResult result =
                evaluateRow(exam, QStringLiteral("500"), QStringLiteral("1"), sex);
            QVERIFY(result.has_value());
            QCOMPARE(result->normalValue, QStringLiteral("INDEF."));
            QVERIFY(!result->lampLit);
        }
        const EvaluationResult hdl =
            evaluateRow(Row::HDL, QStringLiteral("10"), QStringLiteral("1"), sex);
        QVERIFY(hdl.has_value());
        QCOMPARE(hdl->normalValue, QStringLiteral("INDEF"));
        QVERIFY(!hdl->lampLit);
    }
}

// How the texts are read: whole years for IMC, PT, CMB, AMB, CA and insulin (a text
// that is not a whole number reads as 0), decimal years for the other exams, and
// unreadable values as 0.
void TstEvaluation::readings_data() {
    addColumns();
    // For whole-year rows "10,5" reads as 0. CA then has no reference, as below 5, and insulin
    // shows "INDEF.", as below 7.
    addCase("CA, age 10,5 reads as 0", Row::CA, "M", "10,5", "99", "", false);
    addCase("insulin, age 10,5 reads as 0", Row::Insulina, "M", "10,5", "50", "INDEF.", false);
    addCase("PT, age 10,5 reads as 0", Row::PT, "M", "10,5", "99", "", false);
    addCase("CMB, empty age", Row::CMB, "M", "", "999", "", false);
    addCase("IMC, age 30,5 reads as 0", Row::IMC, "F", "30,5", "40", "", false);
    // Here the age is read as 2,5, which lies in the band that starts at 2, so 101 lights.
    addCase("glycaemia, decimal age 2,5", Row::Glicemia, "M", "2,5", "101", "< 100", true);
    // An unreadable age counts as 0, which comes before any glycaemia band.
    addCase("glycaemia, unreadable age", Row::Glicemia, "M", "abc", "101", "INDEF.", false);
    addCase("glycaemia, unreadable value", Row::Glicemia, "M", "30", "12,,5", "< 100", false);
    // A dot-written value is unreadable here. The lamp stays off although 0 is under the "> 12"
    // bound, as with an empty ferritin value.
    addCase("ferritin, unreadable value", Row::Ferritina, "M", "30", "1.5", "> 12", false);
    addCase("CMB, not-computed marker", Row::CMB, "M", "10", "0.00", "< 221", false);
}

void TstEvaluation::readings() {
    checkRow();
}

// This test uses its own four columns instead of addColumns. leftAsIs true means evaluateRow
// returns no value for that row when the sex is blank.
void TstEvaluation::blankSexLeavesSexSplitRowsAsTheyAre_data() {
    QTest::addColumn<Row>("row");
    QTest::addColumn<QString>("age");
    QTest::addColumn<bool>("leftAsIs");
    QTest::addColumn<QString>("normal");

    QTest::newRow("IMC adult") << Row::IMC << "19" << true << "";
    QTest::newRow("CA adult") << Row::CA << "18" << true << "";
    QTest::newRow("uric acid adult") << Row::Acido << "20" << true << "";
    QTest::newRow("Castelli 1 adult") << Row::Casteli1 << "20" << true << "";
    QTest::newRow("Castelli 2 adult") << Row::Casteli2 << "20" << true << "";
    QTest::newRow("haemoglobin over 10") << Row::Hemoglobina << "11" << true << "";
    // Rows that read "M" or any other sex take the female reference.
    QTest::newRow("PT") << Row::PT << "10" << false << "< 23";
    QTest::newRow("CMB") << Row::CMB << "10" << false << "< 197";
    QTest::newRow("AMB") << Row::AMB << "10" << false << "< 3093";
    QTest::newRow("CA child") << Row::CA << "10" << false << "< 75";
    QTest::newRow("insulin") << Row::Insulina << "7" << false << "< 4,1";
    // Bands that do not split by sex.
    QTest::newRow("IMC up to 18") << Row::IMC << "18" << false << "";
    QTest::newRow("haemoglobin up to 10") << Row::Hemoglobina << "10" << false << "> 11,5";
    QTest::newRow("uric acid under 20") << Row::Acido << "19" << false << "INDEF.";
}

void TstEvaluation::blankSexLeavesSexSplitRowsAsTheyAre() {
    QFETCH(Row, row);
    QFETCH(QString, age);
    QFETCH(bool, leftAsIs);
    QFETCH(QString, normal);
    // Every row is evaluated with the value "10" and an empty QString as the sex.
    const EvaluationResult result = evaluateRow(row, QStringLiteral("10"), age, QString());
    QCOMPARE(result.has_value(), !leftAsIs);
    // The normal text is compared only when a result exists, because rows that are left as they
    // are have none.
    if (result) QCOMPARE(result->normalValue, normal);
}

// No widget is built, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TstEvaluation)
#include "tst_evaluation.moc"
