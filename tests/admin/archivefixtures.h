#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace testsupport {

// Writes a ZIP archive at `path` holding the given (name, bytes) entries, deflated.
void writeZip(const QString& path, const QList<QPair<QString, QByteArray>>& entries);
QByteArray readAll(const QString& path);
void writeAll(const QString& path, const QByteArray& bytes);
// SHA-256 of a file's bytes.
QByteArray hashOf(const QString& path);

}  // namespace testsupport
