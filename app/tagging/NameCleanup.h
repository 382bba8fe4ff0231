#pragma once

#include "app/tagging/NewName.h"

#include <QString>

// The clean-up every new file name passes: the characters that FAT and NTFS refuse in a name
// (/ * ? " < > | \ :) give way to the replacement text, and blanks are trimmed and single.
class NameCleanup {
public:
    // Settles the replacement text once from the rename page's replacement box: the word
    // "space" in any letter case stands for one blank, an empty box removes the characters,
    // and any other text stands in as typed, without the characters it replaces.
    explicit NameCleanup(const QString& cRepBox);

    // The name cleaned up; no name when nothing is left of it, or nothing but dots and blanks
    // before its last dot.
    NewName CleanFileName(const QString& cName) const;

    // A value as the name of a folder level, cleaned as a file name is but only trimmed; ""
    // when it names no folder, so that a level for it is dropped rather than climbing out.
    QString CleanFolderName(const QString& cValue) const;

private:
    QString cRepText_;
};
