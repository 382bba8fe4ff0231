#pragma once

#include <QString>
#include <QStringList>

// What the source of a file operation names: one entry, or the entries of one folder whose
// names match a file name pattern in the last part. Hidden names match like any other.
struct ShellSource {
    // A name that exists is taken as it is, even when it holds "*" or "?".
    static ShellSource expand(const QString& from, bool withFolders);

    QStringList items; // sorted by name; empty when nothing matches
    bool pattern = false;
};
