#pragma once

#include "mp3/TailGroup.h"

#include <QString>

// Opened by a batch command around its loop of clsMP3Tag::SetMP3Tag, so that the tags it makes
// shorter pay for their safety against a power cut once a group of files, not once a file (see
// TailGroup); a tag that grows or keeps its length is written at once, as always. SetMP3Tag
// checks each file at once and tells what fails there as it does outside a group. The group's
// writes are made when it is full, before SetMP3Tag or GetMP3Tag reads a file it holds, and at
// Commit(), which the command calls before it reads its files back (the list, the catalogue).
// A write that fails then is put back, so that its file keeps the tag it had, and one box names
// each such file with the reason; SetMP3Tag or Commit() gives false, so that the command asks
// whether to go on as after any file that failed.
class TagWriteGroup {
public:
    TagWriteGroup() = default;
    // Writes what is left, telling what fails: on the way out of an error.
    ~TagWriteGroup();
    TagWriteGroup(const TagWriteGroup&) = delete;
    TagWriteGroup& operator=(const TagWriteGroup&) = delete;

    bool Commit();

    // For clsMP3Tag: the open group's writes made now when it holds as much as it takes, or a
    // write to the file at cFileName; true when there was none to make or all of them went.
    static bool CommitIfFull();
    static bool CommitIfHolds(const QString& cFileName);

private:
    TailGroup group_;
};
