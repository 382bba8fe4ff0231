#pragma once

#include "app/library/CataloguePath.h"
#include "app/library/MP3FileRead.h"
#include "app/library/modMP3Fields.h"
#include "platform/files/FileEnds.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// What a fill of the catalogue needs of each file before it writes the file's row, worked out
// on threads of its own a little ahead of the fill: the file's last-modified time and, for the
// music files the fill will surely read, what their tags and audio hold. The fill, on its own
// thread, is then left with the rows; the reads of the files take turns with them no longer.
// Only the system's calls, the parse of a clean read and the values of the row it gives run
// ahead: no message, no error report, nothing of the fill's state. A file whose read is not
// clean comes to the fill opened, with what was read of it, for the fill to read and report as
// it would without help.
class FileReadAhead {
public:
    struct Item {
        bool ready = false; // false: work it out where it is needed
        QVariant modified; // Null when the time cannot be read
        // For a clean read: the row's values, or, when they could not be worked out here,
        // what was read. Either comes without a file.
        std::optional<modMP3Fields::MP3FieldValues> values;
        // For a file read ahead, whose row the fill writes: the path's Folder and FileName,
        // which go on with the row. A path the fill only looks up is split where it is used:
        // names freed on another thread than the one that made them cost more than the split.
        std::optional<CataloguePath> parts;
        std::optional<MP3FileRead> parsed;
        std::unique_ptr<platform::FileEnds> file;
    };

    // opens[i] tells whether paths[i] is a music file to read ahead.
    FileReadAhead(const QStringList& paths, std::vector<bool> opens);
    ~FileReadAhead();
    FileReadAhead(const FileReadAhead&) = delete;
    FileReadAhead& operator=(const FileReadAhead&) = delete;

    // The item of paths[index]; items are taken in order, each once.
    Item take(qsizetype index);

private:
    // Items are worked out and handed over a batch at a time: a hand-over costs the threads
    // more than the system call behind an item.
    struct Batch {
        qsizetype number = -1;
        std::vector<Item> items;
    };

    void work();

    const QStringList paths_;
    const std::vector<bool> opens_;
    std::mutex mutex_;
    std::condition_variable done_;
    std::condition_variable room_;
    std::vector<Batch> batches_;
    qsizetype next_ = 0; // the next batch a worker takes up
    qsizetype taken_ = 0; // the batches the fill has taken
    bool stop_ = false;
    Batch current_; // the batch the fill takes its items from
    std::vector<std::thread> workers_;
};

// The file's last-modified time; Null when it cannot be read.
QVariant fileModifiedTime(const QString& path);
