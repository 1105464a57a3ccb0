/*
 * Adapts ParallelDeflate to libzip's source-callback protocol so that a file compressed beforehand
 * is stored as it comes. libzip drives everything through callback, which forwards each command to
 * handle: OPEN builds a fresh ParallelDeflate, READ pulls compressed bytes and tracks their count,
 * CRC and progress, STAT and GET_FILE_ATTRIBUTES describe the entry, and CLOSE drops the stream.
 * Errors go into error_ for ZIP_SOURCE_ERROR and, when they come from exceptions, into failure_.
 */
#include "deflatedsource.h"

#include <sys/stat.h>

#include <QDateTime>
#include <QFileInfo>

namespace admin {

DeflatedSource::DeflatedSource(const QString& path, const Progress& progress,
                               ParallelDeflate::Options options)
    : path_(path), progress_(progress), options_(options) {
    zip_error_init(&error_);
    const QFileInfo info(path);
    // Size and time come from the file system here so that STAT has values even before the stream
    // is opened; OPEN then replaces the size with the stream's own.
    size_ = info.size();
    modified_ = time_t(info.lastModified().toSecsSinceEpoch());
}

DeflatedSource::~DeflatedSource() {
    zip_error_fini(&error_);
}

zip_source_t* DeflatedSource::create(zip_error_t* error) {
    return zip_source_function_create(&DeflatedSource::callback, this, error);
}

zip_int64_t DeflatedSource::callback(void* state, void* data, zip_uint64_t length,
                                     zip_source_cmd_t command) {
    return static_cast<DeflatedSource*>(state)->handle(data, length, command);
}

zip_int64_t DeflatedSource::handle(void* data, zip_uint64_t length, zip_source_cmd_t command) {
    switch (command) {
        case ZIP_SOURCE_OPEN:
            try {
                // Each OPEN builds a new stream and resets the counters, so a second OPEN never
                // continues from a previous read's totals.
                stream_ = std::make_unique<ParallelDeflate>(path_, options_);
            } catch (const std::exception& e) {
                return failed(e, ZIP_ER_OPEN);
            }
            size_ = stream_->size();
            compressed_ = 0;
            finished_ = false;
            return 0;
        case ZIP_SOURCE_READ:
            return read(data, length);
        case ZIP_SOURCE_CLOSE:
            stream_.reset();
            return 0;
        case ZIP_SOURCE_STAT:
            return stat(data, length);
        case ZIP_SOURCE_GET_FILE_ATTRIBUTES:
            return attributes(data, length);
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&error_, data, length);
        case ZIP_SOURCE_FREE:
            // FREE does nothing because the caller owns this object, which must outlive the
            // archive.
            return 0;
        case ZIP_SOURCE_SUPPORTS:
            // The trailing -1 ends the list of supported commands.
            return zip_source_make_command_bitmap(
                ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, ZIP_SOURCE_GET_FILE_ATTRIBUTES, -1);
        default:
            zip_error_set(&error_, ZIP_ER_OPNOTSUPP, 0);
            return -1;
    }
}

// What libzip needs to store the data as it comes: deflated, its size; the CRC
// and the compressed size once the stream has been read to its end.
zip_int64_t DeflatedSource::stat(void* data, zip_uint64_t length) {
    zip_stat_t* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &error_);
    if (!st) return -1;
    zip_stat_init(st);
    st->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD | ZIP_STAT_MTIME;
    st->size = zip_uint64_t(size_);
    st->comp_method = ZIP_CM_DEFLATE;
    st->encryption_method = ZIP_EM_NONE;
    st->mtime = modified_;
    // Until the stream ends, the CRC and compressed size are unknown and stay out of valid.
    if (finished_) {
        st->valid |= ZIP_STAT_CRC | ZIP_STAT_COMP_SIZE;
        st->crc = crc_;
        st->comp_size = compressed_;
    }
    return sizeof(*st);
}

// A regular file made on Unix, deflated at the maximum level (general purpose
// bit 1), needing version 2.0 to extract.
zip_int64_t DeflatedSource::attributes(void* data, zip_uint64_t length) {
    auto* a = ZIP_SOURCE_GET_ARGS(zip_file_attributes_t, data, length, &error_);
    if (!a) return -1;
    a->valid |= ZIP_FILE_ATTRIBUTES_HOST_SYSTEM | ZIP_FILE_ATTRIBUTES_VERSION_NEEDED |
                ZIP_FILE_ATTRIBUTES_EXTERNAL_FILE_ATTRIBUTES |
                ZIP_FILE_ATTRIBUTES_GENERAL_PURPOSE_BIT_FLAGS;
    a->host_system = ZIP_OPSYS_UNIX;
    a->version_needed = 20;
    // Unix mode bits go in the upper 16 bits of the external attributes: a regular file with
    // permissions 0644.
    a->external_file_attributes = zip_uint32_t(S_IFREG | 0644) << 16;
    a->general_purpose_bit_flags = 0x2;
    a->general_purpose_bit_mask = 0x6;
    return 0;
}

// Keeps the failure for the caller (no exception may cross libzip) and tells
// libzip to stop.
zip_int64_t DeflatedSource::failed(const std::exception& e, int code) {
    // An ArchiveError keeps its own category and text; any other exception becomes a Disk error
    // quoting e.what().
    if (const auto* archiveError = dynamic_cast<const ArchiveError*>(&e))
        failure_ = *archiveError;
    else
        failure_ =
            ArchiveError(ArchiveError::Disk, QStringLiteral("falha ao comprimir a cópia (%1)")
                                                 .arg(QString::fromLocal8Bit(e.what())));
    zip_error_set(&error_, code, 0);
    return -1;
}

zip_int64_t DeflatedSource::read(void* data, zip_uint64_t length) {
    qint64 n = 0;
    try {
        n = stream_->read(static_cast<char*>(data), qint64(length));
    } catch (const std::exception& e) {
        return failed(e, ZIP_ER_READ);
    }
    compressed_ += zip_uint64_t(n);
    if (stream_->finished()) {
        finished_ = true;
        crc_ = stream_->crc();
    }
    // Progress is the fraction of input consumed, not output produced, and is reported only when
    // consumed has moved. reported_ starts at -1, so the first read reports even when nothing has
    // been consumed yet. With size_ at 0 nothing is reported, which avoids a division by zero.
    if (progress_ && size_ > 0 && stream_->consumed() != reported_) {
        reported_ = stream_->consumed();
        progress_(double(reported_) / double(size_));
    }
    return n;
}

}  // namespace admin
