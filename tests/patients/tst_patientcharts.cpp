// The growth charts of the real patient window: BMI for age over the CDC curves
// for a child, weight by consultation for an adult, and the CDC table.
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QTableWidget>
#include <QValueAxis>
#include <QXYSeries>

#include "patientfixture.h"
#include "pdfreports.h"
#include "pdftools.h"
#include "reference/chartbuilder.h"
#include "reference/growthcharts.h"

using patienttest::Fixture;

// Each test inserts patient 1 with a sex, birth date and programmed weight, adds visits, opens the
// window and reads the series of the named chart views. On the child charts, series 0 to 9 are the
// reference curves with 218 points each, and series 10 holds the patient's dots (age in months,
// BMI). On the adult charts, series 0 holds the weights and series 1 the programmed-weight line.
class TestPatientCharts : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void boyShowsHisDotsOverTheBoysCurves();
    void sexChangeSwapsTheCurvesUnderTheSameDots();
    void chartKindFollowsTheAge_data();
    void chartKindFollowsTheAge();
    void visitBeforeTwoYearsLiesLeftOfTheCurves();
    void noConsultationShowsOnlyTheCurves();
    void weightAxis_data();
    void weightAxis();
    void fifthBirthdayInTheCdcTable();
    void titleLineFollowsTheConsultation();
    void childChartPrintsWithTheCdcTable();
    void adultChartPrintsTheWeights();

private:
    void addPatient(const QString& sex, const QDate& birth, int programmed = 0);
    void addVisit(int code, const QDate& date, double weight, double bmi);
    // Looks up the chart view by object name through the fixture; points returns the points of
    // series number `series` on that chart.
    QChart* chart(const char* name) { return f_->control<QChartView>(name)->chart(); }
    QList<QPointF> points(const char* name, int series) {
        return charts::series(chart(name), series)->points();
    }
    std::unique_ptr<Fixture> f_;
};

void TestPatientCharts::init() {
    f_ = std::make_unique<Fixture>();
}

// The queued message boxes are taken before the fixture goes away. Any box shown during a test
// then fails it, even when the test body passed.
void TestPatientCharts::cleanup() {
    const QStringList boxes = f_->boxes.take();
    f_.reset();
    QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join('|')));
}

// PAC_PES_P receives the programmed weight. It defaults to 0, which in weightAxis means no target
// line.
void TestPatientCharts::addPatient(const QString& sex, const QDate& birth, int programmed) {
    f_->exec(QStringLiteral("INSERT INTO PACIENTES (PAC_COD__, PAC_INC__, PAC_NOM__, PAC_SEX__, "
                            "PAC_COR__, PAC_NAS__, PAC_PES_P) VALUES (1, '01/10/2020', 'JOAO', "
                            "'%1', 'BRANCO', '%2', %3)")
                 .arg(sex, birth.toString("MM/dd/yyyy"))
                 .arg(programmed));
}

// Age and height are fixed at 1 and 100. A BMI of 0 stands for a visit without one, as the printed
// table's dashes show.
void TestPatientCharts::addVisit(int code, const QDate& date, double weight, double bmi) {
    f_->exec(QStringLiteral("INSERT INTO CONSULTAS (CON_COD__, CON_PAC__, CON_DAT__, CON_IDA__, "
                            "CON_PES__, CON_EST__, CON_IMC__) VALUES (%1, 1, '%2', 1, %3, 100, %4)")
                 .arg(code)
                 .arg(date.toString("MM/dd/yyyy"))
                 .arg(weight)
                 .arg(bmi));
}

