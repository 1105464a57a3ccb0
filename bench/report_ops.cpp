// The history window and the printouts: each against the same queries read raw and,
// for the PDFs, the same strings drawn straight on a QPdfWriter.
#include <QDialog>
#include <QPainter>
#include <QPdfWriter>
#include <QTableWidget>
#include <QTemporaryDir>
#include <stdexcept>

#include "app/frmmenu.h"
#include "app/settings.h"
#include "bench/scenarios.h"
#include "db/connection.h"
#include "db/query.h"
#include "db/transaction.h"
#include "followup/frmhistorico.h"
#include "followup/history.h"
#include "plans/planowner.h"
#include "plans/planreport.h"
#include "plans/planstore.h"
#include "report/practice.h"
#include "tools/generator.h"

namespace bench {
namespace {

// historyWindow fails a run unless the window lists exactly this many consultations of the probe
// patient.
constexpr int kConsultations = 40;
// Passed to generator::addPatient as the plan size of the probe patient.
constexpr int kPlanItems = 20;
// The baseline's menu statement repeats this group as a literal, so the two must change together.
const QString kMenuType = QStringLiteral("PADRÃO");

// Encoded with toStdString as UTF-8, which measureReports decodes again with fromUtf8.
std::runtime_error failure(const QString& text) {
    return std::runtime_error(text.toStdString());
}

// Every text of a query's rows, read raw.
QStringList readAll(db::Connection& connection, const QString& sql, qint64 key = -1) {
    // Each call opens its own transaction. A negative key means the statement has no :K parameter;
    // any key of 0 or more binds :K. Rows are flattened field by field in row order.
    db::Transaction t(connection);
    db::Query q(t);
    q.setSql(sql);
    if (key >= 0) q.param(QStringLiteral("K")).setInteger(key);
    QStringList texts;
    for (q.open(); !q.eof(); q.next())
        for (int i = 0; i < q.fieldCount(); ++i) texts << q.field(i).asText();
    return texts;
}

// The report settings that every baseline reads, as the real printouts read them through
// readPracticeSettings.
const QString kConfig =
    QStringLiteral("SELECT CRE_CAB__, CRE_LOG__, CRE_ROD__ FROM CONFIG_RELATORIOS");

// Measures the history window and three printouts, each against a baseline that runs the same
// statements with no window or layout. All four share one connection, one probe patient and one
// temporary directory, whose PDFs are overwritten on each repetition.
class ReportBench {
public:
    ReportBench(Session& s, db::Connection& connection, qint64 patient, qint64 consultation)
        : s_(s), connection_(connection), patient_(patient), consultation_(consultation) {}

    void historyWindow() {
        Measure m;
        m.operation = QStringLiteral("history window shown and painted");
        m.scale = QStringLiteral("40 consultations");
        m.run = [&](Laps& laps) {
            db::Transaction t(connection_);
            // The history PDF passes the same seven labels, so the window and the printout are
            // built from the same texts.
            HistoryPatient hp{t, patient_,
                              [] { return QStringList(7, QStringLiteral("Extra 01")); },
                              [](const QString&, qint64) {}};
            TfrmHistorico window(hp);
            laps.lap(QStringLiteral("build and fill"));
            showAndWaitForPaint(&window, window.dxDBGrid1());
            laps.lap(QStringLiteral("show and first paint"));
            // Checked after the last lap, so a run that loaded the wrong patient fails instead of
            // giving a fast time.
            if (window.consultationCount() != kConsultations)
                throw failure(QStringLiteral("%1 consultations").arg(window.consultationCount()));
        };
        m.baseline = [&](Laps& laps) {
            readAll(
                connection_,
                QStringLiteral(
                    "SELECT * FROM CONSULTAS WHERE CON_PAC__ = :K ORDER BY CON_DAT__, CON_COD__"),
                patient_);
            laps.lap(QStringLiteral("query raw"));
            QDialog empty;
            // A fixed size keeps the baseline's paint area the same from run to run.
            empty.setFixedSize(1000, 700);
            showAndWaitForPaint(&empty, &empty);
            laps.lap(QStringLiteral("empty dialog shown"));
        };
        s_.harness.measure(m);
    }

    void planPdf() {
        Measure m;
        m.operation = QStringLiteral("plan to PDF");
        m.scale = QStringLiteral("20 items");
        m.run = [&](Laps& laps) {
            db::Transaction t(connection_);
            db::Query q(t);
            // Reads the plan of the consultation that latestConsultation chose when the bench was
            // built.
            const std::vector<PlanRow> rows =
                PlanStore(consultationPlanOwner(), t).readPlan(q, consultation_);
            const report::PracticeSettings practice = report::readPracticeSettings(t);
            laps.lap(QStringLiteral("queries"));
            // The patient name is a fixed literal, so the document needs no extra read.
            const report::Document d = planDocument(rows, QStringLiteral("PACIENTE"), practice);
            if (!d.writePdf(dir_.filePath(QStringLiteral("plan.pdf"))))
                throw failure(QStringLiteral("plan.pdf"));
            laps.lap(QStringLiteral("layout and PDF"));
        };
        // The same table in the same order, plus the report settings, all read raw and then drawn
        // one string per line.
        m.baseline = [&](Laps& laps) {
            QStringList texts =
                readAll(connection_,
                        QStringLiteral("SELECT * FROM CONSULTAS_PLANO WHERE PLA_CON__ = :K "
                                       "ORDER BY PLA_REF__, PLA_COD__"),
                        consultation_);
            texts += readAll(connection_, kConfig);
            laps.lap(QStringLiteral("queries raw"));
            drawStraight(dir_.filePath(QStringLiteral("plan-raw.pdf")), texts);
            laps.lap(QStringLiteral("strings drawn"));
        };
        s_.harness.measure(m);
    }

