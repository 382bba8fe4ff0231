#pragma once

#include "platform/files/FileResult.h"

#include <QList>
#include <QString>

#include <memory>
#include <vector>

class TailReplacement;

// Shorter tails written while it is open on its thread (MP3FileTail::replace checks each at once
// and hands it here), put in place together, the way a database commits a group: one note for all
// of them, on the disk before any file changes; then each step for every file, with one sync of
// each file system touched between the steps and after the last; then the note goes. A power cut
// or a kill at any moment leaves each file ending in its old tail or its new one, or in a state
// the note's next start finishes, as a shrink alone does with a note and three syncs of its own.
// A group that holds a single shrink writes it that way.
class TailGroup {
public:
    // A write the group could not make, put back so that the file keeps its old tail.
    struct Unwritten {
        QString path;
        platform::FileResult failure;
    };

    TailGroup();
    // Writes what it still holds: whoever opened it commits first to hear of failures.
    ~TailGroup();
    TailGroup(const TailGroup&) = delete;
    TailGroup& operator=(const TailGroup&) = delete;

    // The group open on this thread, the last one opened: nullptr when there is none.
    static TailGroup* open();

    void add(std::unique_ptr<TailReplacement> shrink);
    // Whether it holds as much as one note should: its files stay open until it commits.
    bool full() const;
    // Whether it holds a write to the file that the path names now.
    bool holds(const QString& path) const;
    // Writes every shrink it holds, and is empty again.
    QList<Unwritten> commit();

private:
    struct Queued;

    std::vector<std::unique_ptr<Queued>> queued_;
    qint64 bytes_ = 0;
    TailGroup* outer_;
};
