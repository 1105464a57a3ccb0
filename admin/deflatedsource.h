#pragma once

#include <zip.h>

#include <QString>
#include <memory>
#include <optional>

#include "admin/archive.h"
#include "admin/paralleldeflate.h"

namespace admin {

// A libzip source that hands libzip a file already deflated at level 9 (by
// ParallelDeflate) and says so in its stat, so that libzip stores the stream as
// it comes: one deflated entry, encrypted by libzip when a password is set.
// Progress follows the input deflated. Must outlive the archive it is added to.
class DeflatedSource {
public:
    DeflatedSource(const QString& path, const Progress& progress,
                   ParallelDeflate::Options options = {});
    ~DeflatedSource();
    DeflatedSource(const DeflatedSource&) = delete;
    DeflatedSource& operator=(const DeflatedSource&) = delete;

    // A new libzip source reading this one; null with `error` set on failure.
    zip_source_t* create(zip_error_t* error);

    // The failure that stopped the stream, with its Portuguese reason, if any.
    const std::optional<ArchiveError>& failure() const { return failure_; }

private:
    static zip_int64_t callback(void* state, void* data, zip_uint64_t length,
                                zip_source_cmd_t command);
    zip_int64_t handle(void* data, zip_uint64_t length, zip_source_cmd_t command);
    zip_int64_t stat(void* data, zip_uint64_t length);
    zip_int64_t attributes(void* data, zip_uint64_t length);
    zip_int64_t read(void* data, zip_uint64_t length);
    zip_int64_t failed(const std::exception& e, int code);

    QString path_;
    Progress progress_;
    ParallelDeflate::Options options_;
    std::unique_ptr<ParallelDeflate> stream_;
    qint64 size_ = 0;
    qint64 reported_ = -1;
    zip_uint64_t compressed_ = 0;
    bool finished_ = false;
    zip_uint32_t crc_ = 0;
    time_t modified_ = 0;
    zip_error_t error_;
    std::optional<ArchiveError> failure_;
};

}  // namespace admin
