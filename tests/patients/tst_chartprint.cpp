// The printed chart: the large chart shown, through the report service, as a PDF.
#include <QRegularExpression>

#include "modalscript.h"
#include "patientfixture.h"
#include "pdfreports.h"
#include "pdftools.h"

using patienttest::Fixture;

namespace {

// pdftotext writes runs of blanks as one.
QString collapsed(QString text) {
    return text.replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
}

}  // namespace

class TestChartPrint : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void bmiChartWithItsTable();
    void weightChart();

private:
    void addPatient(const QString& sex, const QDate& birth, int programmed);
    void addVisit(int code, const QDate& date, double weight, double height, double bmi);
    QString printed();
    std::unique_ptr<Fixture> f_;
};

void TestChartPrint::init() {
    f_ = std::make_unique<Fixture>();
}

void TestChartPrint::cleanup() {
    const QStringList boxes = f_->boxes.take();
    f_.reset();
    QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join('|')));
}

// Inserts patient 1 with the given sex, birth date and planned weight (PAC_PES_P). The birth date
// goes in as month/day/year, like the other date literals in these inserts.
void TestChartPrint::addPatient(const QString& sex, const QDate& birth, int programmed) {
    f_->exec(QStringLiteral("INSERT INTO PACIENTES (PAC_COD__, PAC_INC__, PAC_NOM__, PAC_SEX__, "
                            "PAC_COR__, PAC_NAS__, PAC_PES_P) VALUES (1, '01/10/2020', 'JOAO', "
                            "'%1', 'BRANCO', '%2', %3)")
                 .arg(sex, birth.toString("MM/dd/yyyy"))
                 .arg(programmed));
}

void TestChartPrint::addVisit(int code, const QDate& date, double weight, double height,
                              double bmi) {
    // Every visit belongs to patient 1 with age 1 in CON_IDA__. QString::arg formats the numbers
    // with a decimal point, as the SQL needs.
    f_->exec(QStringLiteral("INSERT INTO CONSULTAS (CON_COD__, CON_PAC__, CON_DAT__, CON_IDA__, "
                            "CON_PES__, CON_EST__, CON_IMC__) VALUES (%1, 1, '%2', 1, %3, %4, %5)")
                 .arg(code)
                 .arg(date.toString("MM/dd/yyyy"))
                 .arg(weight)
                 .arg(height)
                 .arg(bmi));
}

// Prints with the chart page never shown, and returns the PDF's text.
QString TestChartPrint::printed() {
    // PdfReports collects the files the report service writes while it exists. Unless exactly one
    // file comes out, the result is empty text, which the first QVERIFY2 of each test then shows.
    testsupport::PdfReports reports;
    f_->window->btnImprimir()->click();
    if (reports.files.size() != 1) return QString();
    return testsupport::pdfText(reports.files.first());
}

void TestChartPrint::bmiChartWithItsTable() {
    REQUIRE_TOOL("pdftotext");
    const QDate birth(2019, 7, 20);
    addPatient("M", birth, 0);
    // Three years and six months after birth is 42 months, and five years is 60; these are the
    // ages the table rows below show.
    addVisit(1, birth.addYears(3).addMonths(6), 15, 95, 16.0);
    addVisit(2, birth.addYears(5), 18, 107.8, 15.5);
    f_->open(1);
    QVERIFY(f_->window->btnImprimir()->isEnabled());
    const QString text = collapsed(printed());
    QVERIFY2(text.contains(QString::fromUtf8("Gráfico de Crescimento IMC")), qPrintable(text));
    // The window's title has two spaces around each separator and pdftotext reduces them to one,
    // so both sides are collapsed before comparing.
    QVERIFY(text.contains(collapsed(f_->window->tituloGrafico())));
    QVERIFY(text.contains("[Data: 20/07/2024 - Peso: 18 Kg - Altura: 107,8 cm]"));
    QVERIFY(text.contains("Idade (meses)"));
    QVERIFY(text.contains("IMC(kg/m2)"));
    QVERIFY(text.contains("97%"));
    QVERIFY(text.contains("Calyndra"));
    QVERIFY(text.contains("IMC para idade (CDC 2000)"));
    QVERIFY(text.contains("Data Idade (meses) IMC Escore z Percentil"));
    // The latest visit's row is matched exactly. For the older one, only the digits the regular
    // expression fixes are matched.
    QVERIFY(text.contains("20/07/2024 60,0 15,50 0,06 52,6"));
    QVERIFY(text.contains(QRegularExpression("20/01/2023 42,0 16,00 0,1\\d \\d\\d,\\d")));
}

void TestChartPrint::weightChart() {
    REQUIRE_TOOL("pdftotext");
    addPatient("F", QDate(1980, 6, 1), 58);
    addVisit(1, QDate(2025, 2, 10), 62, 165, 22.8);
    addVisit(2, QDate(2025, 2, 24), 60.5, 165, 22.2);
    addVisit(3, QDate(2025, 5, 5), 59, 165, 21.7);
    f_->open(1);
    const QString text = collapsed(printed());
    QVERIFY2(text.contains("Data da Consulta x Peso"), qPrintable(text));
    QVERIFY(text.contains("[Data: 05/05/2025 - Peso: 59 Kg - Altura: 165 cm]"));
    QVERIFY(text.contains("Data da Consulta"));
    QVERIFY(text.contains("Peso (Kg)"));
    // That month's label must appear exactly twice in the extracted text.
    QCOMPARE(text.count("02/2025"), 2);
    QVERIFY(text.contains("05/2025"));
    QVERIFY(text.contains("60,5"));
    QVERIFY(!text.contains("IMC para idade"));  // an adult's visits lie beyond 20 years
}

QTEST_MAIN(TestChartPrint)
#include "tst_chartprint.moc"
