// The searches window on the practice database: each search from the click on
// "Imprimir Pesquisa" to the document laid out, against its statement fetched raw;
// then, as diagnostics, to the first page shown in the print preview and to the
// whole list written as PDF.
#include <QGraphicsView>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <functional>
#include <stdexcept>
#include <utility>

#include "app/settings.h"
#include "bench/scenarios.h"
#include "common/appcontext.h"
#include "common/edits.h"
#include "db/connection.h"
#include "db/query.h"
#include "db/transaction.h"
#include "followup/frmpesquisas.h"
#include "followup/searches.h"
#include "report/preview.h"
#include "report/reportservice.h"

namespace bench {
namespace {

// Encoded with toStdString as UTF-8, which measureSearches decodes again with fromUtf8.
std::runtime_error failure(const QString& text) {
    return std::runtime_error(text.toStdString());
}

// What the window's preview request does in a run: called with the document.
class BenchReports final : public ReportService {
public:
    // Registers itself as the report service for its lifetime, so the window's preview request
    // comes here instead of opening a dialog; the destructor clears the registration.
    BenchReports() { setReportService(this); }
    ~BenchReports() override { setReportService(nullptr); }
    // A failure is kept and thrown after the click: nothing is thrown through the
    // button's signal.
    void preview(const report::Document& d, const QString&, QWidget*) override {
        // Counted even when handle throws, so clickAndCheck can tell that the click reached the
        // service and then report the kept error.
        ++shown;
        try {
            if (handle) handle(d);
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
    }
    // Replaced in each phase: first to count pages, then for the timed check, the preview and the
    // PDF.
    std::function<void(const report::Document&)> handle;
    int shown = 0;
    QString error;
};

// initialEdit, finalEdit and button are object names looked up in the window. sql takes the DATAI
// and DATAF parameters that rawRows binds.
struct Search {
    QString name;    // "appointment search", "payment search (TODOS)"
    QString button;  // btnImprimeConsulta / btnImprimeFinanceiro
    QString initialEdit, finalEdit;
    QDate initial, final;
    QString sql;
};

class SearchBench {
public:
    // The window sees only the connection through this context.
    SearchBench(Session& s, db::Connection& connection) : s_(s), connection_(connection) {
        context_.connection = &connection_;
    }

    // One window serves every measure of a search: the dates are set, it is shown and painted
    // once, then an untimed click records the page count and rawRows the row count. Both go into
    // the scale text and are checked again in the timed runs.
    void measure(const Search& search) {
        TfrmPesquisas window(context_);
        window.findChild<DateEdit*>(search.initialEdit)->setDate(search.initial);
        window.findChild<DateEdit*>(search.finalEdit)->setDate(search.final);
        showAndWaitForPaint(&window, &window);
        BenchReports reports;
        int pages = 0;
        reports.handle = [&](const report::Document& d) { pages = int(d.layout().size()); };
        clickAndCheck(window, search, reports);
        const qint64 rows = rawRows(search);
        if (pages == 0) throw failure(search.name + QStringLiteral(": nothing printed"));
        // For example, 1200 rows on 40 pages gives "365 days: 1200 rows, 40 pages".
        const QString scale = QStringLiteral("365 days: %1 rows, %2 pages").arg(rows).arg(pages);

        Measure m;
        m.operation = search.name + QStringLiteral(": click to the list laid out");
        m.scale = scale;
        m.run = [&](Laps& laps) {
            // The lap is taken inside the service call, so a run times the click up to the
            // finished document. A page count different from the first click fails the run.
            reports.handle = [&](const report::Document& d) {
                if (d.layout().size() != size_t(pages)) throw failure(QStringLiteral("pages"));
                laps.lap(QStringLiteral("rows, groups, sums and pages"));
            };
            clickAndCheck(window, search, reports);
        };
        m.baseline = [&](Laps& laps) {
            // A row count different from the first fetch fails the baseline.
            if (rawRows(search) != rows) throw failure(QStringLiteral("rows"));
            laps.lap(QStringLiteral("statement fetched raw"));
        };
        s_.harness.measure(m);
        // The diagnostics run after the timed measure, on the same window and service.
        measureOutputs(window, search, reports, scale);
    }

private:
    // The first page shown in the real preview dialog, and the whole list as PDF.
    void measureOutputs(TfrmPesquisas& window, const Search& search, BenchReports& reports,
                        const QString& scale) {
        Measure preview;
        preview.operation =
            search.name + QStringLiteral(": click to the first page in the preview");
        preview.scale = scale;
        // Three repetitions each, flagged as diagnostics.
        preview.diagnostic = true;
        preview.repetitions = 3;
        preview.run = [&](Laps& laps) {
            reports.handle = [&](const report::Document& d) {
                // A new printer and dialog on each run; unique_ptr destroys the dialog before the
                // handler returns.
                QPrinter printer(QPrinter::HighResolution);
                std::unique_ptr<QPrintPreviewDialog> dialog(
                    report::createPreviewDialog(d, search.name, printer, nullptr));
                dialog->resize(1000, 700);
                auto* view = dialog->findChild<QGraphicsView*>();
                // Waits for the paint of the preview's graphics view viewport when there is one,
                // otherwise for the dialog itself.
                showAndWaitForPaint(dialog.get(), view ? view->viewport() : dialog.get());
                laps.lap(QStringLiteral("preview painted"));
            };
            clickAndCheck(window, search, reports);
        };
        s_.harness.measure(preview);

        Measure pdf;
        pdf.operation = search.name + QStringLiteral(": click to the whole list as PDF");
        pdf.scale = scale;
        pdf.diagnostic = true;
        pdf.repetitions = 3;
        pdf.run = [&](Laps& laps) {
            reports.handle = [&](const report::Document& d) {
                if (!d.writePdf(dir_.filePath(QStringLiteral("pesquisa.pdf"))))
                    throw failure(QStringLiteral("PDF not written"));
                laps.lap(QStringLiteral("PDF written"));
            };
            clickAndCheck(window, search, reports);
        };
        s_.harness.measure(pdf);
    }

