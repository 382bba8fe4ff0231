#include "platform/files/FolderLock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using platform::FolderLock;

namespace {

// Whether a process of its own could take the folder now.
bool anotherProcessCouldHold(const QString& folder)
{
    const pid_t child = ::fork();
    if (child == 0)
        std::_Exit(FolderLock(folder).held() ? 0 : 1);
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// One holder at a time, however the folder is reached; the hold ends with its holder.
TEST(FolderLock, OneHolderAtATimeByAnyWayToTheFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(u"data"_s);
    const QString link = dir.filePath(u"link"_s);
    {
        const FolderLock lock(folder);
        ASSERT_TRUE(lock.held()) << "made the folder and took it";
        ASSERT_TRUE(QFile::link(folder, link));
        EXPECT_FALSE(anotherProcessCouldHold(folder));
        EXPECT_FALSE(anotherProcessCouldHold(link));
        EXPECT_FALSE(anotherProcessCouldHold(dir.path() + u"/./data/"_s));
        EXPECT_FALSE(FolderLock(link).held()) << "a second hold within the process too";
    }
    EXPECT_TRUE(anotherProcessCouldHold(link));
    EXPECT_TRUE(QFile::exists(FolderLock::lockFile(folder))) << "the file stays for the next holder";
}

// A link in the lock file's place could point the lock at anyone's file: it is not taken.
TEST(FolderLock, ALinkInTheLockFilesPlaceIsNotFollowed)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString elsewhere = dir.filePath(u"elsewhere"_s);
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"data"_s));
    ASSERT_TRUE(QFile::link(elsewhere, FolderLock::lockFile(dir.filePath(u"data"_s))));
    EXPECT_FALSE(FolderLock(dir.filePath(u"data"_s)).held());
    EXPECT_FALSE(QFile::exists(elsewhere));
}

} // namespace
