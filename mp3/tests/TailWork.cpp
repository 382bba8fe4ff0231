// One tag change from the command line, for tests that follow its steps on the disk under strace:
//   jx_tail_work replace <file> <bytes kept> <new tail>   (everything after the bytes kept becomes the new tail)
//   jx_tail_work finish                                   (what the start does with the changes a killed run left)
// Ends with the change's error number, 0 for success; the start's work with the number of
// changes it could not finish yet.

#include "mp3/MP3FileTail.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "finish") == 0)
        return static_cast<int>(MP3FileTail::finishInterrupted().size());
    if (argc != 5 || std::strcmp(argv[1], "replace") != 0)
        return 2;
    const QString path = QFile::decodeName(argv[2]);
    return MP3FileTail::replace(path, QFileInfo(path).size(), QByteArray(argv[3]).toLongLong(), QByteArray(argv[4]))
        .error;
}
