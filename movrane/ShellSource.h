#pragma once

#include <QString>
#include <QStringList>

// What the source of a file operation names: one entry, or the entries of one folder whose
// names match a file name pattern in the last part. Hidden names match like any other.
// Entries whose names are not valid UTF-8 cannot be named on their own: they are listed
// apart, for the operation to refuse.
struct ShellSource {
    // A name that exists is taken as it is, even when it holds "*" or "?".
    static ShellSource expand(const QString& from, bool withFolders);
    // The entries as the caller lists them, each taken as it is, into a folder as a pattern's are.
    static ShellSource listed(const QStringList& items);

    QStringList items; // sorted by name; empty when nothing matches
    QStringList notText; // matching entries whose names are not text, as they read
    bool pattern = false;
};
