/*
 * Decides whether a typed database location points at another computer and how it is saved. hostOf
 * separates an optional "host:" or "host/port:" prefix, and local hosts are recognised by name or
 * loopback address.
 */
#include "admin/configrules.h"

#include "common/filecase.h"

namespace admin {
namespace {

// The host of "host:path" or "host/port:path", or an empty text for a plain path.
QString hostOf(const QString& location) {
    const int colon = location.indexOf(QLatin1Char(':'));
    // A colon at index 0 or 1 means no host. For example, "C:\DB.FDB" has its colon at 1, so it is
    // a plain path, while "srv:C:\DB.FDB" has it at 3, giving host "srv".
    if (colon <= 1) return {};  // no host, or a drive letter
    QString host = location.left(colon);
    const int port = host.indexOf(QLatin1Char('/'));
    // Dropping everything from the slash turns "srv/3050" into "srv".
    if (port >= 0) host.truncate(port);
    return host;
}

bool isThisComputer(const QString& host) {
    return host == QLatin1String("127.0.0.1") ||
           host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0;
}

}  // namespace

bool isRemoteLocation(const QString& location) {
    const QString text = location.trimmed();
    // URLs and "\\" shares count as remote without their host being read.
    if (text.contains(QLatin1String("://"))) return true;
    if (text.startsWith(QLatin1String("\\\\"))) return true;  // a Windows network share
    const QString host = hostOf(text);
    return !host.isEmpty() && !isThisComputer(host);
}

QString storedLocation(const QString& typed, bool fileSystemIgnoresCase) {
    const QString text = typed.trimmed();
    if (!fileSystemIgnoresCase || isRemoteLocation(text)) return text;
    const QString host = hostOf(text);
    // Only the path after the host is upper-cased. For example, "localhost:c:\db.fdb" keeps
    // "localhost:" and becomes "localhost:C:\DB.FDB".
    const int pathStart = host.isEmpty() ? 0 : int(text.indexOf(QLatin1Char(':'))) + 1;
    return text.left(pathStart) + upperCaseAsciiLetters(text.mid(pathStart));
}

QString storedLocation(const QString& typed) {
    return storedLocation(typed, ::fileSystemIgnoresCase());
}

bool ordersByNextAppointment(qint64 creOrdM) {
    return creOrdM != 0;
}

bool extraFieldUsed(const QString& flag) {
    return flag == QLatin1String("1");
}

}  // namespace admin
