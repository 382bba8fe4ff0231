#include "platform/files/FileFaults.h"
#include "platform/files/FileTree.h"
#include "platform/testing/FileTreeSnapshot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using platform::FileFaults;
using platform::FileOperation;
using platform::FileResult;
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
            target = path(u"moved"_s);
        }
        limitRename();
    }
    // Faults end, and a crossing that is not real is simulated again.
    void clearFaults()
    {
        FileFaults::clear();
        limitRename();
    }
    void limitRename()
    {
        if (!GetParam())
            FileFaults::limitRename(RenameLimit::CrossDevice);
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

TEST_P(FileTreeMoveTest, ATreeGoesWholeWithItsLinksAndFolderPermissions)
{
    const auto before = snapshot(path(u"src"_s));
    ASSERT_TRUE(FileTree::move(path(u"src"_s), target).ok());
    EXPECT_EQ(snapshot(target), before);
    EXPECT_FALSE(QFileInfo::exists(path(u"src"_s)));
    EXPECT_EQ(modeOf(target + u"/locked"_s) & 07777, 0555u);
}

// Each file, with its path, wherever it lies: in the source or in the target.
QList<std::pair<QString, QByteArray>> filesIn(const QList<QString>& roots)
{
    QList<std::pair<QString, QByteArray>> files;
    for (const QString& root : roots) {
        const auto tree = snapshot(root);
        for (auto entry = tree.begin(); entry != tree.end(); ++entry) {
            if (entry.value() != "<dir>")
                files.append({entry.key(), entry.value()});
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// A move stopped by a refused step leaves each file in exactly one of the two places, whole.
TEST_P(FileTreeMoveTest, ARefusedStepStopsTheMoveWhereItIsAndLosesNothing)
{
    const auto before = filesIn({path(u"src"_s)});
    const struct {
        const char* what;
        QString path;
        FileOperation operation;
    } cases[] = {
        {"a folder that cannot be made at the target", target + u"/sub folder"_s, FileOperation::MakeDir},
        {"a file that cannot be moved", path(u"src/sub folder/Ölçü [1] #2.mp3"_s), FileOperation::Rename},
        {"an emptied folder that cannot be removed", path(u"src/sub folder"_s), FileOperation::Remove},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FileFaults::deny(c.path, c.operation);
        EXPECT_EQ(FileTree::move(path(u"src"_s), target).error, platform::kErrPathFileAccess);
        clearFaults();
        EXPECT_TRUE(QFileInfo::exists(path(u"src/sub folder"_s)));
        EXPECT_EQ(filesIn({path(u"src"_s), target}), before);
        // The tree made anew for the next case.
        for (const QString& folder : {path(u"src"_s), target}) {
            ::chmod(QFile::encodeName(folder + u"/locked"_s).constData(), 0755);
            FileTree::remove(folder);
        }
        FileTreeTest::SetUp();
    }
}

// Another program saves a new version of a file (written beside it and renamed over it), adds
// a file or removes one at each step of the move in turn. Every version of every file is then
// in exactly one place, byte for byte: what the move had not reached goes, what changed or
// appeared after it stays, and the source folder stays only with what stayed, which the move
// names.
TEST_P(FileTreeMoveTest, WhatIsSavedAddedOrRemovedMeanwhileStaysAndIsNamed)
{
    const QString artist = path(u"artist"_s);
    const QString b = artist + u"/album/b.mp3"_s;
    const auto saveNewVersion = [&] {
        writeFile(artist + u"/album/.b.mp3.new"_s, "b as it is now");
        ::rename(QFile::encodeName(artist + u"/album/.b.mp3.new"_s).constData(), QFile::encodeName(b).constData());
    };
    const struct {
        const char* what;
        std::function<void()> act;
        // What the act adds to the files that must be found, and whether it takes b as it was.
        QList<std::pair<QString, QByteArray>> added;
        bool takesB;
    } cases[] = {
        {"a new version saved over a file", saveNewVersion, {{u"album/b.mp3"_s, "b as it is now"}}, true},
        {"a file added", [&] { writeFile(artist + u"/album/new.mp3"_s, "new"); }, {{u"album/new.mp3"_s, "new"}},
         false},
        {"a file added at the top", [&] { writeFile(artist + u"/new.mp3"_s, "new"); }, {{u"new.mp3"_s, "new"}},
         false},
        {"a file removed", [&] { QFile::remove(b); }, {}, true},
    };
    const QList<std::pair<QString, QByteArray>> tree = {{u"album/a.mp3"_s, "a"},
                                                        {u"album/b.mp3"_s, "b as it was"},
                                                        {u"album/c.mp3"_s, "c"},
                                                        {u"cover.jpg"_s, "cover"}};
    int stayed = 0;
    for (const auto& c : cases) {
        for (int moment = 1;; ++moment) {
            SCOPED_TRACE(std::string(c.what) + " at step " + std::to_string(moment));
            ASSERT_LE(moment, 100);
            FileTree::remove(target);
            FileTree::remove(artist);
            for (const auto& [name, bytes] : tree)
                writeFile(artist + u'/' + name, bytes);
            bool acted = false;
            bool bMovedBefore = false;
            FileFaults::actAt(moment, [&] {
                acted = true;
                bMovedBefore = !QFileInfo::exists(b);
                c.act();
            });
            const FileResult result = FileTree::move(artist, target);
            clearFaults();
            if (!acted)
                break;
            auto expected = tree;
            if (c.takesB && !bMovedBefore)
                expected.removeAll(tree[1]);
            expected += c.added;
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(filesIn({artist, target}), expected);
            const auto left = filesIn({artist});
            EXPECT_EQ(QFileInfo::exists(artist), !left.isEmpty());
            EXPECT_EQ(result.ok(), left.isEmpty());
            if (!left.isEmpty()) {
                ++stayed;
                EXPECT_EQ(result.error, platform::kErrPathFileAccess);
                for (const auto& [name, bytes] : left)
                    EXPECT_TRUE(result.description.contains(artist + u'/' + name)) << result.description.toStdString();
            }
        }
    }
    EXPECT_GT(stayed, 3);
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
