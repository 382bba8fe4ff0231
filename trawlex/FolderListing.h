#pragma once

#include <QString>
#include <QStringList>

// One pass over the entries of a folder, as the search walks it. Each list is sorted
// without regard to letter case (names equal but for case in code-unit order), so that
// result files and trees come out in the same order on every file system.
//
// What counts as what: a link counts as what it leads to, a folder or a regular file (a walk
// that follows linked folders keeps itself from going round a loop of them); devices, pipes,
// sockets and broken links are left out, as reading one could block or fail;
// a name that is not valid in the file-name encoding is left out, as the path written for it
// would name no file.
class FolderListing {
public:
    // False when the folder cannot be opened or read to its end; the lists are then empty.
    bool read(const QString& folder);

    // True at the first subfolder whose name does not begin with "."; false when there is
    // none or the folder cannot be read.
    static bool hasVisibleSubfolder(const QString& folder);

    QStringList folders;
    QStringList files;
};