// A visit at 3 years 6 months lands near x = 42 months; the tolerance covers the day count. The
// one at exactly 5 years lands on x = 60. Every curve runs from 24 to 240 months, and series 4 is
// named "50%".
void TestPatientCharts::boyShowsHisDotsOverTheBoysCurves() {
    const QDate birth(2018, 3, 4);
    addPatient("M", birth);
    addVisit(1, birth.addYears(3).addMonths(6), 15, 16.0);
    addVisit(2, birth.addYears(5), 17, 15.5);
    f_->open(1);
    for (const char* name : {"graficoP", "graficoG"}) {
        QVERIFY(!f_->control<QChartView>(name)->isHidden());
        const QList<QPointF> dots = points(name, 10);
        QCOMPARE(dots.size(), 2);
        QVERIFY2(qAbs(dots[0].x() - 42) < 0.1, qPrintable(QString::number(dots[0].x())));
        QCOMPARE(dots[0].y(), 16.0);
        QCOMPARE(dots[1], QPointF(60, 15.5));
        for (int i = 0; i < 10; ++i) QCOMPARE(points(name, i).size(), 218);
        QCOMPARE(points(name, 0).first(), QPointF(24, 14.520953));  // boys' P3
        QCOMPARE(points(name, 9).last(), QPointF(240, 32.365366));  // boys' P97
        QCOMPARE(charts::series(chart(name), 4)->name(), QStringLiteral("50%"));
    }
    QVERIFY(f_->control<QChartView>("graficoAdultoG")->isHidden());
}

// In edit mode, setting the sex to F redraws the curves at once with the girls' values, while the
// single dot (60, 15.5) stays. An empty sex empties all ten curves but keeps the dot. Cancel ends
// the edit.
void TestPatientCharts::sexChangeSwapsTheCurvesUnderTheSameDots() {
    const QDate birth(2018, 3, 4);
    addPatient("M", birth);
    addVisit(1, birth.addYears(5), 17, 15.5);
    f_->open(1);
    QCOMPARE(points("graficoG", 4).first(), QPointF(24, 16.575028));
    f_->click("btnEditar");
    static_cast<PickList*>(f_->combo("cboSexo"))->setValue("F");
    for (const char* name : {"graficoP", "graficoG"}) {
        QCOMPARE(points(name, 4).first(), QPointF(24, 16.423397));  // girls' P50
        QCOMPARE(points(name, 10), (QList<QPointF>{{60, 15.5}}));
    }
    // Another sex leaves only the dots.
    static_cast<PickList*>(f_->combo("cboSexo"))->setValue(QString());
    for (int i = 0; i < 10; ++i) QVERIFY(points("graficoG", i).isEmpty());
    QCOMPARE(points("graficoG", 10).size(), 1);
    f_->click("btnCancelar");
}

// Birth dates come from the server's today, so the 17/18 boundary holds whatever day the test
// runs.
void TestPatientCharts::chartKindFollowsTheAge_data() {
    QTest::addColumn<int>("years");
    QTest::addColumn<bool>("adult");
    QTest::newRow("17 years") << 17 << false;
    QTest::newRow("18 years") << 18 << true;
}

// Exactly one pair of chart views is visible: the child pair below 18 years, the adult pair from
// 18.
void TestPatientCharts::chartKindFollowsTheAge() {
    QFETCH(int, years);
    QFETCH(bool, adult);
    const QDate birth = f_->serverToday().addYears(-years);
    addPatient("F", birth);
    addVisit(1, birth.addYears(years).addDays(-30), 55, 21.0);
    f_->open(1);
    QCOMPARE(f_->control<QChartView>("graficoP")->isHidden(), adult);
    QCOMPARE(f_->control<QChartView>("graficoG")->isHidden(), adult);
    QCOMPARE(f_->control<QChartView>("graficoAdultoP")->isHidden(), !adult);
    QCOMPARE(f_->control<QChartView>("graficoAdultoG")->isHidden(), !adult);
}

// An 18-month visit plots at x = 18. The axis starts at 12, so the dot is visible, but it lies
// left of the curves, which start at 24.
void TestPatientCharts::visitBeforeTwoYearsLiesLeftOfTheCurves() {
    const QDate birth(2020, 1, 15);
    addPatient("F", birth);
    addVisit(1, birth.addMonths(18), 11, 17.2);
    f_->open(1);
    const QList<QPointF> dots = points("graficoG", 10);
    QCOMPARE(dots.size(), 1);
    QVERIFY2(qAbs(dots[0].x() - 18) < 0.1, qPrintable(QString::number(dots[0].x())));
    auto* x = static_cast<QValueAxis*>(chart("graficoG")->axes(Qt::Horizontal).first());
    QCOMPARE(x->min(), 12.0);
    QCOMPARE(x->max(), 240.0);
    QVERIFY(dots[0].x() > x->min() && dots[0].x() < points("graficoG", 0).first().x());
    // Out of the table's ages: no row.
    QVERIFY(f_->control<QWidget>("pnlTabelaCdc")->isHidden());
}

