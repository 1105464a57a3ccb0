#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <stdexcept>

#include "admin/archive.h"
#include "admin/databasecopy.h"

namespace admin {

// An operation refused or failed; `text` is the whole Portuguese message.
class OperationFailed : public std::runtime_error {
public:
    explicit OperationFailed(const QString& text)
        : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

using Clock = std::function<QDateTime()>;

// "CalyndraBK_ddMMyyyy_HHmmss.ZIP" in `folder`, stamped with `when`.
QString archiveFileName(const QString& folder, const QDateTime& when);

// Proves that a file can be created in `folder` by creating and removing one.
bool canWriteIn(const QString& folder, const QString& probeName);

struct BackupRequest {
    QString databaseFile;
    Engine engine;
    QString destinationFolder;
    QString password;  // empty: a plain archive
    Clock clock;
};

// Takes a consistent copy of the database, writes it to a new archive in the
// destination and proves the archive by reading it back. The archive appears
// under its final name only once proven; on failure nothing is left behind.
// Returns the archive's path; throws OperationFailed.
QString runBackup(const BackupRequest& request, const Progress& progress);

}  // namespace admin
