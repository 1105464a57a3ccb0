/*
 * Makes a backup in stages. It takes a snapshot of the live database into a temporary file beside
 * it, then checks that the snapshot opens and holds the program's tables. It writes the snapshot
 * into an archive under a temporary name in the destination, reads the archive back to verify it,
 * and only then renames it to its timestamped final name. Leftovers deletes the temporary paths on
 * every way out, and every failure becomes an OperationFailed with the same "not created"
 * sentence. Progress runs 0 to 0.05 for the snapshot, 0.05 to 0.8 for writing and 0.8 to 1 for
 * verifying.
 */
#include "backupjob.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "db/error.h"

namespace admin {
namespace {

QString notCreated(const QString& reason) {
    return QStringLiteral("Impossível Continuar. A Cópia de Segurança não foi criada: %1.")
        .arg(reason);
}

QString describeFault(const CopyCheck& check) {
    switch (check.fault) {
        case CopyCheck::DoesNotOpen:
            return QStringLiteral("a cópia do Banco de Dados não pôde ser aberta (%1)")
                .arg(check.detail);
        case CopyCheck::Damaged:
            return QStringLiteral("a cópia do Banco de Dados está danificada (%1)")
                .arg(check.detail);
        case CopyCheck::NotProgram:
            return QStringLiteral("a cópia não contém a tabela %1").arg(check.detail);
        case CopyCheck::None:
            break;
    }
    return {};
}

// Maps a stage's own fraction onto [from, to] of the whole operation.
Progress stage(const Progress& progress, double from, double to) {
    return [progress, from, to](double done) {
        if (progress) progress(from + (to - from) * done);
    };
}

// Removes the listed files when the operation leaves early.
struct Leftovers {
    QStringList files;
    ~Leftovers() {
        for (const QString& f : files) QFile::remove(f);
    }
};

}  // namespace

QString archiveFileName(const QString& folder, const QDateTime& when) {
    return QDir(folder).filePath(QStringLiteral("CalyndraBK_") +
                                 when.toString(QStringLiteral("ddMMyyyy_HHmmss")) +
                                 QStringLiteral(".ZIP"));
}

bool canWriteIn(const QString& folder, const QString& probeName) {
    if (!QFileInfo(folder).isDir()) return false;
    // The probe gets a fresh random name, so no existing file is ever opened or removed.
    const QString probe = freshName(folder, QFileInfo(probeName).fileName());
    QFile file(probe);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return false;
    file.close();
    // Writing counts as possible only if the probe file could also be removed.
    return file.remove();
}

QString runBackup(const BackupRequest& request, const Progress& progress) {
    const QString folder = QFileInfo(request.databaseFile).absolutePath();
    const QString snapshot = freshName(folder, QStringLiteral("DADOS.snapshot"));
    Leftovers leftovers{{snapshot}};
    try {
        // A database left in backup state is ended first, before nbackup takes the snapshot.
        endStaleBackupLock(request.engine, request.databaseFile);
        takeSnapshot(request.engine, request.databaseFile, snapshot);
    } catch (const db::Error& e) {
        throw OperationFailed(notCreated(
            QStringLiteral("o Banco de Dados não pôde ser copiado (%1)").arg(e.message())));
    }
    if (progress) progress(0.05);
    // With validate false, the snapshot is only opened and its tables checked; no full validation
    // runs.
    const CopyCheck check = proveDatabase(request.engine, snapshot, false);
    if (check.fault != CopyCheck::None) throw OperationFailed(notCreated(describeFault(check)));
    // The snapshot's size is what verifyArchive compares the entry against.
    const qint64 size = QFileInfo(snapshot).size();

    const QString archive = archiveFileName(
        request.destinationFolder, request.clock ? request.clock() : QDateTime::currentDateTime());
    // An existing archive of the same name is refused before any work is written.
    if (QFileInfo::exists(archive))
        throw OperationFailed(notCreated(QStringLiteral("o arquivo %1 já existe").arg(archive)));
    // Working under a temporary name means the final name appears only after verifyArchive has
    // passed.
    const QString partial = freshName(request.destinationFolder, QFileInfo(archive).fileName());
    leftovers.files.append(partial);
    try {
        writeArchive(snapshot, partial, request.password, stage(progress, 0.05, 0.8));
        verifyArchive(partial, size, request.password, stage(progress, 0.8, 1.0));
    } catch (const ArchiveError& e) {
        throw OperationFailed(notCreated(e.reason()));
    }
    if (!QFile::rename(partial, archive))
        throw OperationFailed(
            notCreated(QStringLiteral("o arquivo %1 não pôde ser gravado").arg(archive)));
    return archive;
}

}  // namespace admin
