// One file operation from the command line, for tests that kill it at a chosen system call:
//   jx_file_work move <from> <to> [across] [linking] [bound]
//                                    (across: as if the two lay on different file systems; linking: as
//                                     if the target's had no no-replace rename, so that names are
//                                     given by links; bound: file permissions bind the work as they
//                                     bind a user, even root)
//   jx_file_work movetree <from> <to> [across] [linking] [bound]   (a file, a link or a folder tree)
//                                    (cramped, after either: no file it writes may pass 64 KiB, as
//                                     on a full disk)
//   jx_file_work movefiles <to> <from>... [across] [linking]   (files into the folder, as one group)
//   jx_file_work copy <from> <to> [linking]               (one file)
//   jx_file_work copytree <from> <to> [linking]           (a file, a link or a folder tree)
//   jx_file_work copyfiles <to> <from>... [linking]       (files into the folder, as one group)
//   jx_file_work finish                                  (what the start does with the moves a killed run left)
//   jx_file_work none                                    (its start alone, for counting the calls it makes)
// Writes the failure's description, and ends with its error number, 0 for success.

#include "platform/files/FileFaults.h"
#include "platform/files/FileSystem.h"
#include "platform/files/FileTree.h"
#include "platform/testing/PermissionsBind.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>

#include <sys/resource.h>

namespace {

// A write past the limit fails (EFBIG) rather than ending the process.
void cramp()
{
    constexpr rlim_t kLimit = 64 * 1024;
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{kLimit, kLimit};
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

} // namespace

int main(int argc, char** argv)
{
    const bool file = argc >= 4 && std::strcmp(argv[1], "move") == 0;
    if (file || (argc >= 4 && std::strcmp(argv[1], "movetree") == 0)) {
        bool bound = false;
        bool across = false;
        bool linking = false;
        for (int word = 4; word < argc; ++word) {
            if (std::strcmp(argv[word], "across") == 0)
                across = true;
            else if (std::strcmp(argv[word], "linking") == 0)
                linking = true;
            else if (std::strcmp(argv[word], "bound") == 0)
                bound = true;
            else if (std::strcmp(argv[word], "cramped") == 0)
                cramp();
            else
                return 2;
        }
        using platform::RenameLimit;
        if (across || linking)
            platform::FileFaults::limitRename(!linking ? RenameLimit::CrossDevice
                                              : across ? RenameLimit::CrossDeviceNoAtomicNoReplace
                                                       : RenameLimit::NoAtomicNoReplace);
        const QString from = QFile::decodeName(argv[2]);
        const QString to = QFile::decodeName(argv[3]);
        std::optional<platform::testing::PermissionsBind> asTheUser;
        if (bound)
            asTheUser.emplace();
        const platform::FileResult result =
            file ? platform::FileSystem::rename(from, to) : platform::FileTree::move(from, to);
        std::fputs(result.description.toUtf8().constData(), stdout);
        return result.error;
    }
    if (argc >= 4 && std::strcmp(argv[1], "movefiles") == 0) {
        QList<platform::FileSystem::FileMove> moves;
        bool across = false;
        bool linking = false;
        for (int word = 3; word < argc; ++word) {
            if (std::strcmp(argv[word], "across") == 0)
                across = true;
            else if (std::strcmp(argv[word], "linking") == 0)
                linking = true;
            else
                moves.append({argv[word], QByteArray(argv[2]) + '/' + QByteArray(argv[word]).split('/').last(), {}, false,
                              false});
        }
        using platform::RenameLimit;
        if (across)
            platform::FileFaults::limitRename(linking ? RenameLimit::CrossDeviceNoAtomicNoReplace
                                                      : RenameLimit::CrossDevice);
        platform::FileSystem::moveFiles(moves, [](qsizetype) { return true; });
        for (const platform::FileSystem::FileMove& move : moves) {
            if (!move.result.ok()) {
                std::fputs(move.result.description.toUtf8().constData(), stdout);
                return move.result.error;
            }
        }
        return 0;
    }
    const bool copyOne = argc >= 4 && std::strcmp(argv[1], "copy") == 0;
    if (copyOne || (argc >= 4 && std::strcmp(argv[1], "copytree") == 0)) {
        if (argc == 5 && std::strcmp(argv[4], "linking") == 0)
            platform::FileFaults::limitRename(platform::RenameLimit::NoAtomicNoReplace);
        else if (argc != 4)
            return 2;
        const QString from = QFile::decodeName(argv[2]);
        const QString to = QFile::decodeName(argv[3]);
        const platform::FileResult result =
            copyOne ? platform::FileSystem::copyFile(from, to) : platform::FileTree::copy(from, to);
        std::fputs(result.description.toUtf8().constData(), stdout);
        return result.error;
    }
    if (argc >= 4 && std::strcmp(argv[1], "copyfiles") == 0) {
        QList<platform::FileSystem::FileMove> copies;
        for (int word = 3; word < argc; ++word) {
            if (std::strcmp(argv[word], "linking") == 0)
                platform::FileFaults::limitRename(platform::RenameLimit::NoAtomicNoReplace);
            else
                copies.append({argv[word], QByteArray(argv[2]) + '/' + QByteArray(argv[word]).split('/').last(), {},
                               false, false});
        }
        platform::FileSystem::copyFiles(copies, [](qsizetype) { return true; });
        for (const platform::FileSystem::FileMove& copy : copies) {
            if (!copy.result.ok()) {
                std::fputs(copy.result.description.toUtf8().constData(), stdout);
                return copy.result.error;
            }
        }
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "finish") == 0)
        return static_cast<int>(platform::FileSystem::finishInterruptedMoves().size());
    return argc == 2 && std::strcmp(argv[1], "none") == 0 ? 0 : 2;
}
