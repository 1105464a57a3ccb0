// The main window's operations: start-up with the whole patient list, the parts of
// its list query, the search keystrokes, and its resident memory.
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QProcess>
#include <QRandomGenerator>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "app/frmmenu.h"
#include "app/patientlist.h"
#include "app/patientpages.h"
#include "app/settings.h"
#include "app/startup.h"
#include "bench/scenarios.h"
#include "db/connection.h"
#include "db/query.h"
#include "db/transaction.h"

namespace bench {
namespace {

// Returns the exception rather than throwing it, so each call site reads `throw failure(...)`; the
// QString is converted to std::string for what().
std::runtime_error failure(const QString& text) {
    return std::runtime_error(text.toStdString());
}

// Opens a new connection to the database file at path with the configured user and password,
// separate from any window's. The caller owns it through the returned pointer, and it is already
// open, so a transaction can start on it at once.
std::unique_ptr<db::Connection> connect(const QString& path) {
    auto c = std::make_unique<db::Connection>();
    c->setDatabaseName(path);
    c->setUser(databaseUser());
    c->setPassword(databasePassword());
    c->open();
    return c;
}

// The whole list in one statement, in this database's order: what the main window
// read before it read pages, kept as the baseline.
QStringList listSql(const QString& path) {
    auto c = connect(path);
    db::Transaction t(*c);
    db::Query q(t);
    q.setSql(QStringLiteral("SELECT CRE_ORD_M FROM CONFIG_RELATORIOS"));
    q.open();
    // Only the first row of CONFIG_RELATORIOS is read. A nonzero CRE_ORD_M sorts by PAC_CON_P and
    // PAC_CON_H before the name; zero sorts by the name first.
    const QString order = q.field(0).asInteger() != 0
                              ? QStringLiteral("PAC_CON_P, PAC_CON_H, PAC_NOM__")
                              : QStringLiteral("PAC_NOM__, PAC_CON_P, PAC_CON_H");
    // Returned as two lines of one statement. The :PACIENTE text is wrapped in % on both sides, so
    // an empty text gives '%%' and matches every non-null name.
    return {
        QStringLiteral("SELECT PAC_COD__, PAC_NOM__, PAC_SEX__, PAC_NAS__, PAC_COR__, PAC_FON_1, "
                       "PAC_FON_2, PAC_CEL__, PAC_IDA__, PAC_CON_P, PAC_CON_H"),
        QStringLiteral("FROM PACIENTES WHERE PAC_NOM__ LIKE '%' || :PACIENTE || '%' ORDER BY ") +
            order};
}

// Opens the list statement with an empty search text and fetches every row
// without converting any value. Returns the number of rows.
int fetchAll(db::Query& q, const QStringList& sql) {
    q.setSql(sql);
    // An empty search text makes the LIKE match every non-null name, so the count is the whole
    // list.
    q.param(QStringLiteral("PACIENTE")).setText(QString());
    q.open();
    int rows = 0;
    // Only the cursor is stepped and no field is read, so the time covers fetching alone.
    for (; !q.eof(); q.next()) ++rows;
    q.close();
    return rows;
}

// Looks up the result grid by its object name; start-up waits on its viewport to paint. Throws
// instead of returning null, so callers use the pointer directly.
QTableView* grid(TfrmMenu& menu) {
    auto* view = menu.findChild<QTableView*>(QStringLiteral("grdResultado"));
    if (!view) throw failure(QStringLiteral("the main window has no grdResultado"));
    return view;
}

// Start-up counts as done only if no message box appeared, the window's connection is open on
// path, and the list model holds exactly its first page. take() empties the recorded boxes, so
// later checks see only new ones.
void checkStarted(TfrmMenu& menu, RecordedMessages& boxes, const QString& path, int patients) {
    const QStringList shown = boxes.take();
    if (!shown.isEmpty())
        throw failure(QStringLiteral("start-up showed: ") + shown.join(QStringLiteral(" | ")));
    if (!menu.BancoDeDados().isOpen() || menu.BancoDeDados().databaseName() != path)
        throw failure(QStringLiteral("the main window is not connected to ") + path);
    // A practice smaller than a page expects every patient listed; a larger one expects exactly
    // kPage rows.
    const int page = std::min(patients, PatientListModel::kPage);
    // A negative patients count skips the row check; openMainWindow passes -1.
    if (patients >= 0 && menu.patientList().rowCount() != page)
        throw failure(QStringLiteral("the list shows %1 patients, not its first page of %2")
                          .arg(menu.patientList().rowCount())
                          .arg(page));
}

// Accepts only capital ASCII letters and spaces, and never a leading space, so each character
// survives toLatin1() and can be typed as one key click. "MAR " passes; " MAR", "Mar" and "JOÃO"
// fail.
bool plainLetters(const QString& prefix) {
    if (prefix.startsWith(QLatin1Char(' '))) return false;
    for (QChar c : prefix)
        if (!(c >= QLatin1Char('A') && c <= QLatin1Char('Z')) && c != QLatin1Char(' '))
            return false;
    return true;
}

// Takes the first line that starts with name and parses the number after it. For "VmRSS:\t  51234
// kB" it skips the name plus the colon, trims, splits on spaces and returns 51234. Returns -1 when
// no line matches, which includes an empty status.
qint64 statusKb(const QByteArray& status, const char* name) {
    for (const QByteArray& line : status.split('\n')) {
        if (!line.startsWith(name)) continue;
        return line.mid(int(qstrlen(name)) + 1).trimmed().split(' ').front().toLongLong();
    }
    return -1;
}

// Prints two name=value lines in kB, such as startHWM and startRSS, which runChild parses in the
// parent. An unreadable status file yields -1 for both.
void printMemory(const char* moment) {
    QFile file(QStringLiteral("/proc/self/status"));
    const QByteArray status = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    std::printf("%sHWM=%lld\n%sRSS=%lld\n", moment, statusKb(status, "VmHWM"), moment,
                statusKb(status, "VmRSS"));
}

}  // namespace

std::unique_ptr<TfrmMenu> openMainWindow(RecordedMessages& boxes, const QString& path) {
    // The path is written under CaminhoBD before the window is built. checkStarted then confirms
    // that the window really connected to that path.
    GravaRegistro(kChaveRegistro, true, path, QStringLiteral("CaminhoBD"));
    auto menu = std::make_unique<TfrmMenu>([] { return 1280; });
    if (!menu->FormCreate()) throw failure(QStringLiteral("FormCreate refused to start"));
    showAndWaitForPaint(menu.get(), grid(*menu)->viewport());
    // -1 skips the row check, because the patient count isn't known here.
    checkStarted(*menu, boxes, path, -1);
    return menu;
}

void measureStartup(Session& s, const QString& path, int patients, const QString& scale) {
    const QString operation = QStringLiteral("start-up to the listed main window");
    // The setting is written once, outside the timed run.
    GravaRegistro(kChaveRegistro, true, path, QStringLiteral("CaminhoBD"));
    Measure m;
    m.operation = operation;
    m.scale = scale;
    // The window is a local of the run, so each repetition builds and destroys its own window and
    // starts from nothing.
    m.run = [&](Laps& laps) {
        auto menu = std::make_unique<TfrmMenu>([] { return 1280; });
        laps.lap(QStringLiteral("build the window"));
        if (!menu->FormCreate()) throw failure(QStringLiteral("FormCreate refused to start"));
        laps.lap(QStringLiteral("FormCreate: connect, list query, model"));
        showAndWaitForPaint(menu.get(), grid(*menu)->viewport());
        laps.lap(QStringLiteral("show and first paint"));
        // Checked after the last lap, so verification isn't timed.
        checkStarted(*menu, s.boxes, path, patients);
    };
    // The floor for start-up: a plain main window shown and painted, plus a bare connection, with
    // no list code involved.
    m.baseline = [&](Laps& laps) {
        QMainWindow empty;
        empty.resize(1015, 733);
        showAndWaitForPaint(&empty, &empty);
        laps.lap(QStringLiteral("empty main window shown"));
        auto c = connect(path);
        laps.lap(QStringLiteral("connect"));
    };
    s.harness.measure(m);
}

void measureListQuery(Session& s, const QString& path, int patients, const QString& scale) {
    std::unique_ptr<db::Connection> c;
    QStringList sql;
    try {
        // Failing to read the order or to connect records one failure under "list query" and skips
        // every diagnostic below.
        sql = listSql(path);
        c = connect(path);
    } catch (const std::exception& e) {
        s.harness.fail(QStringLiteral("list query"), scale, QString::fromUtf8(e.what()));
        return;
    }
    // Every measurement here is marked diagnostic and shares the scale. body is any callable that
    // takes Laps&.
    const auto diagnostic = [&](const QString& operation, auto body) {
        Measure m;
        m.operation = operation;
        m.scale = scale;
        m.diagnostic = true;
        m.run = body;
        s.harness.measure(m);
    };
    diagnostic(QStringLiteral("whole list statement, fetched raw (what the window read before)"),
               [&](Laps& laps) {
                   db::Transaction t(*c);
                   db::Query q(t);
                   const int rows = fetchAll(q, sql);
                   laps.lap(QStringLiteral("fetch"));
                   // The single statement must return exactly one row per patient.
                   if (rows != patients) throw failure(QStringLiteral("%1 rows").arg(rows));
               });
    // One PageReader on this bench's own connection serves all the page diagnostics below.
    patientlist::PageReader reader(*c);
    const int page = std::min(patients, PatientListModel::kPage);
    diagnostic(QStringLiteral("list: change stamp read"), [&](Laps& laps) {
        if (!reader.stamp()) throw failure(QStringLiteral("no change stamp"));
        laps.lap(QStringLiteral("stamp"));
    });
    diagnostic(QStringLiteral("list: first page"), [&](Laps& laps) {
        const auto rows = reader.first(PatientListModel::kPage);
        laps.lap(QStringLiteral("page"));
        if (int(rows.size()) != page) throw failure(QStringLiteral("%1 rows").arg(rows.size()));
    });
    // The key for the before and after pages is found once, untimed, by seeking "M". If nothing is
    // found it stays a default Row, and its empty name shows in any failure text below.
    const patientlist::Row middle = [&] {
        const auto found = reader.seek(QStringLiteral("M"));
        return found ? *found : patientlist::Row{};
    }();
    diagnostic(QStringLiteral("list: seek a name (\"MAR\")"), [&](Laps& laps) {
        const auto found = reader.seek(QStringLiteral("MAR"));
        laps.lap(QStringLiteral("seek"));
        if (!found) throw failure(QStringLiteral("no name begins with MAR"));
    });
    diagnostic(QStringLiteral("list: page after a key"), [&](Laps& laps) {
        const auto rows = reader.after(middle, PatientListModel::kPage);
        laps.lap(QStringLiteral("page"));
        if (rows.empty()) throw failure(QStringLiteral("no rows after ") + middle.name);
    });
    diagnostic(QStringLiteral("list: page before a key"), [&](Laps& laps) {
        const auto rows = reader.before(middle, PatientListModel::kPage);
        laps.lap(QStringLiteral("page"));
        if (rows.empty()) throw failure(QStringLiteral("no rows before ") + middle.name);
    });
    diagnostic(QStringLiteral("list: last page"), [&](Laps& laps) {
        const auto rows = reader.last(PatientListModel::kPage);
        laps.lap(QStringLiteral("page"));
        // The last page, like the first, is a full page, or the whole list when the practice is
        // smaller.
        if (int(rows.size()) != page) throw failure(QStringLiteral("%1 rows").arg(rows.size()));
    });
}

void measureSearch(Session& s, const QString& path, int /*patients*/, const QString& scale) {
    const QString first = QStringLiteral("search: first letter");
    const QString more = QStringLiteral("search: each further letter");
    std::unique_ptr<TfrmMenu> menu;
    QStringList sql;
    try {
        sql = listSql(path);
        // Both the list SQL and the main window are needed; either failing records one failure for
        // the first-letter search and ends here.
        menu = openMainWindow(s.boxes, path);
    } catch (const std::exception& e) {
        s.harness.fail(first, scale, QString::fromUtf8(e.what()));
        return;
    }
    auto* edit = menu->findChild<QLineEdit*>(QStringLiteral("txtBusca"));
    QTableView* view = grid(*menu);
    const PatientListModel& model = menu->patientList();
    std::vector<QString> names;
    std::vector<qint64> codes;
    // Reads every code and name through a separate connection, in the list's own order. names[i]
    // and codes[i] describe the same patient, and i is what scan treats as "first".
    try {
        auto c = connect(path);
        db::Transaction t(*c);
        db::Query q(t);
        q.setSql(sql);
        q.param(QStringLiteral("PACIENTE")).setText(QString());
        for (q.open(); !q.eof(); q.next()) {
            codes.push_back(q.field(0).asInteger());
            names.push_back(q.field(1).asText());
        }
    } catch (const std::exception& e) {
        s.harness.fail(first, scale, QString::fromUtf8(e.what()));
        return;
    }

    // Four letters of names drawn across the list.
    QStringList prefixes;
    // A fixed seed draws the same sequence of prefixes from the same list of names.
    QRandomGenerator random(7);
    // Stops at 64 prefixes or 100000 draws, and duplicates are allowed. Names shorter than four
    // characters, or with anything but capitals and spaces, are passed over.
    for (int tries = 0; prefixes.size() < 64 && tries < 100000 && !names.empty(); ++tries) {
        const QString prefix = names[random.bounded(int(names.size()))].left(4);
        if (prefix.size() == 4 && plainLetters(prefix)) prefixes << prefix;
    }
    if (prefixes.isEmpty()) {
        s.harness.fail(first, scale, QStringLiteral("no name to search for"));
        return;
    }
    // Linear search in list order. Returns the index of the first name starting with prefix, or -1
    // if there is none.
    const auto scan = [&names](const QString& prefix) {
        for (int i = 0; i < int(names.size()); ++i)
            if (names[i].startsWith(prefix)) return i;
        return -1;
    };
    QString typed;
    // Passes only if the box shows exactly what was typed, the grid's current row holds the code
    // of the first matching name in list order, and no message box appeared.
    const auto check = [&] {
        if (edit->text() != typed)
            throw failure(QStringLiteral("the search shows \"%1\"").arg(edit->text()));
        const int row = view->currentIndex().row();
        const int expected = scan(typed);
        if (row < 0 || expected < 0 || model.codeAt(row) != codes[expected])
            throw failure(QStringLiteral("the cursor is not on the first name beginning with ") +
                          typed);
        const QStringList shown = s.boxes.take();
        if (!shown.isEmpty())
            throw failure(QStringLiteral("the search showed: ") +
                          shown.join(QStringLiteral(" | ")));
    };

    int next = 0;
    Measure m;
    m.operation = first;
    m.scale = scale;
    m.run = [&](Laps& laps) {
        // next carries over between repetitions, so successive runs cycle through the prefixes.
        const QString prefix = prefixes[next++ % prefixes.size()];
        edit->clear();
        settle();
        // Clearing the box and its settle happen before skip(), so they are left out of the laps.
        laps.skip();
        QTest::keyClick(edit, prefix[0].toLatin1());
        laps.lap(QStringLiteral("key: stamp, list start, seek, cursor moved"));
        settle();
        laps.lap(QStringLiteral("repaint"));
        // typed is set after the timed steps and before check() and the baseline read it.
        typed = prefix.left(1);
        check();
    };
    // The same reads straight through the page reader: the stamp, the first page,
    // the seek and the pages around the name found.
    patientlist::PageReader reader(menu->BancoDeDados());
    // Seeks typed, the letter the latest run left there, and reads the pages on both sides of the
    // name it finds.
    m.baseline = [&](Laps& laps) {
        if (!reader.stamp()) throw failure(QStringLiteral("no change stamp"));
        reader.first(PatientListModel::kPage);
        const auto found = reader.seek(typed);
        if (!found) throw failure(QStringLiteral("no name begins with ") + typed);
        reader.before(*found, PatientListModel::kPage);
        reader.after(*found, PatientListModel::kPage);
        laps.lap(QStringLiteral("stamp, first page, seek, pages around"));
    };
    s.harness.measure(m);

    int current = -1;
    // Starting at 4 makes the first run begin a new prefix.
    int length = 4;
    Measure k;
    k.operation = more;
    k.scale = scale;
    // Each four-letter prefix gives three timed further letters, so three runs per repetition
    // cover one prefix each.
    k.repetitions = 3 * s.harness.repetitions();
    k.run = [&](Laps& laps) {
        if (length == 4) {
            current = (current + 1) % prefixes.size();
            edit->clear();
            QTest::keyClick(edit, prefixes[current][0].toLatin1());
            settle();
            length = 1;
            laps.skip();
        }
        const QString& prefix = prefixes[current];
        // prefix[length] is the next untyped letter: after "M", length is 1 and it types "A".
        QTest::keyClick(edit, prefix[length].toLatin1());
        ++length;
        laps.lap(QStringLiteral("key: cursor to the first name"));
        settle();
        laps.lap(QStringLiteral("repaint"));
        typed = prefix.left(length);
        check();
    };
    k.baseline = [&](Laps& laps) {
        if (!reader.seek(typed)) throw failure(QStringLiteral("no name begins with ") + typed);
        laps.lap(QStringLiteral("seek"));
    };
    s.harness.measure(k);
}

namespace {

// values holds each name=value line the child printed. wallNs is the parent's own measure of the
// run, from launch to exit.
struct ChildRun {
    QHash<QString, double> values;
    qint64 wallNs = 0;
};

// Runs this program once more with `arguments` and reads the "name=value" lines it
// prints. Throws when it fails.
ChildRun runChild(const QString& program, const QStringList& arguments) {
    QProcess child;
    child.setProgram(program);
    child.setArguments(arguments);
    QElapsedTimer wall;
    wall.start();
    child.start();
    // Waits up to 600000 ms. On timeout the child is killed and reaped before the throw, so none
    // is left running.
    if (!child.waitForFinished(600000)) {
        child.kill();
        child.waitForFinished();
        throw failure(QStringLiteral("the separate run did not end"));
    }
    ChildRun run;
    run.wallNs = wall.nsecsElapsed();
    // A crash or a nonzero exit code becomes a failure that carries the child's standard error.
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        throw failure(QStringLiteral("the separate run failed: ") +
                      QString::fromLocal8Bit(child.readAllStandardError()).trimmed());
    const QString out = QString::fromLocal8Bit(child.readAllStandardOutput());
    for (const QString& line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0) run.values[line.left(eq)] = line.mid(eq + 1).toDouble();
    }
    return run;
}

}  // namespace

