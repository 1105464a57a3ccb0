/*
 * Decides whether the connection string reaches the installation's own database file, either as a
 * path or through a server on this computer. A string containing "://" is never treated as local,
 * and a server part must name this computer before its path is compared. Both paths are resolved
 * to canonical form, or absolute form when the file is missing, so that different spellings of one
 * file match.
 */
#include "databaselocation.h"

#include <QDir>
#include <QFileInfo>

namespace admin {
namespace {

// A drive letter ("C:\...") is part of a path, not a server name.
bool hasServerPart(qsizetype colon) {
    // A colon at index 1 is a drive letter such as "C:"; -1 (no colon) or 0 means there is no
    // server part.
    return colon > 1;
}

bool isThisComputer(const QString& host, const QString& thisHostName) {
    // Drops any "/port" suffix, so "localhost/3051" compares as "localhost".
    const QString name = host.section(QLatin1Char('/'), 0, 0).trimmed();
    return name == QLatin1String("127.0.0.1") ||
           name.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ||
           (!thisHostName.isEmpty() && name.compare(thisHostName, Qt::CaseInsensitive) == 0);
}

QString normalised(const QString& path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return QDir::cleanPath(canonical.isEmpty() ? info.absoluteFilePath() : canonical);
}

}  // namespace

QString installedDatabaseFile(const QString& installDir) {
    return installDir + QStringLiteral("DADOS.FDB");
}

DatabaseLocation locateDatabase(const QString& connectionString, const QString& installDir,
                                const QString& thisHostName) {
    DatabaseLocation location;
    location.file = installedDatabaseFile(installDir);
    const QString text = connectionString.trimmed();
    if (text.contains(QLatin1String("://"))) return location;
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    QString path = text;
    if (hasServerPart(colon)) {
        location.host = text.left(colon).trimmed();
        if (!isThisComputer(location.host, thisHostName)) return location;
        path = text.mid(colon + 1);
    }
    location.onThisComputer = !path.isEmpty() && normalised(path) == normalised(location.file);
    return location;
}

}  // namespace admin
