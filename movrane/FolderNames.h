#pragma once

#include <QString>
#include <QStringList>

// The names in one folder, read as the system's bytes. A name that is not valid UTF-8 has no
// text that leads back to it: such names are kept apart, as they read (each stray byte a
// U+FFFD), so that an operation can say what is wrong with them instead of missing them.
struct FolderNames {
    static FolderNames of(const QString& folder);
    // Whether the path names nothing but reads as a name of its folder that is not text, as
    // a listing shows such a name and a caller may hand it back.
    static bool readsAsNotText(const QString& path);

    QStringList names;   // sorted
    QStringList notText; // as they read
};
