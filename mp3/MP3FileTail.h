#pragma once

#include "platform/files/FileResult.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Puts new bytes in place of everything from a byte offset to the end of a file; nothing
// before the offset is read or written. A process that ends at any moment leaves a file that
// ends in the old bytes or the new ones; a new tail that is shorter may then stand behind
// what is left of the old until finishInterrupted() at the next start cuts that away. The
// replaced bytes are kept in memory first so that a write or cut that fails can be undone,
// and a file whose length is no longer the one the offset was worked out from is refused
// untouched. While a TailGroup is open on the thread, a shorter tail is checked now and
// written when the group commits, which tells what failed then.
namespace MP3FileTail {

platform::FileResult replace(const QString& path, qint64 expectedLength, qint64 keep, const QByteArray& tail);

struct Finished {
    QStringList finished;               // the files whose new tail the start put in place
    QList<platform::FileResult> kept;   // why the others wait for a later start
};

// At the start: finishes each replacement by a shorter tail that a killed run left part-way,
// so that the file holds what was kept and then the new tail alone. One that cannot be
// finished now (its folder out of reach, the file made read-only) keeps its note for a later
// start.
Finished finishInterrupted();

} // namespace MP3FileTail
