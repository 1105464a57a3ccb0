#pragma once

#include <QString>
#include <functional>
#include <stdexcept>

namespace admin {

// Fraction of a stage done, 0 to 1.
using Progress = std::function<void(double)>;

// The one entry a backup archive holds, always under this exact name.
inline const char kEntryName[] = "DADOS.FDB";

// A failure reading or writing an archive; `reason` is Portuguese.
class ArchiveError : public std::runtime_error {
public:
    enum Kind { NotArchive, Damaged, NoEntry, NeedsPassword, WrongPassword, Disk };
    ArchiveError(Kind kind, const QString& reason)
        : std::runtime_error(reason.toStdString()), kind_(kind), reason_(reason) {}
    Kind kind() const { return kind_; }
    const QString& reason() const { return reason_; }

private:
    Kind kind_;
    QString reason_;
};

struct ArchiveEntry {
    bool encrypted = false;
    qint64 size = 0;
};

// Writes `archive` (which must not exist) holding `source` as the entry
// "DADOS.FDB", deflated at level 9 and, when `password` is not empty, encrypted
// with AES-256. Nothing is left behind on failure.
void writeArchive(const QString& source, const QString& archive, const QString& password,
                  const Progress& progress);

// Proves a written archive: exactly one entry "DADOS.FDB", deflated, read to its
// end (CRC checked there), `expectedSize` bytes long.
void verifyArchive(const QString& archive, qint64 expectedSize, const QString& password,
                   const Progress& progress);

// The entry named exactly "DADOS.FDB" (no folder) of `archive`; other entries are
// ignored.
ArchiveEntry inspectArchive(const QString& archive);

// Writes that entry to `destination` (created, must not exist), reading it to its
// end. The destination is removed on any failure.
void extractEntry(const QString& archive, const QString& password, const QString& destination,
                  const Progress& progress);

}  // namespace admin
