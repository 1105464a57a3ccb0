/*
 * File helpers for archive tests: they build ZIP files with libzip, read and write whole files,
 * and hash them, throwing std::runtime_error when a step fails.
 */
#include "archivefixtures.h"

#include <zip.h>

#include <QCryptographicHash>
#include <QFile>
#include <stdexcept>

namespace testsupport {

void writeZip(const QString& path, const QList<QPair<QString, QByteArray>>& entries) {
    int code = 0;
    zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!za) throw std::runtime_error("zip_open");
    for (const auto& [name, bytes] : entries) {
        // Each entry's bytes are copied into a malloc buffer that libzip frees itself, as the last
        // argument of zip_source_buffer asks.
        void* copy = malloc(size_t(bytes.size()));
        memcpy(copy, bytes.constData(), size_t(bytes.size()));
        zip_source_t* src = zip_source_buffer(za, copy, zip_uint64_t(bytes.size()), 1);
        if (zip_file_add(za, name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8) < 0)
            throw std::runtime_error("zip_file_add");
    }
    // The entries are written only when the archive is closed.
    if (zip_close(za) != 0) throw std::runtime_error("zip_close");
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("read");
    return f.readAll();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw std::runtime_error("write");
    f.write(bytes);
}

QByteArray hashOf(const QString& path) {
    // The raw 32-byte digest, not hex.
    return QCryptographicHash::hash(readAll(path), QCryptographicHash::Sha256);
}

}  // namespace testsupport
