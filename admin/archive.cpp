/*
 * Writes, verifies, inspects and extracts backup archives that hold one entry named kEntryName,
 * using libzip. Each libzip handle sits in a unique_ptr whose deleter discards or closes it, so a
 * throw at any step releases it. Each libzip error code becomes an ArchiveError through kindOf,
 * which picks the kind, and describe, which picks the Portuguese text; fail throws it. The reading
 * functions go openForReading, locateEntry, statEntry, readEntry, and readEntry streams the entry
 * to a sink that either discards the bytes (verify) or writes a file (extract).
 */
#include "archive.h"

#include <zip.h>

#include <QFile>
#include <memory>

#include "admin/deflatedsource.h"

namespace admin {
namespace {

// zip_discard drops the handle without writing anything, so an archive never closed with success
// writes nothing through this path.
struct ArchiveCloser {
    void operator()(zip_t* za) const { zip_discard(za); }
};
using ArchivePtr = std::unique_ptr<zip_t, ArchiveCloser>;

struct FileCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};
using EntryPtr = std::unique_ptr<zip_file_t, FileCloser>;

// Related codes share one text. Any code not listed keeps its number, so code 99 gives "erro 99 da
// biblioteca ZIP".
QString describe(int code) {
    switch (code) {
        case ZIP_ER_NOZIP:
            return QStringLiteral("não é um arquivo ZIP");
        case ZIP_ER_CRC:
            return QStringLiteral("erro de CRC");
        case ZIP_ER_INCONS:
        case ZIP_ER_COMPRESSED_DATA:
            return QStringLiteral("arquivo ZIP inconsistente");
        case ZIP_ER_EOF:
        case ZIP_ER_READ:
            return QStringLiteral("arquivo incompleto ou ilegível");
        case ZIP_ER_WRITE:
        case ZIP_ER_CLOSE:
        case ZIP_ER_TMPOPEN:
            return QStringLiteral("falha ao gravar no disco");
        case ZIP_ER_OPEN:
            return QStringLiteral("o arquivo não pôde ser aberto");
        case ZIP_ER_EXISTS:
            return QStringLiteral("o arquivo já existe");
        case ZIP_ER_WRONGPASSWD:
            return QStringLiteral("senha incorreta");
        case ZIP_ER_NOPASSWD:
            return QStringLiteral("senha não informada");
        case ZIP_ER_ENCRNOTSUPP:
            return QStringLiteral("criptografia não suportada");
        default:
            return QStringLiteral("erro %1 da biblioteca ZIP").arg(code);
    }
}

// `otherwise` is the kind for codes that say nothing specific. Reading paths pass Damaged and
// writing paths pass Disk, so one list of codes serves both.
ArchiveError::Kind kindOf(int code, ArchiveError::Kind otherwise) {
    switch (code) {
        case ZIP_ER_NOZIP:
            return ArchiveError::NotArchive;
        case ZIP_ER_CRC:
        case ZIP_ER_INCONS:
        case ZIP_ER_COMPRESSED_DATA:
        case ZIP_ER_EOF:
        case ZIP_ER_READ:
            return ArchiveError::Damaged;
        case ZIP_ER_WRONGPASSWD:
            return ArchiveError::WrongPassword;
        case ZIP_ER_NOPASSWD:
            return ArchiveError::NeedsPassword;
        case ZIP_ER_WRITE:
        case ZIP_ER_CLOSE:
        case ZIP_ER_TMPOPEN:
            return ArchiveError::Disk;
        default:
            return otherwise;
    }
}

// Being noreturn lets callers write `if (...) fail(...)` with no code after it for the failing
// case.
[[noreturn]] void fail(zip_error_t* error, ArchiveError::Kind otherwise) {
    const int code = zip_error_code_zip(error);
    throw ArchiveError(kindOf(code, otherwise), describe(code));
}

ArchivePtr openForReading(const QString& archive) {
    int code = 0;
    // ZIP_CHECKCONS makes libzip check the archive's structure at open, so a broken central
    // directory fails here rather than during a read.
    zip_t* za = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!za) {
        // A file that is missing or cannot be opened is reported as NotArchive. Every other open
        // failure falls back to Damaged.
        if (code == ZIP_ER_OPEN || code == ZIP_ER_NOENT)
            throw ArchiveError(ArchiveError::NotArchive, describe(code));
        throw ArchiveError(kindOf(code, ArchiveError::Damaged), describe(code));
    }
    return ArchivePtr(za);
}

