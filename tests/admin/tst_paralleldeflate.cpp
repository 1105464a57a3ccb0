/*
 * Checks ParallelDeflate, which reads a file and yields its contents as deflate data. Each test
 * writes a file, drains the stream in odd-sized reads, inflates the result with zlib and compares
 * it, and the stream's CRC, with the original. Data rows of several sizes and thread counts test
 * the joins between blocks. One test checks that repeats crossing block borders are cheap, and two
 * check the errors for a missing source, including that writeArchive leaves no file behind.
 */
#include <zlib.h>

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include "admin/archive.h"
#include "admin/paralleldeflate.h"
#include "archivefixtures.h"

using namespace admin;
using namespace testsupport;

namespace {

// Block size the tests pass to ParallelDeflate. The row sizes sit just below, on or just past
// multiples of it, so the last block is full, short or a single byte.
constexpr qint64 kBlock = 64 * 1024;

// Incompressible input from a fixed seed, so every run with the same seed writes the same bytes;
// bounded(256) yields each value 0 to 255.
QByteArray randomBytes(qint64 size, quint32 seed) {
    QRandomGenerator generator(seed);
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    for (char& c : bytes) c = char(generator.bounded(256));
    return bytes;
}

// Text-like bytes: words drawn from a small vocabulary, as a database's pages
// hold names and codes again and again.
QByteArray wordBytes(qint64 size, quint32 seed) {
    // Six entries, matching bounded(6) below, which picks indices 0 to 5; the last entry is four
    // zero bytes.
    static const QByteArray words[] = {"ANA ",   "CLARA ", "BRUNO ",
                                       "SOUZA ", "0001 ",  QByteArray(4, '\0')};
    QRandomGenerator generator(seed);
    QByteArray bytes;
    while (bytes.size() < size) bytes.append(words[generator.bounded(6)]);
    // The last word may be cut to reach size exactly; with size 0 the loop never runs and the
    // result is empty.
    bytes.truncate(qsizetype(size));
    return bytes;
}

// Drains a ParallelDeflate over path and stores its CRC in crc. It throws unless the stream
// reports finished with consumed equal to size, so a stream that stops yielding bytes before the
// whole file is read fails the test instead of yielding a truncated result.
QByteArray deflateAll(const QString& path, ParallelDeflate::Options options, quint32* crc) {
    ParallelDeflate stream(path, options);
    QByteArray out;
    char buffer[7000];  // not a divisor of anything the stream produces
    for (qint64 n; (n = stream.read(buffer, sizeof buffer)) > 0;) out.append(buffer, n);
    if (!stream.finished() || stream.consumed() != stream.size())
        throw std::runtime_error("stream ended early");
    *crc = stream.crc();
    return out;
}

// Inflates one raw deflate stream; throws unless it ends exactly at its last byte.
QByteArray inflateRaw(const QByteArray& deflated) {
    // Zero-initialised, so zalloc, zfree and opaque are null and zlib uses its default allocator.
    z_stream zs{};
    // Negative window bits select raw deflate with a 32 KiB window and no zlib or gzip header or
    // trailer, which is the form the joined blocks must take.
    if (inflateInit2(&zs, -15) != Z_OK) throw std::runtime_error("inflateInit2");
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(deflated.constData()));
    zs.avail_in = uInt(deflated.size());
    QByteArray out;
    char buffer[1 << 16];
    int rc = Z_OK;
    // Each pass empties the 64 KiB buffer into out. Z_STREAM_END ends the loop on success, and any
    // error code or Z_BUF_ERROR ends it otherwise.
    while (rc == Z_OK) {
        zs.next_out = reinterpret_cast<Bytef*>(buffer);
        zs.avail_out = sizeof buffer;
        rc = inflate(&zs, Z_NO_FLUSH);
        out.append(buffer, qsizetype(sizeof buffer - zs.avail_out));
    }
    // Input left after the final block means trailing data or a second stream; together with the
    // rc check, that makes the function throw.
    const uInt left = zs.avail_in;
    inflateEnd(&zs);
    if (rc != Z_STREAM_END || left != 0) throw std::runtime_error("not one whole stream");
    return out;
}

}  // namespace

// QtTest runs these slots in declaration order, and each _data slot supplies the rows of the slot
// with the same name.
class TestParallelDeflate : public QObject {
    Q_OBJECT
private slots:
    void joinedBlocksFormOneStream_data();
    void joinedBlocksFormOneStream();
    void matchesReachIntoThePreviousBlock();
    void unreadableFileIsRefused();
    void unreadableSourceLeavesNoArchive();
};

