#include "platform/files/FileFaults.h"
#include "platform/files/FileTree.h"
#include "platform/testing/FileTreeSnapshot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using platform::FileFaults;
using platform::FileOperation;
using platform::RenameLimit;
namespace FileTree = platform::FileTree;
using platform::testing::snapshot;
using platform::testing::writeNativeFile;

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

mode_t modeOf(const QString& path)
{
    struct stat info {};
    ::lstat(QFile::encodeName(path).constData(), &info);
    return info.st_mode;
}

class FileTreeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // A tree with what a copy is tempted to get wrong: hidden names, blanks and
        // non-Latin letters, names that are not valid UTF-8 (two of which read as one
        // text), an empty folder, a read-only folder, and links that must stay links (one
        // to a file, one to a folder outside, one pointing nowhere).
        writeFile(path(u"outside/keep.txt"_s), "outside");
        writeFile(path(u"src/a.txt"_s), "alpha");
        writeFile(path(u"src/.hidden"_s), "hidden");
        writeFile(path(u"src/sub folder/Ölçü [1] #2.mp3"_s), QByteArray(200000, 'x'));
        const QByteArray src = QFile::encodeName(path(u"src"_s));
        ASSERT_TRUE(writeNativeFile(src + "/caf\xe9.mp3", "latin-1"));
        ASSERT_EQ(::mkdir(QByteArray(src + "/\xfe").constData(), 0755), 0);
        ASSERT_TRUE(writeNativeFile(src + "/\xfe/\xfd", "fd"));
        ASSERT_TRUE(writeNativeFile(src + "/\xfe/\xfc", "fc"));
        QDir().mkpath(path(u"src/empty"_s));
        writeFile(path(u"src/locked/inside.txt"_s), "locked");
        ::chmod(QFile::encodeName(path(u"src/locked"_s)).constData(), 0555);
        QFile::link(u"a.txt"_s, path(u"src/link-to-file"_s));
        QFile::link(path(u"outside"_s), path(u"src/link-to-outside"_s));
        QFile::link(u"nowhere"_s, path(u"src/dangling"_s));
    }
    void TearDown() override
    {
        FileFaults::clear();
        for (const QString& name : {u"src/locked"_s, u"copy/locked"_s})
            ::chmod(QFile::encodeName(path(name)).constData(), 0755);
        // The temporary folder's own removal passes over names that are not text.
        FileTree::remove(dir.path());
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
};

TEST_F(FileTreeTest, CopyGivesTheSameTreeWithLinksAsLinks)
{
    const auto before = snapshot(path(u"src"_s));
    ASSERT_TRUE(before.contains(u"\\xFE/\\xFD"_s) && before.contains(u"\\xFE/\\xFC"_s));
    ASSERT_TRUE(FileTree::copy(path(u"src"_s), path(u"copy"_s)).ok());
    EXPECT_EQ(snapshot(path(u"copy"_s)), before);
    EXPECT_EQ(snapshot(path(u"src"_s)), before);
    EXPECT_TRUE(FileTree::sameContent(path(u"src"_s), path(u"copy"_s)));
    EXPECT_TRUE(S_ISLNK(modeOf(path(u"copy/link-to-outside"_s))));
    EXPECT_EQ(modeOf(path(u"copy/locked"_s)) & 07777, 0555u);
}

TEST_F(FileTreeTest, CopyNeverReplacesAndTakesBackWhatItMadeWhenItFails)
{
    writeFile(path(u"copy/mine.txt"_s), "mine");
    EXPECT_EQ(FileTree::copy(path(u"src"_s), path(u"copy"_s)).error, platform::kErrFileAlreadyExists);
    EXPECT_EQ(snapshot(path(u"copy"_s)), (QMap<QString, QByteArray>{{u"mine.txt"_s, "mine"}}));

    FileFaults::deny(path(u"src/sub folder"_s), FileOperation::Copy);
    EXPECT_EQ(FileTree::copy(path(u"src"_s), path(u"other"_s)).error, platform::kErrPathFileAccess);
    EXPECT_FALSE(QFileInfo::exists(path(u"other"_s)));
}

