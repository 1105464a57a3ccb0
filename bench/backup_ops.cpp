#include <QDir>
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

void emptyFolder(const QString& folder) {
    QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files)) dir.remove(name);
}

// Charges the backup's stages to laps as its progress passes their ends.
admin::Progress stageLaps(Laps& laps, int& stage) {
    return [&laps, &stage](double done) {
        if (stage == 0 && done >= 0.05) {
            laps.lap(QStringLiteral("snapshot (nbackup + restore) and its check"));
            stage = 1;
        } else if (stage == 1 && done >= 0.8) {
            laps.lap(QStringLiteral("archive (libzip, deflate 9)"));
            stage = 2;
        }
    };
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
    m.baseline = [&](Laps& laps) {
        QProcess zip;
        zip.start(QStringLiteral("zip"),
                  {QStringLiteral("-9"), QStringLiteral("-j"), QStringLiteral("-q"),
                   archives + QStringLiteral("/zip9.zip"), snapshot});
        if (!zip.waitForFinished(-1) || zip.exitCode() != 0)
            throw failure(QStringLiteral("zip -9 failed: ") +
                          QString::fromLocal8Bit(zip.readAllStandardError()));
        laps.lap(QStringLiteral("zip -9 of the snapshot"));
    };
    m.between = [&] { emptyFolder(archives); };
    s.harness.measure(m);

    // The restore of one such archive over the same file, nobody else attached.
    archive = admin::runBackup(
        {path, engine, archives, {}, [] { return QDateTime::currentDateTime(); }}, {});
    Measure r;
    r.operation = QStringLiteral("restore: extract, prove, validate, replace");
    r.scale = scale;
    r.diagnostic = true;
    r.run = [&](Laps& laps) {
        admin::runRestore({path, engine, archive, {}}, {[] {}, [] {}}, {});
        laps.lap(QStringLiteral("restore"));
    };
    s.harness.measure(r);
}

}  // namespace bench
