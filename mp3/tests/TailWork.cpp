// Tag changes from the command line, for tests that follow their steps on the disk under strace:
//   jx_tail_work replace <file> <bytes kept> <new tail>        (everything after the bytes kept becomes the new tail)
//   jx_tail_work group <bytes kept> <new tail> <file> <file>... (the same in each file, as a group of writes)
//   jx_tail_work finish                                        (what the start does with the changes a killed run left)
// Ends with the change's error number, 0 for success (a group: the last failure's); the start's
// work with the number of changes it could not finish yet.

#include "mp3/MP3FileTail.h"
#include "mp3/TailGroup.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace {

int replaced(const char* path, const char* keep, const char* tail)
{
    const QString file = QFile::decodeName(path);
    return MP3FileTail::replace(file, QFileInfo(file).size(), QByteArray(keep).toLongLong(), QByteArray(tail)).error;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "finish") == 0)
        return static_cast<int>(MP3FileTail::finishInterrupted().kept.size());
    if (argc == 5 && std::strcmp(argv[1], "replace") == 0)
        return replaced(argv[2], argv[3], argv[4]);
    if (argc < 5 || std::strcmp(argv[1], "group") != 0)
        return 2;
    int error = 0;
    TailGroup group;
    for (int at = 4; at < argc; ++at) {
        if (const int failed = replaced(argv[at], argv[2], argv[3]))
            error = failed;
    }
    for (const TailGroup::Unwritten& unwritten : group.commit())
        error = unwritten.failure.error;
    return error;
}