TEST_F(FileTreeTest, SameContentSeesEveryKindOfDifference)
{
    const QList<std::pair<const char*, std::function<void()>>> changes = {
        {"one byte", [&] { writeFile(path(u"copy/sub folder/Ölçü [1] #2.mp3"_s), QByteArray(199999, 'x') + 'y'); }},
        {"a file more", [&] { writeFile(path(u"copy/empty/new"_s), ""); }},
        {"a hidden file less", [&] { QFile::remove(path(u"copy/.hidden"_s)); }},
        {"a name that is not text, one byte apart", [&] {
             const QByteArray folder = QFile::encodeName(path(u"copy"_s)) + "/\xfe/";
             ::rename(QByteArray(folder + "\xfd").constData(), QByteArray(folder + "\xfb").constData());
         }},
        {"a link elsewhere", [&] {
             QFile::remove(path(u"copy/link-to-file"_s));
             QFile::link(u".hidden"_s, path(u"copy/link-to-file"_s));
         }},
        {"a link made a file", [&] {
             QFile::remove(path(u"copy/link-to-file"_s));
             writeFile(path(u"copy/link-to-file"_s), "alpha");
         }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        ::chmod(QFile::encodeName(path(u"copy/locked"_s)).constData(), 0755);
        ASSERT_TRUE(FileTree::remove(path(u"copy"_s)).ok() || !QFileInfo::exists(path(u"copy"_s)));
        ASSERT_TRUE(FileTree::copy(path(u"src"_s), path(u"copy"_s)).ok());
        change();
        EXPECT_FALSE(FileTree::sameContent(path(u"src"_s), path(u"copy"_s)));
    }
}

TEST_F(FileTreeTest, RemoveTakesLinksAwayWithoutFollowingThem)
{
    ASSERT_TRUE(FileTree::remove(path(u"src"_s)).ok());
    EXPECT_FALSE(QFileInfo::exists(path(u"src"_s)));
    EXPECT_EQ(snapshot(path(u"outside"_s)), (QMap<QString, QByteArray>{{u"keep.txt"_s, "outside"}}));
}

TEST_F(FileTreeTest, RemoveStopsAtARefusedEntry)
{
    FileFaults::deny(path(u"src/sub folder"_s), FileOperation::Remove);
    EXPECT_EQ(FileTree::remove(path(u"src"_s)).error, platform::kErrPathFileAccess);
    EXPECT_TRUE(QFileInfo::exists(path(u"src/sub folder/Ölçü [1] #2.mp3"_s)));
    EXPECT_EQ(FileTree::remove(path(u"missing"_s)).error, platform::kErrFileNotFound);
}

// Where two file systems are at hand (/dev/shm beside the temporary folder) the move crosses
// for real; elsewhere the file layer is told to behave as if it did.
class FileTreeMoveTest : public FileTreeTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        FileTreeTest::SetUp();
        if (GetParam()) {
            if (!other.isValid())
                GTEST_SKIP() << "no /dev/shm";
            struct stat a {};
            struct stat b {};
            ::stat(QFile::encodeName(dir.path()).constData(), &a);
            ::stat(QFile::encodeName(other.path()).constData(), &b);
            if (a.st_dev == b.st_dev)
                GTEST_SKIP() << "/dev/shm is on the same file system here";
            target = other.filePath(u"moved"_s);
        } else {
            FileFaults::limitRename(RenameLimit::CrossDevice);
            target = path(u"moved"_s);
        }
    }
    void TearDown() override
    {
        ::chmod(QFile::encodeName(target + u"/locked"_s).constData(), 0755);
        FileTree::remove(target);
        FileTreeTest::TearDown();
    }

    QTemporaryDir other{u"/dev/shm/jx-filetree-XXXXXX"_s};
    QString target;
};

TEST_P(FileTreeMoveTest, ATreeIsCopiedAndComparedBeforeItsSourceGoes)
{
    const auto before = snapshot(path(u"src"_s));
    ASSERT_TRUE(FileTree::move(path(u"src"_s), target).ok());
    EXPECT_EQ(snapshot(target), before);
    EXPECT_FALSE(QFileInfo::exists(path(u"src"_s)));
}

TEST_P(FileTreeMoveTest, ACopyThatFailsLeavesTheSourceAndNoHalfTarget)
{
    const auto before = snapshot(path(u"src"_s));
    FileFaults::deny(target + u"/sub folder"_s, FileOperation::Copy);
    EXPECT_EQ(FileTree::move(path(u"src"_s), target).error, platform::kErrPathFileAccess);
    EXPECT_EQ(snapshot(path(u"src"_s)), before);
    EXPECT_FALSE(QFileInfo::exists(target));
}

TEST_P(FileTreeMoveTest, ASourceThatCannotGoWholeLeavesTheWholeCopy)
{
    const auto before = snapshot(path(u"src"_s));
    FileFaults::deny(path(u"src/sub folder"_s), FileOperation::Remove);
    EXPECT_EQ(FileTree::move(path(u"src"_s), target).error, platform::kErrPathFileAccess);
    EXPECT_EQ(snapshot(target), before);
    EXPECT_TRUE(QFileInfo::exists(path(u"src/sub folder/Ölçü [1] #2.mp3"_s)));
}

TEST_P(FileTreeMoveTest, AMoveNeverReplaces)
{
    writeFile(target + u"/mine.txt"_s, "mine");
    EXPECT_EQ(FileTree::move(path(u"src"_s), target).error, platform::kErrFileAlreadyExists);
    EXPECT_EQ(snapshot(target), (QMap<QString, QByteArray>{{u"mine.txt"_s, "mine"}}));
    EXPECT_TRUE(QFileInfo::exists(path(u"src/a.txt"_s)));
}

INSTANTIATE_TEST_SUITE_P(Crossing, FileTreeMoveTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? std::string("RealFileSystems") : std::string("Simulated");
                         });

} // namespace
