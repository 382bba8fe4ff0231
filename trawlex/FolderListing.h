#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

// One pass over the entries of a folder, as the search walks it. Each list is sorted
// without regard to letter case (names equal but for case in code-unit order), so that
// result files and trees come out in the same order on every file system.
//
// What counts as what: a link counts as what it leads to, a folder or a regular file (a walk
// that follows linked folders keeps itself from going round a loop of them); devices, pipes,
// sockets and broken links are left out, as reading one could block or fail;
// a name that is not valid in the file-name encoding (UTF-8) is left out of the lists, as the
// path written for it would name no file, and kept apart so that the user can be told of it.
class FolderListing {
public:
    // False when the folder cannot be opened or read to its end; the lists are then empty.
    bool read(const QString& folder);

    // True at the first subfolder whose name does not begin with "."; false when there is
    // none or the folder cannot be read.
    static bool hasVisibleSubfolder(const QString& folder);

    // The name as text, each byte that is not part of valid UTF-8 shown as "\xE9".
    static QString shownName(QByteArrayView raw);

    QStringList folders;
    QStringList files;
    // The folders and files whose names are not valid UTF-8, as shownName gives them.
    QStringList undecodableFolders;
    QStringList undecodableFiles;
};
