#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "bench/datasets.h"
#include "bench/harness.h"
#include "bench/uidriver.h"

class TfrmMenu;

// The operations measured, each with the baseline that does the same database
// work without the windows. Failures are recorded in the harness, never thrown.
namespace bench {

struct Session {
    Harness& harness;
    DataCache& data;
    RecordedMessages& boxes;
    ModalDriver& modals;
};

// The main window as the program starts it on the database at `path`: settings
// written, window built, FormCreate, shown and painted. Throws when it does not
// come up connected without a box.
std::unique_ptr<TfrmMenu> openMainWindow(RecordedMessages& boxes, const QString& path);

// Start-up to the main window listing every patient of the database at `path`.
void measureStartup(Session& session, const QString& path, int patients, const QString& scale);
// The list's reads: the whole list in one statement (what the window read
// before), the change stamp, the first and the last page.
void measureListQuery(Session& session, const QString& path, int patients, const QString& scale);
// A search keystroke in the main window: the first letter (stamp, list start,
// seek) and each letter after it (seek, the cursor moves to the first name).
void measureSearch(Session& session, const QString& path, int patients, const QString& scale);

// The patient window on the practice database at `path`: opening it on patients
// with 1, 10 and 40 consultations, a new consultation with its weight, and a
// portion added on the plan page.
void measurePatientWindow(Session& session, const QString& path, quint64 seed);
// The growth charts of the patient window: the sex changed with the charts shown,
// and the chart shown printed to PDF.
void measureCharts(Session& session, const QString& path, quint64 seed);

// The baseline of a printout: the strings drawn one per line on A4 pages of a PDF
// at `path`, with no layout.
void drawStraight(const QString& path, const QStringList& texts);

// On a patient of 40 consultations with plans of 20 items added to the practice at
// `path`: the history window shown and painted, and the plan, menu and history
// written as PDF.
void measureReports(Session& session, const QString& path, quint64 seed);

// The searches window on the practice database at `path`: the appointment search
// over the 365 days from the generator's base date and the payment search
// ("TODOS") over the 365 days before it, from the click to the list laid out; the
// preview's first page and the whole list as PDF as diagnostics.
void measureSearches(Session& session, const QString& path);

// The configuration window on the practice database at `path` with a stored
// 1000 x 750 logo: opening it until painted, and a general "Confirmar" with a new
// logo of that size.
void measureConfigWindow(Session& session, const QString& path);

// The plan templates on the practice database at `path` with 500 templates of the
// user added: the patient window's template menu opened and a 20-item template
// applied over a 20-item plan; the search dialog opened and a search; a 20-item
// template shown and a portion added on the configuration window's template page.
void measureTemplates(Session& session, const QString& path, quint64 seed);

// The program started as a separate process, to the main window painted with the
// list of the database at `path`; the baseline is a separate process that shows an
// empty main window and connects.
void measureProcessStart(Session& session, const QString& program, const QString& path,
                         int patients, const QString& scale);
// That separate run (or its baseline): prints "elapsedMs=<ms>" (from main() to the
// painted window and the list read) and "rows=<n>". Returns the exit code.
int startChild(const QString& path, bool baseline, qint64 sinceMainNs);

// Peak resident memory of a separate run of this program with the main window on
// the database at `path` ("-": an empty main window, for reference).
void measureMemory(Session& session, const QString& program, const QString& path,
                   const QString& scale);
// That separate run: prints "VmHWM=<kB>", "VmRSS=<kB>" and "rows=<n>". Returns
// the exit code.
int memoryChild(const QString& path);

// A whole backup of the database at `path` (snapshot, archive, verification)
// against zip -9 of a snapshot of the same database; the restore as a diagnostic.
void measureBackup(Session& session, const QString& path, const QString& scale);

}  // namespace bench
