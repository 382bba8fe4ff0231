// One file operation from the command line, for tests that kill it at a chosen system call:
//   jx_file_work move <from> <to> [across]   (across: as if the two lay on different file systems)
//   jx_file_work none                        (its start alone, for counting the calls it makes)
// Ends with the operation's error number, 0 for success.

#include "platform/files/FileFaults.h"
#include "platform/files/FileSystem.h"

#include <QByteArray>
#include <QFile>

#include <cstring>

int main(int argc, char** argv)
{
    if (argc >= 4 && std::strcmp(argv[1], "move") == 0) {
        if (argc == 5 && std::strcmp(argv[4], "across") == 0)
            platform::FileFaults::limitRename(platform::RenameLimit::CrossDevice);
        return platform::FileSystem::rename(QFile::decodeName(argv[2]), QFile::decodeName(argv[3])).error;
    }
    return argc == 2 && std::strcmp(argv[1], "none") == 0 ? 0 : 2;
}