// The index of the entry named exactly "DADOS.FDB", or -1.
zip_int64_t locateEntry(zip_t* za) {
    const zip_int64_t index = zip_name_locate(za, kEntryName, ZIP_FL_ENC_RAW);
    if (index < 0) return -1;
    // The name at the index is compared again byte for byte, so only an exact match returns the
    // index.
    const char* name = zip_get_name(za, zip_uint64_t(index), ZIP_FL_ENC_RAW);
    return name && qstrcmp(name, kEntryName) == 0 ? index : -1;
}

zip_stat_t statEntry(zip_t* za, zip_int64_t index) {
    zip_stat_t st;
    // zip_stat_init clears `valid`, so fields libzip does not fill read as not valid;
    // inspectArchive relies on this for the encryption method.
    zip_stat_init(&st);
    if (zip_stat_index(za, zip_uint64_t(index), 0, &st) != 0)
        fail(zip_get_error(za), ArchiveError::Damaged);
    return st;
}

// Reads the entry to its end, handing every block to `sink`; libzip checks the
// CRC when the last byte has been read. Returns the number of bytes read.
qint64 readEntry(zip_t* za, zip_int64_t index, const QString& password, qint64 size,
                 const Progress& progress, const std::function<bool(const char*, qint64)>& sink) {
    const QByteArray secret = password.toUtf8();
    EntryPtr entry(zip_fopen_index_encrypted(za, zip_uint64_t(index), 0,
                                             secret.isEmpty() ? nullptr : secret.constData()));
    if (!entry) fail(zip_get_error(za), ArchiveError::Damaged);
    // The 1 MiB buffer is on the heap, and each zip_fread asks for at most that much.
    std::unique_ptr<char[]> buffer(new char[1 << 20]);
    qint64 total = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(entry.get(), buffer.get(), 1 << 20);
        if (n < 0) fail(zip_file_get_error(entry.get()), ArchiveError::Damaged);
        if (n == 0) break;
        // Every sink given here is a writer or a no-op, so a false return is reported as a disk
        // failure.
        if (!sink(buffer.get(), n))
            throw ArchiveError(ArchiveError::Disk, QStringLiteral("falha ao gravar no disco"));
        total += n;
        // Progress is skipped when the size is unknown or zero. With 3 MiB read of 12 MiB, it
        // reports 0.25.
        if (progress && size > 0) progress(double(total) / double(size));
    }
    return total;
}

}  // namespace

void writeArchive(const QString& source, const QString& archive, const QString& password,
                  const Progress& progress) {
    DeflatedSource deflated(source, progress);
    int code = 0;
    // With ZIP_EXCL, an existing file makes zip_open fail with ZIP_ER_EXISTS. kindOf maps that to
    // Disk, with the text "o arquivo já existe".
    zip_t* raw = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_EXCL, &code);
    if (!raw) throw ArchiveError(kindOf(code, ArchiveError::Disk), describe(code));
    ArchivePtr za(raw);
    // The source gets the archive's error object, so a failure while creating it is read back by
    // fail.
    zip_source_t* src = deflated.create(zip_get_error(za.get()));
    if (!src) fail(zip_get_error(za.get()), ArchiveError::Disk);
    const zip_int64_t index = zip_file_add(za.get(), kEntryName, src, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        // When zip_file_add fails, the archive has not taken the source, so it is freed here.
        zip_source_free(src);
        fail(zip_get_error(za.get()), ArchiveError::Disk);
    }
    const QByteArray secret = password.toUtf8();
    // Encryption is set only for a non-empty password. Otherwise the entry stays plain.
    if (!secret.isEmpty() && zip_file_set_encryption(za.get(), zip_uint64_t(index), ZIP_EM_AES_256,
                                                     secret.constData()) != 0)
        fail(zip_get_error(za.get()), ArchiveError::Disk);
    // zip_close reads the source, compresses it and writes the file. On failure the partial file
    // is removed. A failure recorded by the deflated source is thrown in preference to libzip's
    // code.
    if (zip_close(za.get()) != 0) {
        const int failed = zip_error_code_zip(zip_get_error(za.get()));
        QFile::remove(archive);
        if (deflated.failure()) throw *deflated.failure();
        throw ArchiveError(kindOf(failed, ArchiveError::Disk), describe(failed));
    }
    // After a successful zip_close, libzip has freed the handle. Releasing it keeps the deleter
    // from discarding it a second time.
    za.release();
}

