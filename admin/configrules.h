#pragma once

#include <QString>

// Rules of the practice settings that need no window.
namespace admin {

// True when `location` names a database on another computer: "host:path" (or
// "host/port:path") whose host is neither 127.0.0.1 nor localhost, or a URL such
// as "inet://host/path". A drive letter ("C:\...") is not a host.
bool isRemoteLocation(const QString& location);

// The location as it is stored: trimmed and, where the file system ignores case and
// the file is on this computer, with the letters a to z in upper case (a remote
// server may be a Linux one, where case matters; so may this computer).
QString storedLocation(const QString& typed, bool fileSystemIgnoresCase);
QString storedLocation(const QString& typed);

// CRE_ORD_M as the patient list reads it: 0 or null orders by name, anything else
// by the next appointment.
bool ordersByNextAppointment(qint64 creOrdM);

// An extra field is in use only when its flag is exactly "1".
bool extraFieldUsed(const QString& flag);
inline QString extraFieldFlag(bool used) {
    return used ? QStringLiteral("1") : QStringLiteral("0");
}

}  // namespace admin