void measureProcessStart(Session& s, const QString& program, const QString& path, int patients,
                         const QString& scale) {
    const auto once = [&](Laps& laps, const QString& mode) {
        const ChildRun run = runChild(program, {mode, path});
        // A missing "rows" reads as 0.
        const double rows = run.values.value(QStringLiteral("rows"));
        // The baseline child prints rows=-1, which the rows >= 0 test exempts. The full child must
        // report a first page: all patients, or kPage rows if there are more.
        if (!run.values.contains(QStringLiteral("elapsedMs")) ||
            (rows >= 0 && rows != std::min(patients, PatientListModel::kPage)))
            throw failure(QStringLiteral("the separate run did not list the first patients"));
        // Milliseconds become nanoseconds, so 812.5 becomes 812500000. The rest of the parent's
        // wall time is charged to launch, library loading and exit.
        const auto inside = qint64(run.values.value(QStringLiteral("elapsedMs")) * 1e6);
        laps.record(QStringLiteral("main() to the painted window"), inside);
        laps.record(QStringLiteral("process launch, libraries, exit"), run.wallNs - inside);
    };
    Measure m;
    m.operation = QStringLiteral("program start to the listed main window (own process)");
    m.scale = scale;
    m.diagnostic = true;
    // The two runs differ only in the mode flag passed to the child.
    m.run = [&](Laps& laps) { once(laps, QStringLiteral("--partida-filho")); };
    m.baseline = [&](Laps& laps) { once(laps, QStringLiteral("--partida-filho-base")); };
    s.harness.measure(m);
}

