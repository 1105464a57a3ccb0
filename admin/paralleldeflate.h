#pragma once

#include <QFile>
#include <QString>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace admin {

// Deflates a file at level 9 into one raw deflate stream on several threads.
// The file is read once, in blocks; each block is deflated on its own with the
// previous block's last 32 KiB as preset dictionary and ended on a byte boundary
// (sync flush), the last one finished, so that the blocks joined in order form
// one stream any inflater reads. At most a few blocks per thread are held.
class ParallelDeflate {
public:
    struct Options {
        qint64 blockSize = 1 << 20;
        int threads = 0;  // 0: one per processor
    };

    // Throws ArchiveError when `path` cannot be read.
    explicit ParallelDeflate(const QString& path, Options options);
    ParallelDeflate(const QString& path) : ParallelDeflate(path, Options{}) {}
    ~ParallelDeflate();
    ParallelDeflate(const ParallelDeflate&) = delete;
    ParallelDeflate& operator=(const ParallelDeflate&) = delete;

    // Copies up to `max` further bytes of the stream into `out`; 0 once it has
    // all been handed out. Throws ArchiveError.
    qint64 read(char* out, qint64 max);

    qint64 size() const { return size_; }
    // Input bytes whose deflated form has been handed out whole.
    qint64 consumed() const { return consumed_; }
    bool finished() const { return finished_; }
    // CRC-32 of the whole input; meaningful once finished.
    quint32 crc() const { return crc_; }

    struct Block;

private:
    void submitBlocks();
    void work();
    std::shared_ptr<Block> frontWhenDone();

    QFile input_;
    qint64 size_ = 0;
    qint64 blockSize_;
    qint64 submitted_ = 0;  // input bytes handed to the workers
    bool inputDone_ = false;
    QByteArray tail_;  // last bytes of the previous block: the next one's dictionary
    std::size_t window_;

    std::mutex mutex_;
    std::condition_variable workReady_;
    std::condition_variable blockDone_;
    std::deque<std::shared_ptr<Block>> inOrder_;
    std::deque<std::shared_ptr<Block>> waiting_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;

    qint64 handedOut_ = 0;  // bytes of the front block's output already handed out
    qint64 consumed_ = 0;
    quint32 crc_ = 0;
    bool finished_ = false;
};

}  // namespace admin
