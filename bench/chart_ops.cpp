// The growth charts of the patient window: both BMI charts redrawn for the other
// sex, and the chart shown printed to PDF.
#include <QComboBox>
#include <QTemporaryDir>
#include <stdexcept>

#include "app/frmmenu.h"
#include "app/settings.h"
#include "bench/scenarios.h"
#include "common/inputwidgets.h"
#include "db/connection.h"
#include "db/transaction.h"
#include "patients/frmpaciente.h"
#include "report/practice.h"
#include "reference/cdc.h"
#include "reference/chartprint.h"
#include "reference/growthdata.h"
#include "reference/growthcharts.h"
#include "tools/generator.h"

namespace bench {
namespace {

// Opens its own connection to the database at path and adds one patient from a generator seeded
// with the run's seed plus 2000. It returns the new patient's code, which measureCharts selects in
// the patient window.
qint64 addChartPatient(const QString& path, quint64 seed) {
    db::Connection c;
    c.setDatabaseName(path);
    c.setUser(databaseUser());
    c.setPassword(databasePassword());
    c.open();
    generator::Random random(seed + 2000);
    return generator::addPatient(c, random, 10, 0);
}

// Only "M" maps to "F". "F", an empty value or any other text maps to "M", so a blank combo starts
// the alternation at "M".
QString otherSex(const QString& sex) {
    return sex == QLatin1String("M") ? QStringLiteral("F") : QStringLiteral("M");
}

// The chart on screen written as the printout (chart drawn for print, CDC table),
// against its texts drawn straight.
void measureChartPdf(Session& s, TfrmPaciente& window, const QString& path) {
    // The temporary folder holds both PDFs and is removed when this function returns. The lambdas
    // capture it, the connection and content by reference, so all three must outlive
    // s.harness.measure, which runs every repetition before returning.
    QTemporaryDir dir;
    db::Connection c;
    c.setDatabaseName(path);
    c.setUser(databaseUser());
    c.setPassword(databasePassword());
    c.open();
    // A reference into the chart widget's state, not a copy: the window must stay open while
    // measuring. It reflects whichever sex the previous measurement left selected.
    const GrowthContent& content = window.graficos()->content();
    Measure m;
    m.operation = QStringLiteral("growth chart to PDF");
    m.scale = QStringLiteral("%1 consultations").arg(content.visits.size());
    m.run = [&](Laps& laps) {
        // Each run reads the practice settings in its own transaction, so that read is timed as
        // its own part rather than hidden in the PDF time.
        db::Transaction t(c);
        const report::PracticeSettings practice = report::readPracticeSettings(t);
        laps.lap(QStringLiteral("configuration row"));
        // A false return from writePdf becomes an exception, so the harness records the
        // measurement as failed instead of timing an empty file.
        if (!charts::chartDocument(content, practice).writePdf(dir.filePath("chart.pdf")))
            throw std::runtime_error("chart.pdf");
        laps.lap(QStringLiteral("chart drawn, layout and PDF"));
    };
    m.baseline = [&](Laps& laps) {
        // The baseline draws the same texts with no chart or layout: the consultation line plus
        // five cells per CDC row. For example, 10 rows give 51 strings.
        QStringList texts{content.consultationLine};
        for (const reference::CdcTableRow& row :
             reference::cdcTableRows(content.visits, content.sex))
            texts << row.date << row.months << row.bmi << row.z << row.percentile;
        drawStraight(dir.filePath("chart-raw.pdf"), texts);
        laps.lap(QStringLiteral("strings drawn"));
    };
    s.harness.measure(m);
}

}  // namespace

void measureCharts(Session& s, const QString& path, quint64 seed) {
    std::unique_ptr<TfrmMenu> menu;
    std::unique_ptr<TfrmPaciente> window;
    try {
        // Every setup step is inside the try: any exception records one harness failure under
        // "growth charts" and skips both measurements.
        const qint64 code = addChartPatient(path, seed);
        menu = openMainWindow(s.boxes, path);
        window = std::make_unique<TfrmPaciente>(menu->context(), menu.get());
        window->SelecionarPaciente(int(code));
        showAndWaitForPaint(window.get(), window.get());
        expectQuiet(s.boxes, s.modals, QStringLiteral("opening the patient window"));
    } catch (const std::exception& e) {
        s.harness.fail(QStringLiteral("growth charts"), QStringLiteral("practice"),
                       QString::fromUtf8(e.what()));
        return;
    }
    // The sex combo is used as a PickList so that setValue can select an entry by its text.
    auto* sexo = static_cast<PickList*>(window->cboSexo());
    Measure m;
    m.operation = QStringLiteral("sex change: both BMI charts redrawn");
    m.scale = QStringLiteral("10 curves of 218 points");
    m.run = [&](Laps& laps) {
        // Each run switches to the opposite of the current selection, so successive runs alternate
        // between "M" and "F" and every run forces a redraw.
        const QString sex = otherSex(sexo->currentText());
        sexo->setValue(sex);
        laps.lap(QStringLiteral("curves replaced, table"));
        // Whatever settle waits for after the value change is charged to "repaint". The sex check
        // that follows comes after the last lap and is untimed.
        settle();
        laps.lap(QStringLiteral("repaint"));
        if (window->graficos()->content().sex != sex)
            throw std::runtime_error("the charts did not follow the sex");
    };
    m.baseline = [&](Laps& laps) {
        // The baseline builds the curves for the sex the next run would switch to. It checks only
        // the first curve's length against kCurvePoints.
        const auto curves = reference::percentileCurves(otherSex(sexo->currentText()));
        if (curves[0].size() != reference::kCurvePoints)
            throw std::runtime_error("the curves are incomplete");
        laps.lap(QStringLiteral("the curves' points built"));
    };
    s.harness.measure(m);
    // The PDF is measured on the same window after the sex-change runs, so it prints whichever sex
    // the last run left selected.
    measureChartPdf(s, *window, path);
}

}  // namespace bench