// Each row gives the file size, random or word bytes, and the thread count: 0, 1, 65535, 65536 and
// exactly 262144 bytes, then 2621457 word bytes with one and with three threads, and 786437 random
// bytes.
void TestParallelDeflate::joinedBlocksFormOneStream_data() {
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("random");
    QTest::addColumn<int>("threads");
    QTest::newRow("empty") << qint64(0) << true << 2;
    QTest::newRow("one byte") << qint64(1) << true << 2;
    QTest::newRow("one block less a byte") << kBlock - 1 << false << 2;
    QTest::newRow("exactly one block") << kBlock << false << 2;
    QTest::newRow("exactly four blocks") << 4 * kBlock << false << 3;
    QTest::newRow("many blocks, words, one thread") << 40 * kBlock + 17 << false << 1;
    QTest::newRow("many blocks, words, three threads") << 40 * kBlock + 17 << false << 3;
    QTest::newRow("many blocks, random bytes") << 12 * kBlock + 5 << true << 2;
}

// Writes the row's data in a temporary directory and deflates it. The output must inflate to
// exactly the original as one stream, and the stream's CRC must equal zlib's crc32_z of the whole
// original, starting from 0.
void TestParallelDeflate::joinedBlocksFormOneStream() {
    QFETCH(qint64, size);
    QFETCH(bool, random);
    QFETCH(int, threads);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("DADOS.FDB"));
    const QByteArray original = random ? randomBytes(size, 7) : wordBytes(size, 7);
    writeAll(path, original);

    quint32 crc = 0;
    const QByteArray deflated = deflateAll(path, {kBlock, threads}, &crc);
    QCOMPARE(inflateRaw(deflated), original);
    QCOMPARE(crc, quint32(crc32_z(0, reinterpret_cast<const Bytef*>(original.constData()),
                                  std::size_t(original.size()))));
    // Only word data longer than one block is held to a ratio. For the 2621457-byte rows, the
    // output must stay under 873819 bytes.
    if (!random && size > kBlock) QVERIFY(deflated.size() < original.size() / 3);
}

// A pattern longer than nothing but shorter than deflate's window, repeated over
// many blocks: each block after the first finds it in the dictionary its
// predecessor left, so the pattern is paid for once, not once per block.
void TestParallelDeflate::matchesReachIntoThePreviousBlock() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("DADOS.FDB"));
    // 16 KiB of random bytes is half of deflate's 32 KiB window, so the previous copy of the
    // pattern always lies within match distance.
    const QByteArray pattern = randomBytes(16 * 1024, 11);
    const QByteArray original = pattern.repeated(64);  // 16 blocks of 64 KiB
    writeAll(path, original);
    quint32 crc = 0;
    const QByteArray deflated = deflateAll(path, {kBlock, 2}, &crc);
    QCOMPARE(inflateRaw(deflated), original);
    // One literal copy of the random pattern costs about its own 16384 bytes. The 32768 bound
    // leaves room for that copy and the matches, but not for a block that must spell the pattern
    // out again. On failure, the message shows the actual size.
    QVERIFY2(deflated.size() < 2 * pattern.size(), QByteArray::number(deflated.size()));
}

// Building the stream on a missing file must throw an ArchiveError of kind Disk. Only the start
// and end of the message are checked, so the text between them is free.
void TestParallelDeflate::unreadableFileIsRefused() {
    QTemporaryDir dir;
    try {
        ParallelDeflate stream(dir.filePath(QStringLiteral("ausente.FDB")));
        QFAIL("a missing file was read");
    } catch (const ArchiveError& e) {
        QCOMPARE(e.kind(), ArchiveError::Disk);
        QVERIFY(e.reason().startsWith(QStringLiteral("o arquivo ")));
        QVERIFY(e.reason().endsWith(QStringLiteral("não pôde ser lido")));
    }
}

// writeArchive on a missing source must fail with the same unreadable-file ending. Afterwards the
// directory must hold no files, hidden ones included, so no partial zip or temporary file remains.
void TestParallelDeflate::unreadableSourceLeavesNoArchive() {
    QTemporaryDir dir;
    const QString archive = dir.filePath(QStringLiteral("copia.zip"));
    try {
        writeArchive(dir.filePath(QStringLiteral("ausente.FDB")), archive, {}, {});
        QFAIL("an archive of a missing file was written");
    } catch (const ArchiveError& e) {
        QVERIFY2(e.reason().endsWith(QStringLiteral("não pôde ser lido")), qPrintable(e.reason()));
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

QTEST_GUILESS_MAIN(TestParallelDeflate)
#include "tst_paralleldeflate.moc"
