/*
 * Times backup and restore of the database at path. A snapshot is taken once, outside any
 * measurement. Full backups are then timed with per-stage laps against a zip -9 of that snapshot.
 * Next, the archive stage alone is timed, with the multi-core writer and with a one-thread libzip
 * writer. Finally one archive is restored. Each Measure hands the harness a run, an optional
 * baseline and a between step that empties the archive folder.
 */
#include <zip.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "admin/backupjob.h"
#include "admin/restorejob.h"
#include "app/settings.h"
#include "bench/scenarios.h"

namespace bench {
namespace {

std::runtime_error failure(const QString& text) {
    return std::runtime_error(text.toStdString());
}

// Removes files only. Run between measurements so each write starts in an empty folder: ZIP_EXCL
// refuses an existing archive, and zip would update an existing one.
void emptyFolder(const QString& folder) {
    QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files)) dir.remove(name);
}

// Charges the backup's stages to laps as its progress passes their ends.
admin::Progress stageLaps(Laps& laps, int& stage) {
    // Progress 0.05 ends the snapshot stage and 0.8 ends the archive stage. stage makes each lap
    // fire once. laps and stage are captured by reference and must outlive the backup call.
    return [&laps, &stage](double done) {
        if (stage == 0 && done >= 0.05) {
            laps.lap(QStringLiteral("snapshot (nbackup + restore) and its check"));
            stage = 1;
        } else if (stage == 1 && done >= 0.8) {
            laps.lap(QStringLiteral("archive (blocks deflated on every core, libzip)"));
            stage = 2;
        }
    };
}

// What the archive writer did before it used every core: libzip deflating the
// file at level 9 on one thread, then verified the same way. Kept as a yardstick.
void writeOnOneThread(const QString& source, const QString& archive) {
    int code = 0;
    // ZIP_EXCL makes the open fail when the archive already exists.
    zip_t* za = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_EXCL, &code);
    if (!za) throw failure(QStringLiteral("zip_open %1").arg(code));
    zip_source_t* src = zip_source_file(za, QFile::encodeName(source).constData(), 0, -1);
    // With no source there is nothing to add, and index -1 sends the code to the error path.
    const zip_int64_t index = src ? zip_file_add(za, admin::kEntryName, src, ZIP_FL_ENC_UTF_8) : -1;
    // zip_close does the deflating and writing, so its failure is handled like that of the steps
    // before it.
    if (index < 0 || zip_set_file_compression(za, zip_uint64_t(index), ZIP_CM_DEFLATE, 9) != 0 ||
        zip_close(za) != 0) {
        const QString why = QString::fromUtf8(zip_strerror(za));
        // libzip takes the source only when zip_file_add succeeds; otherwise it is freed here.
        if (index < 0 && src) zip_source_free(src);
        // Frees the archive handle without writing a file.
        zip_discard(za);
        throw failure(QStringLiteral("libzip: ") + why);
    }
}

// zip -9 of the snapshot into the folder: every measurement's baseline.
void zip9(const QString& snapshot, const QString& archives, Laps& laps) {
    QProcess zip;
    // -j stores the snapshot under its bare file name; -q silences output.
    zip.start(QStringLiteral("zip"),
              {QStringLiteral("-9"), QStringLiteral("-j"), QStringLiteral("-q"),
               archives + QStringLiteral("/zip9.zip"), snapshot});
    // Waits with no time limit; a start failure or a non-zero exit throws with zip's error output.
    if (!zip.waitForFinished(-1) || zip.exitCode() != 0)
        throw failure(QStringLiteral("zip -9 failed: ") +
                      QString::fromLocal8Bit(zip.readAllStandardError()));
    laps.lap(QStringLiteral("zip -9 of the snapshot"));
}

// The archive stage alone, written by `write` and verified, against zip -9.
void measureArchive(Session& s, const QString& operation, const QString& scale,
                    const QString& snapshot, const QString& archives,
                    const std::function<void(const QString&)>& write) {
    // The snapshot's size is handed to verifyArchive together with each archive it checks.
    const qint64 size = QFileInfo(snapshot).size();
    Measure m;
    m.operation = operation;
    m.scale = scale;
    m.diagnostic = true;
    m.run = [&](Laps& laps) {
        const QString archive = archives + QStringLiteral("/DADOS.zip");
        write(archive);
        laps.lap(QStringLiteral("archive written"));
        admin::verifyArchive(archive, size, {}, {});
        laps.lap(QStringLiteral("archive read back to the end"));
    };
    m.baseline = [&](Laps& laps) { zip9(snapshot, archives, laps); };
    m.between = [&] { emptyFolder(archives); };
    s.harness.measure(m);
}

}  // namespace

void measureBackup(Session& s, const QString& path, const QString& scale) {
    QTemporaryDir out;
    const admin::Engine engine{QString(), databaseUser(), databasePassword()};
    // The baseline compresses a snapshot of the same database with zip -9.
    const QString snapshot = admin::freshName(out.path(), QStringLiteral("snapshot"));
    try {
        admin::takeSnapshot(engine, path, snapshot);
    } catch (const std::exception& e) {
        s.harness.fail(QStringLiteral("backup"), scale, QString::fromUtf8(e.what()));
        return;
    }
    const QString archives = out.path() + QStringLiteral("/archives");
    QDir().mkpath(archives);
    QString archive;
    Measure m;
    m.operation = QStringLiteral("backup: snapshot, archive, verification");
    m.scale = scale;
    m.run = [&](Laps& laps) {
        int stage = 0;
        archive = admin::runBackup(
            {path, engine, archives, {}, [] { return QDateTime::currentDateTime(); }},
            stageLaps(laps, stage));
        laps.lap(QStringLiteral("verification (read back to the end)"));
    };
    m.baseline = [&](Laps& laps) { zip9(snapshot, archives, laps); };
    m.between = [&] { emptyFolder(archives); };
    s.harness.measure(m);

    measureArchive(s, QStringLiteral("archive alone: blocks deflated on every core"), scale,
                   snapshot, archives,
                   [&](const QString& archive) { admin::writeArchive(snapshot, archive, {}, {}); });
    measureArchive(s, QStringLiteral("archive alone: libzip deflate 9 on one thread"), scale,
                   snapshot, archives,
                   [&](const QString& archive) { writeOnOneThread(snapshot, archive); });

    // The restore of one such archive over the same file, nobody else attached.
    archive = admin::runBackup(
        {path, engine, archives, {}, [] { return QDateTime::currentDateTime(); }}, {});
    Measure r;
    r.operation = QStringLiteral("restore: extract, prove, validate, replace");
    r.scale = scale;
    r.diagnostic = true;
    r.run = [&](Laps& laps) {
        // Each run restores that one archive over path, with empty callbacks and no progress.
        admin::runRestore({path, engine, archive, {}}, {[] {}, [] {}}, {});
        laps.lap(QStringLiteral("restore"));
    };
    s.harness.measure(r);
}

}  // namespace bench