int startChild(const QString& path, bool baseline, qint64 sinceMainNs) {
    QElapsedTimer timer;
    timer.start();
    RecordedMessages boxes;
    // Boxes are recorded for the whole run, and the service is reset to null before returning on
    // either path.
    setMessageService(&boxes);
    int code = 0;
    try {
        std::unique_ptr<QMainWindow> window;
        int rows = 0;
        if (baseline) {
            window = std::make_unique<QMainWindow>();
            window->resize(1015, 733);
            showAndWaitForPaint(window.get(), window.get());
            auto c = connect(path);
            // -1 marks the baseline, which the parent exempts from the row check.
            rows = -1;
        } else {
            std::unique_ptr<TfrmMenu> menu = openMainWindow(boxes, path);
            rows = menu->patientList().rowCount();
            // The menu is moved into window so it stays alive through the printing.
            window = std::move(menu);
        }
        // sinceMainNs is added so that elapsedMs counts from the child's main(), not from this
        // call.
        std::printf("elapsedMs=%.3f\nrows=%d\n", double(sinceMainNs + timer.nsecsElapsed()) / 1e6,
                    rows);
        // Flushed so that the lines reach the parent's pipe before the process ends.
        std::fflush(stdout);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        code = 1;
    }
    setMessageService(nullptr);
    return code;
}

