#pragma once

#include "platform/files/FileResult.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <memory>

// A new tail about to take the old one's place in a file opened and checked for it. One at least
// as long as the old goes in one write, place(). A shorter one goes in steps: to the end of the
// file first, then to its place, then the rest is cut; whoever runs them puts the note on the
// disk before the first, each step before the next one, and the last before the note goes. The
// replaced bytes are kept so that a write that fails can be undone.
class TailReplacement {
public:
    // The kind of the notes that guard shorter tails, and the fields each writes into one.
    static const QByteArray kNoteKind;
    static constexpr int kNoteFields = 6;

    TailReplacement(std::unique_ptr<QFile> file, qint64 keep, const QByteArray& old, const QByteArray& tail);

    QFile& file() { return *file_; }
    QString path() const;
    // What it holds in memory and writes into its note.
    qint64 bytes() const { return old_.size() + tail_.size(); }
    // The file, where the tail begins, the length it had, both tails and who the file is.
    QList<QByteArray> noteFields() const;

    // Only a cut takes a grown file back, so it must be allowed before anything is written.
    platform::FileResult mayCut();
    // Whether the file still ends in the old tail it was checked with: another program may have
    // written it while the shrink waited for its group.
    bool unchanged();

    // The shrink on its own, under a note of its own: each step synced on the file.
    platform::FileResult runAlone();

    platform::FileResult copy();
    platform::FileResult place();
    platform::FileResult cut();
    // Best effort: the failure that led here is what the caller reports.
    void putBack();

    // Where the first copy goes, and what the file holds from the offset on once it is written.
    static qint64 copyOffset(qint64 keep, qint64 tailSize, qint64 length);
    static QByteArray afterCopy(const QByteArray& old, const QByteArray& tail, qint64 keep, qint64 length);
    // Who the open file is, as its note names it: its inode, which a remount keeps, where the
    // device number may change at each mount. With the exact bytes the note holds, that is this
    // file, whatever name it has by then.
    static QByteArray identityOf(const QFile& file);
    // Whether a note's identity names the open file: notes written before held the device number
    // too ("<device> <inode>"), which is passed over.
    static bool isNamedBy(const QFile& file, const QByteArray& identity);

private:
    std::unique_ptr<QFile> file_;
    qint64 keep_;
    qint64 length_;
    QByteArray old_;
    QByteArray tail_;
};
