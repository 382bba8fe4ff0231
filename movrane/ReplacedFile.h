#pragma once

#include "platform/files/FileResult.h"
#include "platform/files/UnfinishedWork.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// A file the user agreed to replace steps aside under a hidden name beside it while the new
// one takes its name, and goes only once the new one is there whole. A note of the replace is
// kept while it runs, so that a start after a run killed meanwhile finishes it or undoes it:
// the file is never left under the hidden name with nothing to come back for it.
namespace ReplacedFile {

// The note of one replace: `aside` the hidden name the replaced file steps aside to, `copy`
// the hidden name a copy is made under before it takes the target's name (empty for a move).
// Written before the file steps aside, it goes when the replace ends, unless kept.
class Note {
public:
    Note(const QString& source, const QString& target, const QString& aside, const QString& copy, bool moving);
    // The replace ended with the replaced file still under its hidden name: the next start is
    // to put it back or remove it.
    void keep() { note_.keep(); }

private:
    platform::UnfinishedWork::Note note_;
};

// The note of a group of replaces by files moved from another disk, each told as Note tells one,
// in one note written once for the group. The caller puts the target folders' names on the disk
// before the note goes, or keeps it.
class GroupNote {
public:
    GroupNote(const QStringList& sources, const QStringList& targets, const QStringList& asides);
    void keep() { note_.keep(); }

private:
    platform::UnfinishedWork::Note note_;
};

// The endings a replace gives the hidden names of the replaced file and of the copy on its way.
inline constexpr QStringView kAsideEnding = u"replaced";
inline constexpr QStringView kCopyEnding = u"copying";

// The hidden name beside the target that a replace gives a file of its own, the replaced file
// (kAsideEnding) or the copy on its way (kCopyEnding): ".<name>.<number in hex>.<ending>", the
// target's name cut to leave room for the rest in a name its folder takes. The start acts on
// no other name a note holds.
QString hiddenName(const QString& target, quint32 number, QStringView ending);

// What became of a replaced file given its name back.
struct Back {
    platform::FileResult result;
    QString keptAs; // the target's own name, or a free one beside it the user sees
};

// Gives a replaced file that stepped aside its name back. When that name is taken by now (by
// what a failed step left there, or by another program), the file takes a free name beside it
// that the user sees, never staying under the hidden one.
Back putBack(const QString& aside, const QString& target);

// What the user is to be told of a replaced file after putBack: nothing when it is back under
// its name, else where it is kept, and why it is still hidden when it is.
QString keptWords(const QString& target, const QString& aside, const Back& back);

// What the start did with the replaces a killed run left: one line the user is told for each,
// also for one that waits for its folder, and the failures of those that cannot be finished
// yet, whose notes stay for a later start.
struct Finished {
    QStringList told;
    QList<platform::FileResult> kept;
};

// At the start, after the moves a killed run left are finished or undone: a replace whose new
// file is in place whole loses the replaced one, as the user agreed; any other gets the
// replaced file back under its name, or under a free one the user sees when that is taken.
// Only the files the note names are acted on, and only when they are a plain name as the target
// and the hidden names a replace of it gives beside it; the copy only when its source is still
// there. A target folder out of reach, or on another file system than when the replace began and
// without the hidden names of the replace (a mount point, even with a file of the target's name in
// it), keeps the note for a later start, and the user is told where the replaced file is meanwhile.
Finished finishInterrupted();

} // namespace ReplacedFile