// Without visits the curves are still drawn and both dot series are empty. The title shows an
// empty "[ ]" bracket.
void TestPatientCharts::noConsultationShowsOnlyTheCurves() {
    addPatient("M", QDate(2015, 5, 5));
    f_->open(1);
    QCOMPARE(points("graficoG", 0).size(), 218);
    QVERIFY(points("graficoG", 10).isEmpty());
    QVERIFY(points("graficoP", 10).isEmpty());
    QVERIFY(points("graficoAdultoG", 0).isEmpty());
    QVERIFY(chart("graficoG")->title().contains("[ ]"));
}

// With weights 60 and 70 and no programmed weight, the axis spans 55 to 75. A programmed 50 lowers
// the bottom to 45, and 80 raises the top to 85. A programmed 58 inside that span leaves it at 55
// to 75. A 0 kg visit changes nothing.
void TestPatientCharts::weightAxis_data() {
    QTest::addColumn<QList<double>>("kilos");
    QTest::addColumn<int>("programmed");
    QTest::addColumn<double>("yMin");
    QTest::addColumn<double>("yMax");
    QTest::addColumn<double>("line");  // -1: none
    QTest::newRow("P 50") << QList<double>{60, 70} << 50 << 45.0 << 75.0 << 50.0;
    QTest::newRow("P 58") << QList<double>{60, 70} << 58 << 55.0 << 75.0 << 58.0;
    QTest::newRow("P 80") << QList<double>{60, 70} << 80 << 55.0 << 85.0 << 80.0;
    QTest::newRow("P 0") << QList<double>{60, 70} << 0 << 55.0 << 75.0 << -1.0;
    QTest::newRow("0-kg visit") << QList<double>{60, 0, 70} << 0 << 55.0 << 75.0 << -1.0;
}

// Weights plot at x = visit number. A 0 kg visit leaves a gap without shifting the others: {60, 0,
// 70} gives (1, 60) and (3, 70). The programmed line runs from x = 0 to visits + 0.5.
void TestPatientCharts::weightAxis() {
    QFETCH(QList<double>, kilos);
    QFETCH(int, programmed);
    QFETCH(double, yMin);
    QFETCH(double, yMax);
    QFETCH(double, line);
    addPatient("F", QDate(1980, 6, 1), programmed);
    QDate date(2025, 2, 10);
    for (int i = 0; i < kilos.size(); ++i) addVisit(i + 1, date.addMonths(i), kilos[i], 0);
    f_->open(1);
    for (const char* name : {"graficoAdultoP", "graficoAdultoG"}) {
        QVERIFY(!f_->control<QChartView>(name)->isHidden());
        auto* y = static_cast<QValueAxis*>(chart(name)->axes(Qt::Vertical).first());
        QCOMPARE(y->min(), yMin);
        QCOMPARE(y->max(), yMax);
        QList<QPointF> weighed;
        for (int i = 0; i < kilos.size(); ++i)
            if (kilos[i] > 0) weighed.append(QPointF(i + 1, kilos[i]));
        QCOMPARE(points(name, 0), weighed);
        const QList<QPointF> target = points(name, 1);
        if (line < 0) {
            QVERIFY(target.isEmpty());
        } else {
            QCOMPARE(target, (QList<QPointF>{{0, line}, {kilos.size() + 0.5, line}}));
        }
    }
}

// The visit on the fifth birthday (20/07/2024) gives one table row: date, 60,0 months, BMI 15,50,
// then 0,06 and 52,6 under the printed z-score and percentile headings, all with decimal commas.
void TestPatientCharts::fifthBirthdayInTheCdcTable() {
    const QDate birth(2019, 7, 20);
    addPatient("M", birth);
    addVisit(1, birth.addYears(5), 18, 15.5);
    f_->open(1);
    auto* table = f_->control<QTableWidget>("grdTabelaCdc");
    QVERIFY(!f_->control<QWidget>("pnlTabelaCdc")->isHidden());
    QCOMPARE(f_->control<QLabel>("lblTabelaCdc")->text(),
             QStringLiteral("IMC para idade (CDC 2000)"));
    QCOMPARE(table->rowCount(), 1);
    QStringList row;
    for (int c = 0; c < 5; ++c) row.append(table->item(0, c)->text());
    QCOMPARE(row, (QStringList{"20/07/2024", "60,0", "15,50", "0,06", "52,6"}));
}

