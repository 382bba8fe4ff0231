#pragma once

#include "platform/files/FileResult.h"

#include <QByteArray>
#include <QList>

#include <functional>

// Notes of file work under way, kept in the application folder's "Unfinished" folder while the
// work lasts, so that the next start can finish or undo what a killed run left half done.
namespace platform::UnfinishedWork {

// A note of one piece of work: written whole and on the disk, with its name in the notes folder,
// before the constructor returns, so that a power cut after any step it guards leaves it for
// the next start; removed when the note ends. A note that could not be written leaves the work
// without one; the work goes on. `guarded`, when given, names a file in the folder whose names
// the work changes: that folder's names are put on the disk before the note goes, so that the
// note never leaves the disk before the renames it guards.
class Note {
public:
    Note(const QByteArray& kind, const QList<QByteArray>& fields, const QByteArray& guarded = {});
    ~Note();
    Note(const Note&) = delete;
    Note& operator=(const Note&) = delete;

    // Leaves the note for the next start: the work ended in a state that only finishing it
    // there puts right.
    void keep() { file_.clear(); }

private:
    QByteArray file_;
    QByteArray guarded_;
};

// What became of the work of one note: success once it is over (finished, undone, or found to
// leave nothing of the program's own to act on), and the note goes; a failure, which says why,
// when the work cannot be done now (a disk not attached, a file made read-only), and the note
// stays for a later start.
using FinishOne = std::function<FileResult(const QList<QByteArray>&)>;

// Whether a note's field names a file as the work wrote it down: an absolute path with no NUL
// in it, where the system would end the name and take another file for it.
bool isNotedPath(const QByteArray& field);

// Hands each note of the kind that a run left to the function, and removes those whose work is
// over. Only regular files of this user in a folder of this user's own are read, never through
// a link and never waiting on what is not a file. A note that does not read whole was cut short
// before its work began, and is only removed. Returns the failures of the notes kept.
QList<FileResult> finish(const QByteArray& kind, const FinishOne& finishOne);

} // namespace platform::UnfinishedWork