    void menuPdf() {
        Measure m;
        m.operation = QStringLiteral("menu to PDF");
        m.scale = kMenuType;
        m.run = [&](Laps& laps) {
            db::Transaction t(connection_);
            // Reads only the kMenuType group, matching the WHERE clause of the baseline.
            const std::vector<MenuGroup> groups = readMenu(t, kMenuType);
            const report::PracticeSettings practice = report::readPracticeSettings(t);
            laps.lap(QStringLiteral("queries"));
            if (!menuDocument(groups, kMenuType, practice)
                     .writePdf(dir_.filePath(QStringLiteral("menu.pdf"))))
                throw failure(QStringLiteral("menu.pdf"));
            laps.lap(QStringLiteral("layout and PDF"));
        };
        m.baseline = [&](Laps& laps) {
            QStringList texts = readAll(
                connection_,
                QStringLiteral("SELECT REF_DES__, REF_CAL__, ITE_DES__, ITE_POR__ FROM REFERENCIAS "
                               "INNER JOIN REFERENCIAS_ITENS ON (REF_COD__ = ITE_REF__) "
                               "WHERE ITE_GRU__ = 'PADRÃO' ORDER BY ITE_COD__"));
            texts += readAll(connection_, kConfig);
            laps.lap(QStringLiteral("queries raw"));
            drawStraight(dir_.filePath(QStringLiteral("menu-raw.pdf")), texts);
            laps.lap(QStringLiteral("strings drawn"));
        };
        s_.harness.measure(m);
    }

    void historyPdf() {
        Measure m;
        m.operation = QStringLiteral("history to PDF");
        m.scale = QStringLiteral("40 consultations");
        m.run = [&](Laps& laps) {
            db::Transaction t(connection_);
            db::Query q(t);
            const auto consultations = history::readConsultations(q, patient_);
            const report::PracticeSettings practice = report::readPracticeSettings(t);
            laps.lap(QStringLiteral("queries"));
            // The same seven labels as in historyWindow.
            const report::Document d = history::historyDocument(
                consultations, history::printLabels(QStringList(7, QStringLiteral("Extra 01"))),
                practice);
            if (!d.writePdf(dir_.filePath(QStringLiteral("history.pdf"))))
                throw failure(QStringLiteral("history.pdf"));
            laps.lap(QStringLiteral("layout and PDF"));
        };
        m.baseline = [&](Laps& laps) {
            QStringList texts = readAll(
                connection_,
                QStringLiteral(
                    "SELECT * FROM CONSULTAS WHERE CON_PAC__ = :K ORDER BY CON_DAT__, CON_COD__"),
                patient_);
            texts += readAll(connection_, kConfig);
            laps.lap(QStringLiteral("queries raw"));
            drawStraight(dir_.filePath(QStringLiteral("history-raw.pdf")), texts);
            laps.lap(QStringLiteral("strings drawn"));
        };
        s_.harness.measure(m);
    }

private:
    Session& s_;
    db::Connection& connection_;
    qint64 patient_;
    qint64 consultation_;
    // QTemporaryDir removes the directory and every PDF in it when the bench is destroyed.
    QTemporaryDir dir_;
};

// FIRST 1 with CON_DAT__ DESC returns the most recent consultation by date. Ties on date are not
// ordered further, and a patient with none throws.
qint64 latestConsultation(db::Connection& connection, qint64 patient) {
    const QStringList codes = readAll(
        connection,
        QStringLiteral(
            "SELECT FIRST 1 CON_COD__ FROM CONSULTAS WHERE CON_PAC__ = :K ORDER BY CON_DAT__ DESC"),
        patient);
    if (codes.isEmpty()) throw failure(QStringLiteral("the probe has no consultation"));
    return codes.first().toLongLong();
}

}  // namespace

// Draws the strings with no wrapping at 1200 dpi. y starts one line down because drawText places
// text on its baseline. A new page begins when the next line would come within one line of the
// page height.
void drawStraight(const QString& path, const QStringList& texts) {
    QPdfWriter writer(path);
    writer.setResolution(1200);
    QPainter p(&writer);
    p.setFont(QFont(QStringLiteral("Arial"), 8));
    const int line = p.fontMetrics().lineSpacing();
    int y = line;
    for (const QString& text : texts) {
        if (y > writer.height() - line) {
            writer.newPage();
            y = line;
        }
        p.drawText(0, y, text);
        y += line;
    }
}

// Opens its own connection and adds the probe patient to the database at `path` from seed + 2000,
// a separate stream from the plain seed. Any exception, whether from setup or a measure, is
// recorded once under "reports"/"practice", and the measures after it are skipped.
void measureReports(Session& s, const QString& path, quint64 seed) {
    try {
        db::Connection c;
        c.setDatabaseName(path);
        c.setUser(databaseUser());
        c.setPassword(databasePassword());
        c.open();
        generator::Random random(seed + 2000);
        const qint64 patient = generator::addPatient(c, random, kConsultations, kPlanItems);
        // The latest consultation is read before any measure, so every plan printout uses that
        // same consultation.
        ReportBench bench(s, c, patient, latestConsultation(c, patient));
        bench.historyWindow();
        bench.planPdf();
        bench.menuPdf();
        bench.historyPdf();
        c.close();
    } catch (const std::exception& e) {
        s.harness.fail(QStringLiteral("reports"), QStringLiteral("practice"),
                       QString::fromUtf8(e.what()));
    }
}

}  // namespace bench
