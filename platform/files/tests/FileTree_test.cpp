#include "platform/files/FileFaults.h"
#include "platform/files/FileTree.h"
#include "platform/testing/FileTreeSnapshot.h"
#include "platform/testing/PermissionsBind.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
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
    const QString movedOut = path(u"outside/b.mp3"_s);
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
        {"a file moved out of the folder",
         [&] { ::rename(QFile::encodeName(b).constData(), QFile::encodeName(movedOut).constData()); }, {}, true},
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
            QFile::remove(movedOut);
            for (const auto& [name, bytes] : tree)
                writeFile(artist + u'/' + name, bytes);
            bool acted = false;
            bool bMovedBefore = false;
            // The move has reached b once b is gone from its place or its copy is begun at the
            // target, as it is for all the files of a folder moved together before their
            // sources go.
            const auto copyBegun = [&] {
                const QStringList there =
                    QDir(target + u"/album"_s).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
                return std::any_of(there.begin(), there.end(), [](const QString& name) {
                    return name == u"b.mp3"_s || name.startsWith(u".b.mp3.jubilox-move-"_s);
                });
            };
            FileFaults::actAt(moment, [&] {
                acted = true;
                bMovedBefore = !QFileInfo::exists(b) || copyBegun();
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
            if (QFileInfo::exists(movedOut)) {
                EXPECT_EQ(snapshot(path(u"outside"_s)).value(u"b.mp3"_s), "b as it was");
            }
            const auto left = filesIn({artist});
            EXPECT_EQ(QFileInfo::exists(artist), !left.isEmpty());
            // A file moved out once its copy was begun is in two places, which the move names.
            const bool inTwoPlaces = QFileInfo::exists(movedOut) && QFileInfo::exists(target + u"/album/b.mp3"_s);
            EXPECT_EQ(result.ok(), left.isEmpty() && !inTwoPlaces);
            if (inTwoPlaces) {
                EXPECT_TRUE(result.description.contains(b + u", now also at "_s + target + u"/album/b.mp3"_s))
                    << result.description.toStdString();
            }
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

// Another program takes the way into a folder away (its mode changed to one that lets it be
// listed but not entered), or makes it read-only, at each step of a move or a copy in turn, as
// often between the walk's look at an entry and the entry's own move or copy, or its removal once
// emptied: the album's own folder, the folder that holds it (whose emptied album is then removed)
// and the folder the moved folder lies in. Wherever that stops the walk, the failure names the
// entry and the system's reason, as for one the walk finds out of reach; a move leaves each entry
// in exactly one place, and a copy takes back what it made.
TEST_P(FileTreeMoveTest, AnEntryPutOutOfReachOnTheWalksWayIsNamedWithTheReason)
{
    const QString lib = path(u"lib"_s);
    const QString artist = lib + u"/artist"_s;
    const QList<std::pair<QString, QByteArray>> tree = {
        {u"album/a.mp3"_s, "a"}, {u"album/b.mp3"_s, "b"}, {u"album/link"_s, "-> b.mp3"}, {u"cover.jpg"_s, "cover"}};
    const QString bare = platform::standardErrorDescription(platform::kErrPathFileAccess);
    const QString reason = QString::fromLocal8Bit(std::strerror(EACCES));
    const struct {
        const char* what;
        QString folder;
        mode_t mode;
    } shut[] = {
        {"the album shut", artist + u"/album"_s, 0644},
        {"the artist, whose emptied album is removed, shut", artist, 0644},
        {"the artist made read-only", artist, 0555},
        {"the folder the artist lies in shut", lib, 0644},
    };
    for (const auto& c : shut) {
        const QByteArray folder = QFile::encodeName(c.folder);
        for (const bool moving : {true, false}) {
            // A copy only reads what it copies.
            if (!moving && c.mode == 0555)
                continue;
            int named = 0;
            for (int moment = 1;; ++moment) {
                SCOPED_TRACE(std::string(moving ? "moved, " : "copied, ") + c.what + " at step "
                             + std::to_string(moment));
                ASSERT_LE(moment, 100);
                FileTree::remove(target);
                FileTree::remove(artist);
                for (const auto& [name, bytes] : tree) {
                    if (!bytes.startsWith("-> "))
                        writeFile(artist + u'/' + name, bytes);
                }
                QFile::link(u"b.mp3"_s, artist + u"/album/link"_s);
                bool acted = false;
                FileFaults::actAt(moment, [&] {
                    acted = true;
                    ::chmod(folder.constData(), c.mode);
                });
                FileResult result;
                {
                    const platform::testing::PermissionsBind asTheUser;
                    result = moving ? FileTree::move(artist, target) : FileTree::copy(artist, target);
                }
                clearFaults();
                ::chmod(folder.constData(), 0755);
                if (!acted)
                    break;
                if (moving) {
                    EXPECT_EQ(filesIn({artist, target}), tree);
                } else {
                    EXPECT_EQ(filesIn({artist}), tree);
                    EXPECT_EQ(filesIn({target}), result.ok() ? tree : decltype(tree){});
                }
                if (result.ok())
                    continue;
                ++named;
                EXPECT_EQ(result.error, platform::kErrPathFileAccess);
                EXPECT_NE(result.description.toStdString(), bare.toStdString());
                EXPECT_TRUE(result.description.startsWith(c.folder)) << result.description.toStdString();
                EXPECT_TRUE(result.description.endsWith(reason)) << result.description.toStdString();
            }
            EXPECT_GT(named, 3);
        }
    }
}

// Folders nested below `top`, one name after another, until the path to the last is longer than
// the system takes, with a file at the bottom; made through open folders, as no path reaches it.
void nestBeyondThePathLimit(const QString& top, const QByteArray& name, int levels)
{
    QDir().mkpath(top);
    int folder = ::open(QFile::encodeName(top).constData(), O_DIRECTORY | O_CLOEXEC);
    for (int level = 0; level < levels && folder >= 0; ++level) {
        ::mkdirat(folder, name.constData(), 0755);
        const int next = ::openat(folder, name.constData(), O_DIRECTORY | O_CLOEXEC);
        ::close(folder);
        folder = next;
    }
    ASSERT_GE(folder, 0);
    const int file = ::openat(folder, "bottom.mp3", O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
    ASSERT_GE(file, 0);
    ASSERT_EQ(::write(file, "bottom", 6), 6);
    ::close(file);
    ::close(folder);
}

// An entry the walk finds but may not look at, or whose path is longer than the system takes, is
// no missing one: the move stops there with the system's reason, as at a refused step, and what
// comes after it stays where it is.
TEST_P(FileTreeMoveTest, AnEntryTheWalkCannotReachStopsItThereWithTheReason)
{
    const QByteArray longName(40, 'n');
    constexpr int kLevels = 110;
    const struct {
        const char* what;
        QString folder; // the folder the walk meets the entry in
        std::function<void()> make;
        std::function<void()> undo;
        int err;
        QByteArray after; // an entry the walk comes to after it
    } cases[] = {
        {"a folder that may be listed but not entered", path(u"src/sub folder"_s),
         [&] { ::chmod(QFile::encodeName(path(u"src/sub folder"_s)).constData(), 0644); },
         [&] { ::chmod(QFile::encodeName(path(u"src/sub folder"_s)).constData(), 0755); }, EACCES,
         QFile::encodeName(path(u"src"_s)) + "/\xfe"},
        {"a folder that may be entered but not listed", path(u"src/sub folder"_s),
         [&] { ::chmod(QFile::encodeName(path(u"src/sub folder"_s)).constData(), 0311); },
         [&] { ::chmod(QFile::encodeName(path(u"src/sub folder"_s)).constData(), 0755); }, EACCES,
         QFile::encodeName(path(u"src"_s)) + "/\xfe"},
        {"a path longer than the system takes", path(u"src/deep"_s),
         [&] { nestBeyondThePathLimit(path(u"src/deep"_s), longName, kLevels); },
         [&] {
             // Cut in two where both halves are short enough for the rest of the test to remove.
             QByteArray half = QFile::encodeName(path(u"src/deep"_s));
             for (int level = 0; level < kLevels / 2; ++level)
                 half += '/' + longName;
             ::rename(half.constData(), QFile::encodeName(path(u"half"_s)).constData());
             FileTree::remove(path(u"half"_s));
         },
         ENAMETOOLONG, QFile::encodeName(path(u"src/empty"_s))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A read-only folder cannot be emptied by the user either; only the entry at stake may stop the walk.
        ::chmod(QFile::encodeName(path(u"src/locked"_s)).constData(), 0755);
        c.make();
        const auto before = filesIn({path(u"src"_s)});
        FileResult result;
        {
            const platform::testing::PermissionsBind asTheUser;
            result = FileTree::move(path(u"src"_s), target);
        }
        clearFaults();
        c.undo();
        EXPECT_EQ(result.error, platform::kErrPathFileAccess);
        EXPECT_TRUE(result.description.contains(c.folder)) << result.description.toStdString();
        EXPECT_TRUE(result.description.endsWith(QString::fromLocal8Bit(std::strerror(c.err))))
            << result.description.toStdString();
        EXPECT_FALSE(QFileInfo::exists(path(u"src/a.txt"_s)));
        struct stat after {};
        EXPECT_EQ(::lstat(c.after.constData(), &after), 0);
        EXPECT_EQ(filesIn({path(u"src"_s), target}), before);
        for (const QString& folder : {path(u"src"_s), target}) {
            ::chmod(QFile::encodeName(folder + u"/locked"_s).constData(), 0755);
            FileTree::remove(folder);
        }
        FileTreeTest::SetUp();
    }
}

// Sets or clears a folder's immutable flag, which no one, root neither, gets past: nothing in
// the folder can be removed. Only root may set it, on a file system that keeps it.
bool makeImmutable(const QByteArray& folder, bool immutable)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int flags = 0;
    bool made = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    made = made && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    if (fd >= 0)
        ::close(fd);
    return made;
}

// A link (a folder that is one, moved with Move Folder To...) whose folder will not let it go
// stays there, and only there: its new one at the target is taken back, and the move fails
// naming the link and the system's reason. A folder the user may not write to refuses with
// EACCES; an immutable one, which only root can make, with EPERM: that case is tried as root.
TEST_P(FileTreeMoveTest, ALinkItsFolderWillNotLetGoStaysThereAloneNamedWithTheReason)
{
    const QString link = path(u"src/link-to-outside"_s);
    const QByteArray folder = QFile::encodeName(path(u"src"_s));
    const struct {
        const char* what;
        std::function<bool()> shut;
        std::function<void()> open;
        int err;
    } cases[] = {
        {"a folder the user may not write to", [&] { return ::chmod(folder.constData(), 0555) == 0; },
         [&] { ::chmod(folder.constData(), 0755); }, EACCES},
        {"an immutable folder", [&] { return makeImmutable(folder, true); }, [&] { makeImmutable(folder, false); },
         EPERM},
    };
    int tried = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ::unlink(QFile::encodeName(target).constData());
        if (!c.shut())
            continue;
        ++tried;
        FileResult result;
        {
            const platform::testing::PermissionsBind asTheUser;
            result = FileTree::move(link, target);
        }
        c.open();
        EXPECT_EQ(result.error, platform::kErrPathFileAccess);
        const QString reason = QString::fromLocal8Bit(std::strerror(c.err));
        EXPECT_EQ(result.description.toStdString(), QString(link + u" cannot be removed: "_s + reason).toStdString());
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), path(u"outside"_s));
        struct stat there {};
        EXPECT_NE(::lstat(QFile::encodeName(target).constData(), &there), 0) << "the link is in two places";
    }
    EXPECT_GE(tried, 1);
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
