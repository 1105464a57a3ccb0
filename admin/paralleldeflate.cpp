/*
 * Deflates in parallel. read calls submitBlocks, which reads up to window_ blocks ahead and queues
 * each in inOrder_ (output order) and waiting_ (for the workers); then frontWhenDone waits for the
 * oldest block. Each worker in work pops waiting_ under mutex_, compresses with its own Deflater
 * and marks the block done, waking blockDone_. read hands the front block's output out in pieces
 * and, when a block is fully handed out, folds its CRC into crc_. Workers touch only the shared
 * queue, done and stopping_ under the lock, plus their own block.
 */
#include "paralleldeflate.h"

#include <zlib.h>

#include <QThread>
#include <algorithm>
#include <cstring>

#include "admin/archive.h"

namespace admin {

// Deflate's window: the most a match can reach back.
constexpr qint64 kWindow = 32 * 1024;

// Shared through shared_ptr by both queues and the worker that compresses it.
struct ParallelDeflate::Block {
    QByteArray dictionary;  // the input's last bytes before this block
    QByteArray input;
    bool last = false;
    // Set by the worker before `done`.
    QByteArray output;
    // CRC of this block's input alone; read combines it into the running CRC.
    quint32 crc = 0;
    QString error;
    bool done = false;
};

namespace {

// One worker's deflater, kept across blocks.
class Deflater {
public:
    // Level 9 with window bits -15 gives raw deflate with no header or trailer. If init fails,
    // ready_ stays false and every block reports an error.
    Deflater() { ready_ = deflateInit2(&zs_, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) == Z_OK; }
    ~Deflater() {
        if (ready_) deflateEnd(&zs_);
    }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    // Fills the block's output and CRC, or its error.
    void run(ParallelDeflate::Block& b) {
        // The CRC is computed whether or not compression succeeds.
        b.crc = quint32(crc32_z(0, reinterpret_cast<const Bytef*>(b.input.constData()),
                                std::size_t(b.input.size())));
        if (!ready_ || !compress(b)) {
            b.output.clear();
            b.error = QStringLiteral("memória insuficiente para comprimir a cópia");
        }
    }

private:
    bool compress(ParallelDeflate::Block& b) {
        // The reset drops the previous block's history, leaving the dictionary as the block's only
        // back-reference source.
        if (deflateReset(&zs_) != Z_OK) return false;
        // The first block has an empty dictionary because tail_ starts empty.
        if (!b.dictionary.isEmpty() &&
            deflateSetDictionary(&zs_, reinterpret_cast<const Bytef*>(b.dictionary.constData()),
                                 uInt(b.dictionary.size())) != Z_OK)
            return false;
        // A sync flush ends the block on a byte boundary without the final bit. Only the last
        // block finishes the stream.
        const int flush = b.last ? Z_FINISH : Z_SYNC_FLUSH;
        // The 16 spare bytes leave room for the sync-flush marker beyond deflateBound.
        b.output.resize(qsizetype(deflateBound(&zs_, uLong(b.input.size())) + 16));
        zs_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(b.input.constData()));
        zs_.avail_in = uInt(b.input.size());
        qsizetype written = 0;
        for (;;) {
            // The output pointer is rebuilt from written on every pass, because resizing may move
            // the buffer.
            zs_.next_out = reinterpret_cast<Bytef*>(b.output.data() + written);
            zs_.avail_out = uInt(b.output.size() - written);
            const int rc = deflate(&zs_, flush);
            written = b.output.size() - qsizetype(zs_.avail_out);
            if (rc == Z_STREAM_ERROR) return false;
            // A non-final block is complete once all input is consumed and output room remains,
            // which shows the flush was fully emitted.
            const bool complete =
                b.last ? rc == Z_STREAM_END : zs_.avail_in == 0 && zs_.avail_out != 0;
            if (complete) break;
            // Output space ran out, so the buffer doubles and the loop continues.
            if (zs_.avail_out == 0) b.output.resize(b.output.size() * 2);
        }
        b.output.resize(written);
        return true;
    }

    z_stream zs_{};
    bool ready_ = false;
};

ArchiveError unreadable(const QString& path) {
    return ArchiveError(ArchiveError::Disk,
                        QStringLiteral("o arquivo %1 não pôde ser lido").arg(path));
}

}  // namespace

