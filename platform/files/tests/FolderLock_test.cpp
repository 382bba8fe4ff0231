#include "platform/files/FolderLock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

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

// What a start that cannot lock learns, as the user meets it: a lock file of the user's own in
// the state the case leaves, tried in a process of the user's (nobody's, when the tests run as
// root, so that permissions count).
struct Outcome {
    FolderLock::Failure failure = FolderLock::Failure::kNone;
    FolderLock::Found found = FolderLock::Found::kNothing;
    std::string reason;
};

constexpr uid_t kNobody = 65534;

uid_t testUser() { return ::getuid() == 0 ? kNobody : ::getuid(); }

Outcome tryAsUser(const QString& folder)
{
    int report[2];
    if (::pipe(report) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        if (::getuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            std::_Exit(2);
        const FolderLock lock(folder);
        const QByteArray line = QByteArray::number(int(lock.failure())) + '|' + QByteArray::number(int(lock.found()))
                                + '|' + lock.reason().toUtf8();
        std::_Exit(::write(report[1], line.constData(), std::size_t(line.size())) == line.size() ? 0 : 3);
    }
    ::close(report[1]);
    char buffer[512];
    const ssize_t count = ::read(report[0], buffer, sizeof buffer);
    ::close(report[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    const QList<QByteArray> fields = QByteArray(buffer, count > 0 ? count : 0).split('|');
    if (fields.size() != 3)
        return {FolderLock::Failure::kNone, FolderLock::Found::kNothing, "no report"};
    return {FolderLock::Failure(fields[0].toInt()), FolderLock::Found(fields[1].toInt()), fields[2].toStdString()};
}

// Only a lock another process holds is reported as held; every other failure is the lock
// file's, with the system's reason, and says what stands there and whose it is. Nothing
// of what stands there is changed.
TEST(FolderLock, ALockFileThatCannotBeUsedIsToldFromOneAnotherProcessHolds)
{
    using Failure = FolderLock::Failure;
    using Found = FolderLock::Found;
    const std::string denied = std::strerror(EACCES);
    const std::string notRegular = "it is not a regular file";
    using Leave = std::function<bool(const QByteArray& folder, const QByteArray& lock)>;
    const auto file = [](mode_t mode) {
        return [mode](const QByteArray&, const QByteArray& lock) {
            return ::close(::open(lock.constData(), O_CREAT | O_WRONLY, mode)) == 0;
        };
    };
    struct Case {
        const char* name;
        Leave leave;
        Failure failure;
        Found found;
        std::string reason;
        bool anotherUsers = false; // left to the user it is made for, not to the test's user
    };
    std::vector<Case> cases{
        {"nothing there yet", [](const QByteArray&, const QByteArray&) { return true; }, Failure::kNone,
         Found::kNothing, {}},
        {"the user's, free", file(0600), Failure::kNone, Found::kNothing, {}},
        {"read-only", file(0400), Failure::kUnusable, Found::kOwnFile, denied},
        {"a link", [](const QByteArray&, const QByteArray& lock) { return ::symlink("elsewhere", lock.constData()) == 0; },
         Failure::kUnusable, Found::kNotAFile, notRegular},
        {"a FIFO", [](const QByteArray&, const QByteArray& lock) { return ::mkfifo(lock.constData(), 0600) == 0; },
         Failure::kUnusable, Found::kNotAFile, notRegular},
        {"a folder", [](const QByteArray&, const QByteArray& lock) { return ::mkdir(lock.constData(), 0700) == 0; },
         Failure::kUnusable, Found::kNotAFile, notRegular},
        {"in a read-only data folder",
         [](const QByteArray& folder, const QByteArray&) { return ::chmod(folder.constData(), 0500) == 0; },
         Failure::kUnusable, Found::kNothing, denied},
    };
    if (::getuid() == 0) {
        // As a start as root on the user's folder leaves it. What is no file is told as such,
        // whoever's it is: given back, it still could not be locked.
        cases.push_back({"another user's", file(0600), Failure::kUnusable, Found::kAnotherUsers, denied, true});
        cases.push_back({"another user's FIFO",
                         [](const QByteArray&, const QByteArray& lock) { return ::mkfifo(lock.constData(), 0600) == 0; },
                         Failure::kUnusable, Found::kNotAFile, notRegular, true});
        cases.push_back({"another user's folder",
                         [](const QByteArray&, const QByteArray& lock) { return ::mkdir(lock.constData(), 0700) == 0; },
                         Failure::kUnusable, Found::kNotAFile, notRegular, true});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QByteArray top = QFile::encodeName(dir.path());
        const QByteArray folder = top + "/data";
        ASSERT_EQ(::mkdir(folder.constData(), 0700), 0);
        ASSERT_EQ(::chown(top.constData(), testUser(), gid_t(-1)), 0);
        ASSERT_EQ(::chown(folder.constData(), testUser(), gid_t(-1)), 0);
        const QByteArray lock = QFile::encodeName(FolderLock::lockFile(QFile::decodeName(folder)));
        ASSERT_TRUE(c.leave(folder, lock));
        struct stat before {};
        const bool there = ::lstat(lock.constData(), &before) == 0;
        if (there && !c.anotherUsers) {
            ASSERT_EQ(::lchown(lock.constData(), testUser(), gid_t(-1)), 0);
            ASSERT_EQ(::lstat(lock.constData(), &before), 0);
        }

        const Outcome outcome = tryAsUser(QFile::decodeName(folder));
        EXPECT_EQ(outcome.failure, c.failure);
        EXPECT_EQ(outcome.found, c.found);
        EXPECT_EQ(outcome.reason, c.reason);
        struct stat after {};
        if (there) {
            ASSERT_EQ(::lstat(lock.constData(), &after), 0);
            EXPECT_EQ(after.st_ino, before.st_ino);
            EXPECT_EQ(after.st_mode, before.st_mode);
        }
        ::chmod(folder.constData(), 0700);
    }

    // Held by another process of the user's: the one failure that says so.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_EQ(::chown(QFile::encodeName(dir.path()).constData(), testUser(), gid_t(-1)), 0);
    const QString folder = dir.filePath(u"data"_s);
    const FolderLock holder(folder);
    ASSERT_TRUE(holder.held());
    ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), testUser(), gid_t(-1)), 0);
    ASSERT_EQ(::chown(QFile::encodeName(FolderLock::lockFile(folder)).constData(), testUser(), gid_t(-1)), 0);
    const Outcome held = tryAsUser(folder);
    EXPECT_EQ(held.failure, Failure::kHeldElsewhere);
    EXPECT_EQ(held.reason, "");
}

} // namespace
