/*
 * Chooses the folder for the engine's lock files. A FIREBIRD_LOCK already set wins. On Unix, a
 * "calyndra-firebird" folder is made in the runtime location and exported as FIREBIRD_LOCK. This
 * happens only if it is a real directory owned by the effective user with no group or other
 * permissions.
 */
#include "lockfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace db {

namespace {

// A real folder (no link) of this user that nobody else may enter.
bool isPrivateFolder(const QString& path) {
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isDir()) return false;
#ifdef Q_OS_UNIX
    if (info.ownerId() != ::geteuid()) return false;
#endif
    const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                        QFile::WriteOther | QFile::ExeOther;
    return (info.permissions() & others) == 0;
}

}  // namespace

QString useOwnLockFolder() {
    const QString preset = qEnvironmentVariable("FIREBIRD_LOCK");
    if (!preset.isEmpty()) return preset;
#ifdef Q_OS_WIN
    return QString();  // the engine's own default is per machine there
#else
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty()) return QString();
    const QString folder = runtime + QStringLiteral("/calyndra-firebird");
    if (!QFileInfo::exists(folder)) {
        // The folder is created with owner-only permissions; if creation fails, or an existing
        // entry is a link, shared, or owned by someone else, the check below returns empty and
        // leaves the variable unset.
        QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    if (!isPrivateFolder(folder)) return QString();
    qputenv("FIREBIRD_LOCK", QFile::encodeName(folder));
    return folder;
#endif
}

}  // namespace db