void verifyArchive(const QString& archive, qint64 expectedSize, const QString& password,
                   const Progress& progress) {
    ArchivePtr za = openForReading(archive);
    const zip_int64_t index = locateEntry(za.get());
    // There must be exactly one entry, and it must be the exact name at index 0.
    if (zip_get_num_entries(za.get(), 0) != 1 || index != 0)
        throw ArchiveError(ArchiveError::NoEntry, QStringLiteral("entrada DADOS.FDB ausente"));
    const zip_stat_t st = statEntry(za.get(), index);
    // A stored, uncompressed entry is rejected even when its bytes are intact.
    if (st.comp_method != ZIP_CM_DEFLATE)
        throw ArchiveError(ArchiveError::Damaged, QStringLiteral("entrada não comprimida"));
    const qint64 read = readEntry(za.get(), index, password, expectedSize, progress,
                                  [](const char*, qint64) { return true; });
    // Both the bytes actually read and the size in the directory must equal the original size.
    if (read != expectedSize || qint64(st.size) != expectedSize)
        throw ArchiveError(ArchiveError::Damaged, QStringLiteral("tamanho diferente do original"));
}

ArchiveEntry inspectArchive(const QString& archive) {
    ArchivePtr za = openForReading(archive);
    const zip_int64_t index = locateEntry(za.get());
    if (index < 0)
        throw ArchiveError(ArchiveError::NoEntry, QStringLiteral("entrada DADOS.FDB ausente"));
    const zip_stat_t st = statEntry(za.get(), index);
    ArchiveEntry entry;
    entry.encrypted =
        (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
    entry.size = qint64(st.size);
    return entry;
}

void extractEntry(const QString& archive, const QString& password, const QString& destination,
                  const Progress& progress) {
    ArchivePtr za = openForReading(archive);
    const zip_int64_t index = locateEntry(za.get());
    if (index < 0)
        throw ArchiveError(ArchiveError::NoEntry, QStringLiteral("entrada DADOS.FDB ausente"));
    const qint64 size = qint64(statEntry(za.get(), index).size);
    QFile out(destination);
    // NewOnly refuses an existing destination. This throw comes before the try block, so that file
    // is never removed.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw ArchiveError(ArchiveError::Disk, out.errorString());
    try {
        const qint64 read =
            readEntry(za.get(), index, password, size, progress,
                      [&out](const char* data, qint64 n) { return out.write(data, n) == n; });
        if (read != size)
            throw ArchiveError(ArchiveError::Damaged, QStringLiteral("tamanho incorreto"));
        // Buffered data is flushed and the device's error is checked, so a late write failure is
        // not taken as success.
        if (!out.flush() || out.error() != QFileDevice::NoError)
            throw ArchiveError(ArchiveError::Disk, QStringLiteral("falha ao gravar no disco"));
        out.close();
    } catch (...) {
        // The file is closed before it is removed, so it is not still open when removed.
        out.close();
        QFile::remove(destination);
        throw;
    }
}

}  // namespace admin