    // Fails in this order: an error kept by the service, a click that produced no document, then
    // any message box the window raised. std::exchange clears the kept error so a later click does
    // not throw it again.
    void clickAndCheck(TfrmPesquisas& window, const Search& search, BenchReports& reports) {
        const int before = reports.shown;
        clickButton(&window, search.button);
        if (!reports.error.isEmpty()) throw failure(std::exchange(reports.error, {}));
        if (reports.shown != before + 1) throw failure(search.name + QStringLiteral(": no list"));
        const QStringList boxes = s_.boxes.take();
        if (!boxes.isEmpty()) throw failure(boxes.join(QLatin1Char('|')));
    }

    // A read-only transaction, committed after the fetch. Every field is converted to text, so the
    // baseline does the same per-value work as the window, and the rows are counted.
    qint64 rawRows(const Search& search) {
        db::Transaction t(connection_, db::Transaction::Access::ReadOnly);
        db::Query q(t);
        q.setSql(search.sql);
        q.param(QStringLiteral("DATAI")).setDate(search.initial);
        q.param(QStringLiteral("DATAF")).setDate(search.final);
        qint64 rows = 0;
        for (q.open(); !q.eof(); q.next()) {
            for (int i = 0; i < q.fieldCount(); ++i) q.field(i).asText();
            ++rows;
        }
        q.close();
        t.commit();
        return rows;
    }

    Session& s_;
    db::Connection& connection_;
    AppContext context_;
    QTemporaryDir dir_;
};

// The generator's base date: its consultations are paid on that day at the latest.
QDate baseDate(db::Connection& connection) {
    // MAX over no rows, or over all-NULL payment dates, gives an invalid date, which throws.
    db::Transaction t(connection, db::Transaction::Access::ReadOnly);
    db::Query q(t);
    q.setSql(QStringLiteral("SELECT MAX(CON_DAT_B) FROM CONSULTAS"));
    q.open();
    const QDate date = q.field(0).asDate();
    if (!date.isValid()) throw failure(QStringLiteral("the practice has no payment"));
    return date;
}

}  // namespace

// The appointments run from base through base + 364 and the payments from base − 365 through base
// − 1, so each spans 365 days counting both ends. An exception in the first search also skips the
// second, and it is recorded once under "searches"/"practice".
void measureSearches(Session& s, const QString& path) {
    try {
        db::Connection c;
        c.setDatabaseName(path);
        c.setUser(databaseUser());
        c.setPassword(databasePassword());
        c.open();
        const QDate base = baseDate(c);
        SearchBench bench(s, c);
        bench.measure({QStringLiteral("appointment search"), QStringLiteral("btnImprimeConsulta"),
                       QStringLiteral("txtConsultaI"), QStringLiteral("txtConsultaF"), base,
                       base.addDays(364), searches::appointmentsSql()});
        bench.measure({QStringLiteral("payment search (TODOS)"),
                       QStringLiteral("btnImprimeFinanceiro"), QStringLiteral("txtFinanceiroI"),
                       QStringLiteral("txtFinanceiroF"), base.addDays(-365), base.addDays(-1),
                       searches::paymentsSql(false)});
        c.close();
    } catch (const std::exception& e) {
        s.harness.fail(QStringLiteral("searches"), QStringLiteral("practice"),
                       QString::fromUtf8(e.what()));
    }
}

}  // namespace bench
