// The patient window's operations on the practice database: opening the window, a
// new consultation with its weight, a portion added on the plan page.
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <set>
#include <stdexcept>

#include "app/frmmenu.h"
#include "app/settings.h"
#include "bench/scenarios.h"
#include "consultations/consultationstore.h"
#include "consultations/dayprofilegrid.h"
#include "db/connection.h"
#include "db/query.h"
#include "db/transaction.h"
#include "patients/frmpaciente.h"
#include "patients/patientstore.h"
#include "plans/meals.h"
#include "plans/planowner.h"
#include "plans/planpage.h"
#include "plans/planstore.h"
#include "reference/growthdata.h"
#include "tools/generator.h"

namespace bench {
namespace {

// Every probe plan has this many items; planSums also uses it as its scale.
constexpr int kProbePlanItems = 20;
// Typed with a decimal comma, as a user enters it; the check after each run expects the stored
// value 31.5.
const QString kWeight = QStringLiteral("31,5");

std::runtime_error failure(const QString& text) {
    return std::runtime_error(text.toStdString());
}

// code is the patient's key as returned by addPatient. consultations sets the scale and the
// expected number of consultations shown.
struct Probe {
    int code = 0;
    int consultations = 0;
};

// Patients of an exact shape added to the practice: 1, 10 and 40 consultations,
// each with a plan of 20 items.
std::vector<Probe> addProbes(const QString& path, quint64 seed) {
    db::Connection c;
    c.setDatabaseName(path);
    c.setUser(databaseUser());
    c.setPassword(databasePassword());
    c.open();
    generator::Random random(seed + 1000);
    std::vector<Probe> probes;
    // Added in the order 1, 10, 40, so probes.back() is the 40-consultation patient that the later
    // measurements use.
    for (int consultations : {1, 10, 40})
        probes.push_back(
            {int(generator::addPatient(c, random, consultations, kProbePlanItems)), consultations});
    return probes;
}

// The statements the window runs when it opens on a patient, straight through the
// db layer: the extra-field configuration, the patient, the latest four
// consultations, the plan of the latest and its sums, the charts' consultations.
void openingStatements(db::Connection& connection, int patient, Laps& laps) {
    db::Transaction t(connection);
    db::Query q(t);
    q.setSql(QStringLiteral(
        "SELECT CRE_E1A_U, CRE_E2A_U, CRE_E3A_U, CRE_E4A_U, CRE_E1E_U, CRE_E2E_U, CRE_E3E_U, "
        "CRE_E1A_N, CRE_E2A_N, CRE_E3A_N, CRE_E4A_N, CRE_E1E_N, CRE_E2E_N, CRE_E3E_N "
        "FROM CONFIG_RELATORIOS"));
    // Opened and closed only so the statement runs; no field is read.
    q.open();
    q.close();
    laps.lap(QStringLiteral("extra fields"));
    if (!patients::loadPatient(t, patient))
        throw failure(QStringLiteral("no patient %1").arg(patient));
    laps.lap(QStringLiteral("patient"));
    consultations::openLatestFour(q, patient, {});
    // latest is the code in the first row, or 0 if the patient has none. The remaining rows are
    // stepped through so that fetching them is counted.
    const qint64 latest = q.eof() ? 0 : q.field(QStringLiteral("CON_COD__")).asInteger();
    while (!q.eof()) q.next();
    q.close();
    laps.lap(QStringLiteral("latest four consultations"));
    PlanStore store(consultationPlanOwner(), t);
    store.readPlan(q, latest);
    laps.lap(QStringLiteral("plan"));
    store.readSums(latest);
    laps.lap(QStringLiteral("plan sums"));
    reference::readGrowthVisits(t, patient);
    laps.lap(QStringLiteral("qryGraficoIMC"));
}

// Returns the first column of the first row as a double, or 0 when there is no row. The
// transaction is never committed.
double scalar(db::Connection& connection, const QString& sql) {
    db::Transaction t(connection);
    db::Query q(t);
    q.setSql(sql);
    q.open();
    return q.eof() ? 0 : q.field(0).asDouble();
}

// Commits at once, so every change made through it is visible to the window.
void execute(db::Connection& connection, const QString& sql) {
    db::Transaction t(connection);
    db::Query q(t);
    q.setSql(sql);
    q.exec();
    t.commit();
}

struct Portion {
    int group = 0;
    QString meal;
};

// A meal and group that the plan has no item for, and the meal and group of its
// first item.
std::pair<Portion, Portion> portionsFor(const std::vector<PlanRow>& plan) {
    // Collects every (meal, group) pair the plan already holds.
    std::set<std::pair<QString, int>> taken;
    for (const PlanRow& r : plan) taken.insert({r.meal, r.group});
    if (plan.empty()) throw failure(QStringLiteral("the plan is empty"));
    const Portion existing{plan.front().group, plan.front().meal};
    // Tries meals in the order meals() gives and groups 19 to 26, returning the first pair the
    // plan lacks. If the first meal already has group 19, it tries group 20 of that meal next.
    for (const Meal& meal : meals())
        for (int group = 19; group <= 26; ++group)
            if (!taken.count({meal.label, group})) return {Portion{group, meal.label}, existing};
    throw failure(QStringLiteral("the plan has every meal and group"));
}

// Runs the patient-window measurements against the main window's connection. recomputeStatistics
// sets suffix_, and after that every measurement is renamed and marked diagnostic.
class PatientWindowBench {
public:
    PatientWindowBench(Session& s, TfrmMenu& menu, const std::vector<Probe>& probes)
        : s_(s), menu_(menu), connection_(menu.BancoDeDados()), probes_(probes) {}

