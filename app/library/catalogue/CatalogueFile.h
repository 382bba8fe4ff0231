#pragma once

#include <QString>

// The catalogue's file as the start, the refreshes and the compaction find it, before any of
// them works on it.
namespace CatalogueFile {

// The file a catalogue that is a link names, found once: SQLite keeps the log beside that file,
// and what is kept aside or put in place is that file, in its own folder, so the link leads to
// the catalogue that takes its place. A catalogue that is no link, or a link that leads
// nowhere, is itself.
QString fileBehind(const QString& catalogue);

// Whether the catalogue is to be left as it is: the user made it read-only (its owner's write
// bit off), or it is another user's. Root, whom the system lets write any file, leaves it too: a
// refresh or a compaction puts a new file of its own in the catalogue's place.
bool isReadOnly(const QString& catalogue);
// What the user is told instead of any work on a read-only catalogue.
QString readOnlyNotice(const QString& catalogue);

// What became of a catalogue that holds no table of tracks.
struct Renewal {
    bool renewed = false;
    QString keptAs;    // the damaged file's new name; empty when nothing was worth keeping
    QString logKeptAs; // its log's new name; empty when it had none
};

// A catalogue without its table of tracks (a file a crash of the file system cut to zero
// bytes, or one that is no database at all) is renewed as a missing one is at a first start:
// the empty catalogue the program ships (`shipped`) takes its place. A file of zero bytes
// without a log holds nothing and goes; any other is kept aside beside it under a name of its
// own, with its log, both as they were: a file of zero bytes is never opened, and one with a
// log is looked into by a connection that cannot write, since one that can takes the log in.
// A catalogue that is a link is the file the link names, with that file's log. A catalogue
// that has its table, or that cannot be looked into for another reason (which the start's
// opening reports), is left alone. A damaged one that cannot be renewed (read-only, in a folder
// that refuses a new file, as one on a read-only disk does, nothing shipped to take its place, a
// rename refused) is left as it was and raises what is wrong with it, with the reason the
// system gives for a folder that refuses it.
Renewal renewIfDamaged(const QString& catalogue, const QString& shipped);
// What the user is told of a damaged catalogue kept aside: each file kept, on a line of its own.
QString keptAsideNotice(const QString& catalogue, const Renewal& renewal);

} // namespace CatalogueFile