// The title line describes the current consultation, which is the latest one after opening.
// Selecting the 2024 visit by its MM/dd/yyyy date rewrites the line, but both dots remain.
void TestPatientCharts::titleLineFollowsTheConsultation() {
    const QDate birth(2018, 3, 4);
    addPatient("M", birth);
    addVisit(1, QDate(2024, 4, 2), 20, 15.1);
    addVisit(2, QDate(2025, 4, 2), 22.5, 15.9);
    f_->open(1);
    const QString line = f_->window->tituloGrafico();
    QVERIFY(line.startsWith("[Data: 02/04/2025  -  Peso: "));
    QVERIFY(chart("graficoG")->title().contains(line));
    QVERIFY(chart("graficoG")->title().contains(QString::fromUtf8("Gráfico de Crescimento IMC")));
    QVERIFY(chart("graficoAdultoG")->title().contains(line));
    // The older consultation as the current one: the line follows it.
    f_->window->SelecionarConsulta("04/02/2024");
    QVERIFY(chart("graficoG")->title().contains("[Data: 02/04/2024"));
    // The patient's dots stay: they are every consultation of the patient.
    QCOMPARE(points("graficoG", 10).size(), 2);
}

// The BMI chart printed from the chart page: never shown on screen, it still prints
// whole words (no "Gráﬁco" ligature, no clipped labels) and the CDC table follows.
void TestPatientCharts::childChartPrintsWithTheCdcTable() {
    // Skips before any data is set up when pdftotext is missing.
    REQUIRE_TOOL("pdftotext");
    testsupport::PdfReports reports;
    const QDate birth(2019, 7, 20);
    addPatient("M", birth);
    addVisit(1, birth.addYears(5), 18, 15.5);
    addVisit(2, birth.addYears(5).addMonths(6), 19, 0);
    f_->open(1);
    f_->button("btnImprimir")->click();
    QCOMPARE(reports.files.size(), 1);
    QCOMPARE(testsupport::pdfPageCount(reports.files[0]), 1);
    const QString text = testsupport::pdfText(reports.files[0]);
    for (const QString& part :
         {QString::fromUtf8("Gráfico de Crescimento IMC"), QStringLiteral("[Data: 20/01/2025"),
          QStringLiteral("Idade (meses)"), QStringLiteral("IMC para idade (CDC 2000)"),
          QStringLiteral("Escore z"), QStringLiteral("Percentil")})
        QVERIFY2(text.contains(part), qPrintable(part + " in:\n" + text));
    // The second visit has BMI 0. Its row still prints its date and age (66,0 months), with dashes
    // in the three BMI columns.
    const QString rows = text.simplified();
    QVERIFY2(rows.contains("20/07/2024 60,0 15,50 0,06 52,6"), qPrintable(rows));
    QVERIFY2(rows.contains(QString::fromUtf8("20/01/2025 66,0 — — —")), qPrintable(rows));
    QCOMPARE(reports.documents[0].pageLayout().orientation(), QPageLayout::Landscape);
}

// An 18-plus patient prints the weight chart. Month/year axis labels and the comma weight 60,5
// must appear, and no CDC table must.
void TestPatientCharts::adultChartPrintsTheWeights() {
    REQUIRE_TOOL("pdftotext");
    testsupport::PdfReports reports;
    addPatient("F", QDate(1980, 6, 1), 58);
    addVisit(1, QDate(2025, 2, 10), 60.5, 0);
    addVisit(2, QDate(2025, 3, 12), 59, 0);
    f_->open(1);
    f_->button("btnImprimir")->click();
    QCOMPARE(reports.files.size(), 1);
    const QString text = testsupport::pdfText(reports.files[0]);
    for (const QString& part : {QStringLiteral("Data da Consulta x Peso"),
                                QStringLiteral("02/2025"), QStringLiteral("03/2025"),
                                QStringLiteral("60,5")})
        QVERIFY2(text.contains(part), qPrintable(part + " in:\n" + text));
    QVERIFY2(!text.contains("CDC 2000"), qPrintable(text));
}

QTEST_MAIN(TestPatientCharts)
#include "tst_patientcharts.moc"
