/*
 * Restores a database from a backup archive in stages. The entry is extracted into a fresh file
 * beside the live one, given the live file's group and mode, and proven. Then the program's
 * connection is closed, others' use of the live file is probed, and the files are swapped.
 * Progress runs 0 to 0.6 during extraction, 0.9 after the check and 1.0 at the end. Failures
 * between the close and the swap go through giveUp, which releases the probe's hold, removes the
 * copy and reopens the connection before throwing.
 */
#include "restorejob.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>

#include "admin/backupjob.h"
#include "admin/backuptexts.h"
#include "db/connection.h"
#include "db/error.h"

namespace admin {
namespace {

// Result shape: "Impossível Continuar. <reason>. " followed by the not-changed notice.
QString unchanged(const QString& reason) {
    return QStringLiteral("Impossível Continuar. %1. ").arg(reason) + texts::kNaoAlterado;
}

// A wrong password gets its own text. NotArchive and Damaged fall through to the same
// invalid-archive message.
QString archiveFault(const ArchiveError& e) {
    switch (e.kind()) {
        case ArchiveError::WrongPassword:
            return texts::kSenhaIncorreta;
        case ArchiveError::NeedsPassword:
            return unchanged(
                QStringLiteral("A Cópia de Segurança é protegida por senha e a senha "
                               "não foi informada"));
        case ArchiveError::NoEntry:
            return unchanged(
                QStringLiteral("O arquivo escolhido não contém o Banco de Dados (DADOS.FDB)"));
        case ArchiveError::Disk:
            return unchanged(
                QStringLiteral("Não foi possível gravar a cópia extraída (%1)").arg(e.reason()));
        case ArchiveError::NotArchive:
        case ArchiveError::Damaged:
            break;
    }
    return unchanged(QStringLiteral("O arquivo escolhido não é uma Cópia de Segurança válida (%1)")
                         .arg(e.reason()));
}

// None yields an empty string; runRestore calls this only when a fault was found.
QString copyFault(const CopyCheck& check) {
    switch (check.fault) {
        case CopyCheck::DoesNotOpen:
            return unchanged(QStringLiteral("O DADOS.FDB da Cópia de Segurança não é um Banco de "
                                            "Dados válido (%1)")
                                 .arg(check.detail));
        case CopyCheck::Damaged:
            return unchanged(
                QStringLiteral("O Banco de Dados da Cópia de Segurança está danificado (%1)")
                    .arg(check.detail));
        case CopyCheck::NotProgram:
            return unchanged(
                QStringLiteral("O Banco de Dados da Cópia de Segurança não é do Calyndra "
                               "(falta a tabela %1)")
                    .arg(check.detail));
        case CopyCheck::None:
            break;
    }
    return {};
}

// The copy takes the live file's group and permission bits, so that the server
// that opens the live file can open it too.
void takeAttributesOf(const QString& live, const QString& copy) {
    struct stat st {};
    const QByteArray liveName = QFile::encodeName(live);
    const QByteArray copyName = QFile::encodeName(copy);
    // If the live file cannot be stat'ed, the copy keeps its own attributes.
    if (::stat(liveName.constData(), &st) != 0) return;
    // An owner of uid_t(-1) leaves the owner unchanged, and only the group is set. The result is
    // ignored.
    [[maybe_unused]] const int ignored = ::chown(copyName.constData(), uid_t(-1), st.st_gid);
    ::chmod(copyName.constData(), st.st_mode & 07777);
}

// Maps a stage's 0 to 1 onto from to to. For the stage 0.0 to 0.6, done 0.5 reports 0.3. A null
// progress is skipped.
Progress stage(const Progress& progress, double from, double to) {
    return [progress, from, to](double done) {
        if (progress) progress(from + (to - from) * done);
    };
}

// An existing .bak is never reused; freshName picks another name in the same folder instead, so
// link below does not hit an existing file.
QString backupNameFor(const QString& live) {
    const QString bak = live + QStringLiteral(".bak");
    return QFileInfo::exists(bak)
               ? freshName(QFileInfo(live).absolutePath(), QStringLiteral("DADOS.FDB.bak"))
               : bak;
}

}  // namespace

void runRestore(const RestoreRequest& request, const RestoreHooks& hooks,
                const Progress& progress) {
    const QString live = request.databaseFile;
    const QString folder = QFileInfo(live).absolutePath();
    // A fresh name, so extraction never writes over an existing file.
    const QString copy = freshName(folder, QStringLiteral("DADOS.restore"));
    try {
        extractEntry(request.archive, request.password, copy, stage(progress, 0.0, 0.6));
    } catch (const ArchiveError& e) {
        throw OperationFailed(archiveFault(e));
    }
    // Done before proveDatabase, so the copy has the live file's group and mode when it is opened.
    takeAttributesOf(live, copy);
    const CopyCheck check = proveDatabase(request.engine, copy, true);
    if (check.fault != CopyCheck::None) {
        QFile::remove(copy);
        throw OperationFailed(copyFault(check));
    }
    if (progress) progress(0.9);

    hooks.closeConnection();
    UseProbe probe = probeInUse(request.engine, live);
    // Captures by reference and always throws, so no line after a giveUp call runs.
    const auto giveUp = [&](const QString& text) {
        probe.hold.reset();
        QFile::remove(copy);
        hooks.reopenConnection();
        throw OperationFailed(text);
    };
    if (probe.state == UseProbe::InUse) giveUp(texts::kEmUso);
    if (probe.state == UseProbe::Unreachable)
        giveUp(unchanged(
            QStringLiteral("O Banco de Dados não pôde ser aberto (%1)").arg(probe.detail)));

    const QString bak = backupNameFor(live);
    // The hard link keeps the old data under the .bak name without copying it, and the live name
    // stays valid.
    if (::link(QFile::encodeName(live).constData(), QFile::encodeName(bak).constData()) != 0)
        giveUp(unchanged(QStringLiteral("Não foi possível guardar o Banco de Dados atual")));
    // rename replaces the live name in one step. On failure the live file is untouched, and only
    // the .bak link is removed.
    if (::rename(QFile::encodeName(copy).constData(), QFile::encodeName(live).constData()) != 0) {
        QFile::remove(bak);
        giveUp(unchanged(QStringLiteral("Não foi possível substituir o Banco de Dados")));
    }
    probe.hold->forceClose();
    probe.hold.reset();
    try {
        // Opens the restored file. If that fails, the .bak is renamed back over the live name and
        // the previous database is opened again.
        hooks.reopenConnection();
    } catch (const db::Error& e) {
        ::rename(QFile::encodeName(bak).constData(), QFile::encodeName(live).constData());
        hooks.reopenConnection();
        throw OperationFailed(
            QStringLiteral("Impossível Continuar. A cópia restaurada não pôde ser aberta (%1). O "
                           "Banco de Dados anterior foi mantido.")
                .arg(e.message()));
    }
    // The old file is dropped only after the new one has opened.
    QFile::remove(bak);
    if (progress) progress(1.0);
}

}  // namespace admin
