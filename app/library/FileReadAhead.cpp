#include "app/library/FileReadAhead.h"

#include "platform/core/LocalTime.h"
#include "platform/files/FileSystem.h"

#include <QDateTime>

#include <algorithm>

namespace {

constexpr qsizetype kBatchSize = 32;
// Batches worked out ahead of the fill, at most: each item may hold a file open.
constexpr qsizetype kBatchesAhead = 4;
constexpr unsigned kMostWorkers = 3;

} // namespace

QVariant fileModifiedTime(const QString& path)
{
    qint64 msecs = 0;
    if (!platform::FileSystem::modificationMSecs(path, msecs).ok())
        return {};
    return platform::localDateTime(msecs);
}

FileReadAhead::FileReadAhead(const QStringList& paths, std::vector<bool> opens)
    : paths_(paths)
    , opens_(std::move(opens))
    , batches_(std::size_t(kBatchesAhead))
{
    // The zone as it is now, for every file time of the fill.
    platform::readLocalZone();
    const unsigned cores = std::thread::hardware_concurrency();
    const unsigned workers = std::clamp(cores > 1 ? cores - 1 : 1, 1u, kMostWorkers);
    const qsizetype batches = (paths_.size() + kBatchSize - 1) / kBatchSize;
    for (unsigned i = 0; i < workers && i < unsigned(batches); ++i)
        workers_.emplace_back([this] { work(); });
}

FileReadAhead::~FileReadAhead()
{
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    room_.notify_all();
    for (std::thread& worker : workers_)
        worker.join();
}

void FileReadAhead::work()
{
    const qsizetype batches = (paths_.size() + kBatchSize - 1) / kBatchSize;
    for (;;) {
        Batch batch;
        {
            std::unique_lock lock(mutex_);
            room_.wait(lock, [&] { return stop_ || next_ >= batches || next_ < taken_ + kBatchesAhead; });
            if (stop_ || next_ >= batches)
                return;
            batch.number = next_++;
        }
        const qsizetype first = batch.number * kBatchSize;
        const qsizetype end = std::min(paths_.size(), first + kBatchSize);
        batch.items.resize(std::size_t(end - first));
        for (qsizetype index = first; index < end; ++index) {
            Item& item = batch.items[std::size_t(index - first)];
            try {
                const QString& path = paths_[index];
                if (opens_[std::size_t(index)]) {
                    item.parts = splitCataloguePath(path);
                    item.file = std::make_unique<platform::FileEnds>(path);
                    // The time of the file read, from the open file: one status call a file.
                    item.modified = item.file->opened().ok() ? platform::localDateTime(item.file->modifiedMSecs())
                                                             : fileModifiedTime(path);
                    // A read that is not clean keeps its file, with what it read of it, for the fill.
                    item.parsed = parseMP3File(*item.file);
                    if (item.parsed) {
                        item.file.reset();
                        try {
                            item.values = modMP3Fields::MP3FieldValuesOf(*item.parsed);
                            item.parsed.reset();
                        } catch (...) {
                            // The fill works them out itself, and reports what fails.
                        }
                    }
                } else {
                    item.modified = fileModifiedTime(path);
                }
                item.ready = true;
            } catch (...) {
                // Worked out again where it is needed, where an error can be told.
                item = Item();
            }
        }
        {
            const std::lock_guard lock(mutex_);
            batches_[std::size_t(batch.number % kBatchesAhead)] = std::move(batch);
        }
        done_.notify_all();
    }
}

FileReadAhead::Item FileReadAhead::take(qsizetype index)
{
    const qsizetype number = index / kBatchSize;
    if (current_.number != number) {
        if (workers_.empty())
            return {};
        std::unique_lock lock(mutex_);
        Batch& batch = batches_[std::size_t(number % kBatchesAhead)];
        done_.wait(lock, [&] { return batch.number == number; });
        current_ = std::move(batch);
        batch = Batch();
        taken_ = number + 1;
        lock.unlock();
        // One batch more may be worked out: waking every waiting worker for it costs the fill
        // more than the batch.
        room_.notify_one();
    }
    return std::move(current_.items[std::size_t(index % kBatchSize)]);
}