ParallelDeflate::ParallelDeflate(const QString& path, Options options)
    : input_(path), blockSize_(std::max<qint64>(options.blockSize, 1)) {
    if (!input_.open(QIODevice::ReadOnly)) throw unreadable(path);
    size_ = input_.size();
    const int threads =
        std::max(1, options.threads > 0 ? options.threads : QThread::idealThreadCount());
    // With 4 threads, up to 9 blocks are in flight: with 1 MiB blocks, about 9 MiB of input plus
    // their outputs.
    window_ = std::size_t(threads) * 2 + 1;
    // If thread creation fails partway, the threads already started do the work. Only zero threads
    // is an error.
    try {
        for (int i = 0; i < threads; ++i) workers_.emplace_back([this] { work(); });
    } catch (const std::system_error&) {
        if (workers_.empty())
            throw ArchiveError(ArchiveError::Disk,
                               QStringLiteral("a compressão não pôde ser iniciada"));
    }
}

// Workers see stopping_ at their next wake and return, even if blocks are still queued.
ParallelDeflate::~ParallelDeflate() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    workReady_.notify_all();
    for (std::thread& t : workers_) t.join();
}

void ParallelDeflate::work() {
    Deflater deflater;
    for (;;) {
        std::shared_ptr<Block> block;
        {
            std::unique_lock lock(mutex_);
            workReady_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
            // stopping_ is checked before taking work, so pending blocks are abandoned on
            // destruction.
            if (stopping_) return;
            block = waiting_.front();
            waiting_.pop_front();
        }
        // Compression runs outside the lock so the workers proceed in parallel.
        deflater.run(*block);
        {
            std::lock_guard lock(mutex_);
            block->done = true;
        }
        // notify_all, because the reader waits for one particular block.
        blockDone_.notify_all();
    }
}

// Reads further blocks and hands them to the workers while the window has room.
void ParallelDeflate::submitBlocks() {
    // An empty file still yields one block. n is 0, submitted_ equals size_, so that block is last
    // and finished into a valid empty stream.
    while (!inputDone_ && inOrder_.size() < window_) {
        auto block = std::make_shared<Block>();
        const qint64 n = std::min(blockSize_, size_ - submitted_);
        block->input.resize(qsizetype(n));
        if (input_.read(block->input.data(), n) != n) throw unreadable(input_.fileName());
        submitted_ += n;
        block->last = submitted_ == size_;
        block->dictionary = tail_;
        // The tail is the block's last min(n, 32 KiB) bytes. For a 1 MiB block that starts at
        // offset 1048576 - 32768.
        tail_ = QByteArray(block->input.constData() + std::max<qint64>(0, n - kWindow),
                           qsizetype(std::min(n, kWindow)));
        inputDone_ = block->last;
        inOrder_.push_back(block);
        {
            std::lock_guard lock(mutex_);
            waiting_.push_back(block);
        }
        workReady_.notify_one();
    }
}

std::shared_ptr<ParallelDeflate::Block> ParallelDeflate::frontWhenDone() {
    // inOrder_ is non-empty here: until the last block is popped, finished_ stays false and that
    // block remains queued.
    std::shared_ptr<Block> block = inOrder_.front();
    std::unique_lock lock(mutex_);
    blockDone_.wait(lock, [&block] { return block->done; });
    // A worker's failure is rethrown on the reading thread.
    if (!block->error.isEmpty()) throw ArchiveError(ArchiveError::Disk, block->error);
    return block;
}

qint64 ParallelDeflate::read(char* out, qint64 max) {
    qint64 given = 0;
    while (given < max && !finished_) {
        submitBlocks();
        const std::shared_ptr<Block> block = frontWhenDone();
        const qint64 n = std::min(max - given, qint64(block->output.size()) - handedOut_);
        std::memcpy(out + given, block->output.constData() + handedOut_, std::size_t(n));
        given += n;
        handedOut_ += n;
        if (handedOut_ == block->output.size()) {
            // crc32_combine needs the second part's input length to append its CRC.
            crc_ = quint32(crc32_combine(crc_, block->crc, z_off_t(block->input.size())));
            consumed_ += block->input.size();
            finished_ = block->last;
            inOrder_.pop_front();
            handedOut_ = 0;
        }
    }
    return given;
}

}  // namespace admin