void measureMemory(Session& s, const QString& program, const QString& path, const QString& scale) {
    std::fprintf(stderr, "  resident memory [%s]\n", qPrintable(scale));
    ChildRun run;
    try {
        // One child run supplies every figure. They arrive in kB from /proc.
        run = runChild(program, {QStringLiteral("--memoria-filho"), path});
    } catch (const std::exception& e) {
        s.harness.fail(QStringLiteral("resident memory"), scale, QString::fromUtf8(e.what()));
        return;
    }
    const auto record = [&](const QString& what, const QString& key) {
        // A key the child didn't print is skipped silently; the "-" path prints no search values.
        if (!run.values.contains(key)) return;
        Result r;
        r.operation = what;
        r.scale = scale;
        // kB are divided by 1024, so 51234 kB is recorded as about 50.03 MB.
        r.value = Value{run.values[key] / 1024, QStringLiteral("MB")};
        s.harness.record(r);
    };
    record(QStringLiteral("peak resident (VmHWM) after start-up"), QStringLiteral("startHWM"));
    record(QStringLiteral("resident (VmRSS) after start-up"), QStringLiteral("startRSS"));
    record(QStringLiteral("peak resident (VmHWM) after a first search letter"),
           QStringLiteral("searchHWM"));
}

int memoryChild(const QString& path) {
    RecordedMessages boxes;
    setMessageService(&boxes);
    try {
        // "-" measures an empty, painted main window instead and prints only the start values.
        if (path == QLatin1String("-")) {
            QMainWindow empty;
            empty.resize(1015, 733);
            showAndWaitForPaint(&empty, &empty);
            settle();
            printMemory("start");
            return 0;
        }
        std::unique_ptr<TfrmMenu> menu = openMainWindow(boxes, path);
        settle();
        printMemory("start");
        auto* edit = menu->findChild<QLineEdit*>(QStringLiteral("txtBusca"));
        // A single "M" keystroke; the search values are read after it settles.
        QTest::keyClick(edit, 'M');
        settle();
        printMemory("search");
        std::printf("rows=%d\n", menu->patientList().rowCount());
        std::fflush(stdout);
        setMessageService(nullptr);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        setMessageService(nullptr);
        return 1;
    }
}

}  // namespace bench