    void opening(const Probe& probe);
    void newConsultation(const Probe& probe);
    void planPortion(const Probe& probe);

    void planSums(const Probe& probe);
    void recomputeStatistics();

private:
    void preparedOnce(qint64 consultation, const Portion& portion, int items);
    QString suffix_;  // set once the index statistics are recomputed
    std::unique_ptr<TfrmPaciente> openWindow(int code);
    // Gives "1 consultation", but "10 consultations" and "40 consultations".
    QString scaleOf(const Probe& probe) const {
        return QStringLiteral("%1 consultation%2")
            .arg(probe.consultations)
            .arg(probe.consultations == 1 ? "" : "s");
    }

    Session& s_;
    TfrmMenu& menu_;
    // The main window's connection, so baseline statements run on the same connection the window
    // uses.
    db::Connection& connection_;
    std::vector<Probe> probes_;
};

// Opens a window for setting up a measurement, outside any timing, and ends with expectQuiet on
// the session's recorded boxes and modal dialogs.
std::unique_ptr<TfrmPaciente> PatientWindowBench::openWindow(int code) {
    auto window = std::make_unique<TfrmPaciente>(menu_.context(), &menu_);
    window->SelecionarPaciente(code);
    showAndWaitForPaint(window.get(), window.get());
    expectQuiet(s_.boxes, s_.modals, QStringLiteral("opening the patient window"));
    return window;
}

void PatientWindowBench::opening(const Probe& probe) {
    Measure m;
    m.operation = QStringLiteral("open the patient window") + suffix_;
    m.scale = scaleOf(probe);
    m.diagnostic = !suffix_.isEmpty();
    m.run = [&](Laps& laps) {
        auto window = std::make_unique<TfrmPaciente>(menu_.context(), &menu_);
        laps.lap(QStringLiteral("build the window"));
        window->SelecionarPaciente(probe.code);
        laps.lap(QStringLiteral("SelecionarPaciente: queries and controls"));
        showAndWaitForPaint(window.get(), window.get());
        laps.lap(QStringLiteral("show and first paint"));
        expectQuiet(s_.boxes, s_.modals, m.operation);
        // The window shows at most four consultations: 1 for the first probe and 4 for the others.
        if (window->consultasMostradas() != std::min(4, probe.consultations))
            throw failure(
                QStringLiteral("%1 consultations shown").arg(window->consultasMostradas()));
    };
    m.baseline = [&](Laps& laps) { openingStatements(connection_, probe.code, laps); };
    s_.harness.measure(m);
}

void PatientWindowBench::newConsultation(const Probe& probe) {
    std::unique_ptr<TfrmPaciente> window;
    try {
        window = openWindow(probe.code);
    } catch (const std::exception& e) {
        s_.harness.fail(QStringLiteral("new consultation"), scaleOf(probe),
                        QString::fromUtf8(e.what()));
        return;
    }
    // Read once so the baseline saves the same progress notes the window would.
    const QString notes = window->findChild<QPlainTextEdit*>("txtAndamento")->toPlainText();
    qint64 added = 0;
    Measure m;
    m.operation = QStringLiteral("new consultation, type the weight, confirm");
    m.scale = scaleOf(probe);
    m.run = [&](Laps& laps) {
        clickButton(window.get(), QStringLiteral("btnNovaConsulta"));
        laps.lap(QStringLiteral("new consultation: date, insert, columns"));
        typeText(window->grade()->value(QStringLiteral("txtPeso"), 1), kWeight);
        laps.lap(QStringLiteral("type the weight"));
        clickButton(window.get(), QStringLiteral("btnConfirmaConsulta"));
        laps.lap(QStringLiteral("confirm: update, commit, reload, chooser"));
        settle();
        laps.lap(QStringLiteral("repaint"));
        expectQuiet(s_.boxes, s_.modals, m.operation,
                    {QStringLiteral("frmGeraData"), QStringLiteral("frmConfirmaConsulta")});
        // The new consultation's code is kept so the between step can check it and remove it.
        added = window->consultaAtual();
    };
    // The patient keeps 40 consultations: the one just confirmed goes.
    m.between = [&] {
        const double weight = scalar(
            connection_,
            QStringLiteral("SELECT CON_PES__ FROM CONSULTAS WHERE CON_COD__ = %1").arg(added));
        // Compared exactly against 31.5: the typed "31,5" has to arrive as that value.
        if (weight != 31.5)
            throw failure(QStringLiteral("the new consultation holds the weight %1").arg(weight));
        execute(connection_,
                QStringLiteral("DELETE FROM CONSULTAS WHERE CON_COD__ = %1").arg(added));
        // Reloads the window after the delete, so the next run starts from the same 40
        // consultations.
        window->SelecionarPaciente(probe.code);
        settle();
    };
    m.baseline = [&](Laps& laps) {
        db::Transaction t(connection_);
        const consultations::LatestConsultation latest =
            consultations::latestConsultation(t, probe.code);
        const qint64 code = consultations::nextConsultationCode(t);
        consultations::insertConsultation(t, code, probe.code, QDate::currentDate(), 10,
                                          latest.menuType, latest.code);
        laps.lap(QStringLiteral("latest, code, insert with the plan copied"));
        // Gives kWeight for CON_PES__ and an empty text for every other column.
        consultations::updateConsultation(t, code, [](const QString& column) {
            return column == QLatin1String("CON_PES__") ? kWeight : QString();
        });
        consultations::saveProgressNotes(t, probe.code, notes);
        laps.lap(QStringLiteral("update consultation and notes"));
        t.commit();
        laps.lap(QStringLiteral("commit"));
        // Runs after the last lap, so removing the baseline's consultation isn't counted.
        execute(connection_,
                QStringLiteral("DELETE FROM CONSULTAS WHERE CON_COD__ = %1").arg(code));
    };
    s_.harness.measure(m);
}

void PatientWindowBench::planPortion(const Probe& probe) {
    std::unique_ptr<TfrmPaciente> window;
    std::pair<Portion, Portion> portions;
    try {
        window = openWindow(probe.code);
        // Switches to the plan tab and settles before anything is timed.
        window->findChild<QTabWidget*>("pgcPaciente")->setCurrentWidget(
            window->findChild<QWidget*>("tabPlanoAlimentacao"));
        settle();
        portions = portionsFor(window->plano()->plan().rows());
    } catch (const std::exception& e) {
        s_.harness.fail(QStringLiteral("add a portion"), scaleOf(probe),
                        QString::fromUtf8(e.what()));
        return;
    }
    // Fixed before any run: each run works on this consultation, and this is the size of its plan.
    const qint64 consultation = window->consultaAtual();
    const int items = int(window->plano()->plan().rows().size());

    const auto measure = [&](const QString& operation, const Portion& portion, int itemsAfter) {
        Measure m;
        m.operation = operation + suffix_;
        m.scale = QStringLiteral("%1 items").arg(items);
        m.diagnostic = !suffix_.isEmpty();
        // Entering edit mode with btnAlterarConsulta and its settle come before skip(), so only
        // InsereGrupo and the repaint are timed.
        m.run = [&](Laps& laps) {
            clickButton(window.get(), QStringLiteral("btnAlterarConsulta"));
            settle();
            laps.skip();
            window->plano()->InsereGrupo(portion.group, portion.meal);
            laps.lap(QStringLiteral("InsereGrupo: statements, grid, totals"));
            settle();
            laps.lap(QStringLiteral("repaint"));
            expectQuiet(s_.boxes, s_.modals, operation);
            // A new item adds one row to the plan; one more of an existing item leaves the count
            // unchanged.
            if (int(window->plano()->plan().rows().size()) != itemsAfter)
                throw failure(QStringLiteral("the plan shows %1 items")
                                  .arg(window->plano()->plan().rows().size()));
        };
        // Cancelling the consultation rolls the portion back.
        m.between = [&] {
            clickButton(window.get(), QStringLiteral("btnCancelaConsulta"));
            settle();
            expectQuiet(s_.boxes, s_.modals, QStringLiteral("cancel"));
        };
        m.baseline = [&](Laps& laps) {
            db::Transaction t(connection_);
            PlanStore store(consultationPlanOwner(), t);
            store.addPortion(consultation, portion.group, portion.meal);
            laps.lap(QStringLiteral("find and insert or update"));
            db::Query q(t);
            store.readPlan(q, consultation);
            laps.lap(QStringLiteral("plan"));
            store.readSums(consultation);
            laps.lap(QStringLiteral("plan sums"));
            // Rolled back, so every baseline run starts from the same plan.
            t.rollback();
        };
        s_.harness.measure(m);
    };
    measure(QStringLiteral("add a portion: new item"), portions.first, items + 1);
    // After the statistics are recomputed, only the new-item case is measured again.
    if (!suffix_.isEmpty()) return;
    measure(QStringLiteral("add a portion: one more of an item"), portions.second, items);
    preparedOnce(consultation, portions.first, items);
}

// The database's index statistics stay as they were when the indexes were made
// (empty tables) until someone recomputes them; the optimizer plans by them.
void PatientWindowBench::recomputeStatistics() {
    QStringList indexes;
    {
        db::Transaction t(connection_);
        db::Query q(t);
        q.setSql(QStringLiteral(
            "SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
        // Trimmed, because the index name column is fixed-width and padded.
        for (q.open(); !q.eof(); q.next()) indexes << q.field(0).asText();
    }
    for (const QString& index : indexes)
        execute(connection_, QStringLiteral("SET STATISTICS INDEX ") + index);
    suffix_ = QStringLiteral(" (after SET STATISTICS)");
}

void PatientWindowBench::planSums(const Probe& probe) {
    qint64 latest = 0;
    try {
        db::Transaction t(connection_);
        // The latest consultation is looked up once, outside the timing.
        latest = consultations::latestConsultation(t, probe.code).code;
    } catch (const std::exception& e) {
        s_.harness.fail(QStringLiteral("plan sums"), scaleOf(probe), QString::fromUtf8(e.what()));
        return;
    }
    Measure m;
    // Before recomputing, the name says the statistics are as they were made; afterwards it
    // carries suffix_.
    m.operation = QStringLiteral("plan sums statement") +
                  (suffix_.isEmpty() ? QStringLiteral(" (index statistics as made)") : suffix_);
    m.scale = QStringLiteral("%1 items").arg(kProbePlanItems);
    m.diagnostic = true;
    m.run = [&](Laps& laps) {
        db::Transaction t(connection_);
        PlanStore(consultationPlanOwner(), t).readSums(latest);
        laps.lap(QStringLiteral("plan sums"));
    };
    s_.harness.measure(m);
}

// The statements of "add a portion: new item" as the baseline runs them, but each
// prepared once and executed again on every run: what preparing costs.
void PatientWindowBench::preparedOnce(qint64 consultation, const Portion& portion, int items) {
    const PlanOwner owner = consultationPlanOwner();
    db::Transaction t(connection_);
    // All four statements are set up once, outside the runs; each run only binds parameters and
    // executes.
    db::Query find(t), insert(t), plan(t), sums(t);
    find.setSql(plansql::findItem(owner));
    insert.setSql(plansql::insertItem(owner));
    plan.setSql(plansql::planQuery(owner));
    sums.setSql(plansql::totals(owner));
    Measure m;
    m.operation = QStringLiteral("add a portion: the same statements prepared once");
    m.scale = QStringLiteral("%1 items").arg(items);
    m.diagnostic = true;
    m.run = [&](Laps& laps) {
        find.param(owner.mealColumn).setText(portion.meal);
        find.param(owner.groupColumn).setInteger(portion.group);
        find.param(owner.ownerColumn).setInteger(consultation);
        find.open();
        // The item must be absent. The rollback at the end of every run keeps it so for the next
        // one.
        if (!find.eof()) throw failure(QStringLiteral("the item exists already"));
        find.close();
        insert.param(owner.ownerColumn).setInteger(consultation);
        insert.param(owner.mealColumn).setText(portion.meal);
        insert.param(owner.groupColumn).setInteger(portion.group);
        insert.exec();
        laps.lap(QStringLiteral("find and insert"));
        plan.param(owner.planParam).setInteger(consultation);
        int rows = 0;
        for (plan.open(); !plan.eof(); plan.next()) ++rows;
        plan.close();
        laps.lap(QStringLiteral("plan"));
        sums.param(owner.totalsParam).setInteger(consultation);
        sums.open();
        sums.close();
        laps.lap(QStringLiteral("plan sums"));
        // Rolled back before the row check, so a failing run still leaves the plan as it was. rows
        // was counted before the rollback and must be one more than items.
        t.rollback();
        if (rows != items + 1) throw failure(QStringLiteral("the plan has %1 items").arg(rows));
    };
    s_.harness.measure(m);
}

}  // namespace

void measurePatientWindow(Session& s, const QString& path, quint64 seed) {
    std::vector<Probe> probes;
    std::unique_ptr<TfrmMenu> menu;
    try {
        // The probes are added before the main window opens. Either step failing records one
        // failure for the whole patient window.
        probes = addProbes(path, seed);
        menu = openMainWindow(s.boxes, path);
    } catch (const std::exception& e) {
        s.harness.fail(QStringLiteral("patient window"), QStringLiteral("practice"),
                       QString::fromUtf8(e.what()));
        return;
    }
    PatientWindowBench bench(s, *menu, probes);
    // Opening is measured for all three probes; the rest use only the 40-consultation patient.
    for (const Probe& probe : probes) bench.opening(probe);
    bench.newConsultation(probes.back());
    bench.planPortion(probes.back());
    bench.planSums(probes.back());
    // The same with fresh index statistics, for the diagnostics.
    try {
        bench.recomputeStatistics();
    } catch (const std::exception& e) {
        s.harness.fail(QStringLiteral("SET STATISTICS"), QString(), QString::fromUtf8(e.what()));
        return;
    }
    // With suffix_ now set, these repeat the earlier measurements as diagnostics.
    bench.planSums(probes.back());
    bench.opening(probes.back());
    bench.planPortion(probes.back());
}

}  // namespace bench
