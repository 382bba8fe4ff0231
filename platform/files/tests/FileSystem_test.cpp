#include "platform/files/DiskIdentity.h"
#include "platform/files/FileFaults.h"
#include "platform/files/FileSystem.h"
#include "platform/files/ScratchFiles.h"
#include "platform/files/UnfinishedWork.h"
#include "platform/testing/DiskSteps.h"
#include "platform/testing/Eventually.h"
#include "platform/testing/FullDisk.h"
#include "platform/testing/KilledRuns.h"
#include "platform/testing/Programs.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
using platform::FileFaults;
using platform::FileOperation;
using platform::FileResult;
using platform::RenameLimit;
namespace FileSystem = platform::FileSystem;
namespace Attr = platform::FileAttribute;

namespace {

constexpr int kNotFound = 53;
constexpr int kDeviceIO = 57;
constexpr int kExists = 58;
constexpr int kDiskFull = 61;
constexpr int kAccess = 75;
constexpr int kNoPath = 76;

// A scratch folder with helpers to make and read small files, and a desktop data folder
// of its own for the trash; injected faults end with it.
class Files : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        savedDataHome = qgetenv("XDG_DATA_HOME");
        savedHome = qgetenv("JUBILOX_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(path(u"desktop/data"_s)));
    }
    void TearDown() override
    {
        FileFaults::clear();
        qputenv("XDG_DATA_HOME", savedDataHome);
        if (savedHome.isEmpty())
            qunsetenv("JUBILOX_HOME");
        else
            qputenv("JUBILOX_HOME", savedHome);
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    QString write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    QByteArray read(const QString& name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QString makeFolder(const QString& name) const
    {
        EXPECT_TRUE(QDir(dir.path()).mkpath(name));
        return path(name);
    }

    static mode_t modeOf(const QString& name)
    {
        struct stat info {};
        ::stat(QFile::encodeName(name).constData(), &info);
        return info.st_mode & 07777;
    }

    QTemporaryDir dir;
    QByteArray savedDataHome;
    QByteArray savedHome;
};

TEST_F(Files, KindsOfEntries)
{
    write(u"file"_s, "x");
    makeFolder(u"folder"_s);
    QFile::link(path(u"file"_s), path(u"link"_s));
    QFile::link(path(u"gone"_s), path(u"dangling"_s));
    struct Case {
        QString name;
        bool exists, isFile, isDir;
    };
    for (const Case& c : {Case{u"file"_s, true, true, false}, Case{u"folder"_s, true, false, true},
                          Case{u"link"_s, true, true, false}, Case{u"dangling"_s, false, false, false},
                          Case{u"missing"_s, false, false, false}, Case{u"file/below"_s, false, false, false}}) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(FileSystem::exists(path(c.name)), c.exists);
        EXPECT_EQ(FileSystem::isFile(path(c.name)), c.isFile);
        EXPECT_EQ(FileSystem::isDir(path(c.name)), c.isDir);
    }
    EXPECT_FALSE(FileSystem::exists(QString()));
}

TEST_F(Files, SizeAndModificationTime)
{
    const QString file = write(u"a.bin"_s, QByteArray(1234, 'z'));
    const QDateTime stamp(QDate(2021, 3, 4), QTime(5, 6, 7));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(stamp, QFileDevice::FileModificationTime));
    }
    qint64 size = -1;
    EXPECT_TRUE(FileSystem::fileSize(file, size).ok());
    EXPECT_EQ(size, 1234);
    QDateTime time;
    EXPECT_TRUE(FileSystem::modificationTime(file, time).ok());
    EXPECT_EQ(time, stamp);

    EXPECT_EQ(FileSystem::fileSize(path(u"missing"_s), size).error, kNotFound);
    EXPECT_EQ(FileSystem::fileSize(path(u"no/missing"_s), size).error, kNoPath);
    EXPECT_EQ(FileSystem::fileSize(dir.path(), size).error, kAccess);
    EXPECT_EQ(FileSystem::modificationTime(path(u"missing"_s), time).error, kNotFound);
}

TEST_F(Files, FoldersAreMadeAndRemovedOneLevelAtATime)
{
    const QString folder = path(u"new"_s);
    EXPECT_TRUE(FileSystem::makeDir(folder).ok());
    EXPECT_TRUE(FileSystem::isDir(folder));
    EXPECT_EQ(FileSystem::makeDir(folder).error, kExists);
    EXPECT_EQ(FileSystem::makeDir(path(u"a/b"_s)).error, kNoPath);

    write(u"new/inside"_s, "x");
    EXPECT_EQ(FileSystem::removeDir(folder).error, kAccess);
    EXPECT_TRUE(FileSystem::isFile(path(u"new/inside"_s)));
    QFile::remove(path(u"new/inside"_s));
    EXPECT_TRUE(FileSystem::removeDir(folder).ok());
    EXPECT_FALSE(FileSystem::exists(folder));
    EXPECT_EQ(FileSystem::removeDir(folder).error, kNoPath);
}

TEST_F(Files, RemoveFileLeavesReadOnlyFilesAndFoldersAlone)
{
    const QString file = write(u"a.txt"_s, "x");
    const QString locked = write(u"locked.txt"_s, "x");
    ::chmod(QFile::encodeName(locked).constData(), 0444);
    makeFolder(u"folder"_s);

    EXPECT_TRUE(FileSystem::removeFile(file).ok());
    EXPECT_FALSE(FileSystem::exists(file));
    EXPECT_EQ(FileSystem::removeFile(file).error, kNotFound);
    EXPECT_EQ(FileSystem::removeFile(path(u"no/a.txt"_s)).error, kNoPath);
    EXPECT_EQ(FileSystem::removeFile(locked).error, kAccess);
    EXPECT_TRUE(FileSystem::isFile(locked));
    EXPECT_EQ(FileSystem::removeFile(path(u"folder"_s)).error, kAccess);
    EXPECT_TRUE(FileSystem::isDir(path(u"folder"_s)));
}

TEST_F(Files, CopyKeepsBytesPermissionsAndTime)
{
    const QByteArray bytes = QByteArray(200000, 'q') + "end";
    const QString source = write(u"src.mp3"_s, bytes);
    ::chmod(QFile::encodeName(source).constData(), 0640);
    const QDateTime stamp(QDate(2019, 1, 2), QTime(3, 4, 5));
    {
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(stamp, QFileDevice::FileModificationTime));
    }
    ASSERT_TRUE(FileSystem::copyFile(source, path(u"dst.mp3"_s)).ok());
    EXPECT_EQ(read(u"dst.mp3"_s), bytes);
    EXPECT_EQ(modeOf(path(u"dst.mp3"_s)), mode_t{0640});
    QDateTime copied;
    FileSystem::modificationTime(path(u"dst.mp3"_s), copied);
    EXPECT_EQ(copied, stamp);
}

TEST_F(Files, CopyNeverReplacesAndLeavesNothingWhenItFails)
{
    const QString source = write(u"src"_s, "new");
    write(u"dst"_s, "old");
    makeFolder(u"folder"_s);
    struct Case {
        const char* what;
        QString source, destination;
        int error;
    };
    for (const Case& c : {Case{"existing destination", source, path(u"dst"_s), kExists},
                          Case{"missing source", path(u"none"_s), path(u"x1"_s), kNotFound},
                          Case{"missing source folder", path(u"no/none"_s), path(u"x2"_s), kNoPath},
                          Case{"missing destination folder", source, path(u"no/x3"_s), kNoPath},
                          Case{"folder as source", path(u"folder"_s), path(u"x4"_s), kAccess},
                          Case{"folder as destination", source, path(u"folder"_s), kExists}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FileSystem::copyFile(c.source, c.destination).error, c.error);
    }
    EXPECT_EQ(read(u"dst"_s), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 3);
}

// Every rename runs four ways: the file system's own no-replace rename, the link fallback
// of file systems without it, and the checked copy of a move to another file system, placed
// by that rename or, on a file system without it, by a link.
class Renames : public Files, public ::testing::WithParamInterface<RenameLimit> {
protected:
    void SetUp() override
    {
        Files::SetUp();
        FileFaults::limitRename(GetParam());
    }
};

TEST_P(Renames, MovesAFileWithItsContent)
{
    const QString from = write(u"a.mp3"_s, "tune");
    makeFolder(u"other"_s);
    ASSERT_TRUE(FileSystem::rename(from, path(u"other/b.mp3"_s)).ok());
    EXPECT_FALSE(FileSystem::exists(from));
    EXPECT_EQ(read(u"other/b.mp3"_s), "tune");
}

TEST_P(Renames, NeverReplacesAnExistingTarget)
{
    const QString from = write(u"a.mp3"_s, "mine");
    write(u"b.mp3"_s, "theirs");
    makeFolder(u"full"_s);
    write(u"full/x"_s, "x");
    makeFolder(u"empty"_s);

    EXPECT_EQ(FileSystem::rename(from, path(u"b.mp3"_s)).error, kExists);
    EXPECT_EQ(FileSystem::rename(from, path(u"full"_s)).error, kExists);
    EXPECT_EQ(FileSystem::rename(from, from).error, kExists);
    EXPECT_EQ(read(u"a.mp3"_s), "mine");
    EXPECT_EQ(read(u"b.mp3"_s), "theirs");
    EXPECT_NE(FileSystem::rename(path(u"empty"_s), path(u"full"_s)).error, 0);
    EXPECT_TRUE(FileSystem::isDir(path(u"empty"_s)));
    EXPECT_EQ(read(u"full/x"_s), "x");
}

TEST_P(Renames, MissingSourceOrTargetFolderKeepsEverything)
{
    const QString from = write(u"a.mp3"_s, "mine");
    EXPECT_EQ(FileSystem::rename(path(u"none"_s), path(u"b"_s)).error, kNotFound);
    EXPECT_EQ(FileSystem::rename(path(u"no/none"_s), path(u"b"_s)).error, kNoPath);
    EXPECT_EQ(FileSystem::rename(from, path(u"no/b.mp3"_s)).error, kNoPath);
    EXPECT_EQ(read(u"a.mp3"_s), "mine");
}

TEST_P(Renames, ALetterCaseChangeIsAllowed)
{
    const QString from = write(u"song.mp3"_s, "tune");
    ASSERT_TRUE(FileSystem::rename(from, path(u"Song.MP3"_s)).ok());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{u"Song.MP3"_s});
    EXPECT_EQ(read(u"Song.MP3"_s), "tune");
}

INSTANTIATE_TEST_SUITE_P(Ways, Renames,
                         ::testing::Values(RenameLimit::None, RenameLimit::NoAtomicNoReplace, RenameLimit::CrossDevice,
                                           RenameLimit::CrossDeviceNoAtomicNoReplace),
                         [](const auto& testCase) {
                             switch (testCase.param) {
                             case RenameLimit::NoAtomicNoReplace: return std::string("LinkFallback");
                             case RenameLimit::CrossDevice: return std::string("CopyAcrossDevices");
                             case RenameLimit::CrossDeviceNoAtomicNoReplace:
                                 return std::string("CopyAcrossDevicesByLink");
                             default: return std::string("NoReplaceRename");
                             }
                         });

TEST_F(Files, FoldersMoveOnlyWhereNothingCanBeReplaced)
{
    makeFolder(u"album"_s);
    write(u"album/a.mp3"_s, "x");
    FileFaults::limitRename(RenameLimit::NoAtomicNoReplace);
    EXPECT_EQ(FileSystem::rename(path(u"album"_s), path(u"moved"_s)).error, kAccess);
    FileFaults::limitRename(RenameLimit::CrossDevice);
    EXPECT_EQ(FileSystem::rename(path(u"album"_s), path(u"moved"_s)).error, kAccess);
    EXPECT_EQ(read(u"album/a.mp3"_s), "x");
    FileFaults::limitRename(RenameLimit::None);
    EXPECT_TRUE(FileSystem::rename(path(u"album"_s), path(u"moved"_s)).ok());
    EXPECT_EQ(read(u"moved/a.mp3"_s), "x");
}

// A real second file system, where the machine has one in memory.
TEST_F(Files, MoveToAnotherFileSystemCopiesThenRemoves)
{
    QTemporaryDir memory(u"/dev/shm/jx-fs-XXXXXX"_s);
    if (!memory.isValid() || QStorageInfo(memory.path()).device() == QStorageInfo(dir.path()).device())
        GTEST_SKIP() << "no second file system";
    const QString from = memory.filePath(u"a.mp3"_s);
    {
        QFile f(from);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("far away");
    }
    write(u"taken.mp3"_s, "theirs");
    EXPECT_EQ(FileSystem::rename(from, path(u"taken.mp3"_s)).error, kExists);
    EXPECT_EQ(read(u"taken.mp3"_s), "theirs");
    ASSERT_TRUE(FileSystem::rename(from, path(u"b.mp3"_s)).ok());
    EXPECT_FALSE(FileSystem::exists(from));
    EXPECT_EQ(read(u"b.mp3"_s), "far away");
}

QString fileWorkProgram() { return QCoreApplication::applicationDirPath() + u"/jx_file_work"_s; }

std::optional<int> runKilledAt(const QString& syscall, int invocation, const QStringList& arguments)
{
    return platform::testing::runKilledAt(fileWorkProgram(), syscall, invocation, arguments);
}

int callsBeforeWork(const QString& syscall)
{
    return platform::testing::callsBeforeWork(fileWorkProgram(), {u"none"_s}, syscall);
}

using platform::testing::straceRuns;

// A move to another file system killed at any of its system calls never leaves part of the
// file under either name; the next start then leaves the file whole under exactly one of the
// two names, and nothing of the move beside it: where the copy takes its name by the no-replace
// rename, and where by a link.
TEST_F(Files, AMoveAcrossFileSystemsKilledAnywhereLeavesTheFileWholeUnderOneName)
{
    ASSERT_TRUE(platform::testing::haveProgram(u"strace"_s, "strace"));
    if (!straceRuns())
        GTEST_SKIP() << "strace cannot trace a child here (the machine does not allow ptrace)";
    qputenv("JUBILOX_HOME", QFile::encodeName(makeFolder(u"home"_s)));
    QByteArray content;
    for (int i = 0; content.size() < 200'000; ++i)
        content += QByteArray::number(i * 7919) + ' ';
    const QString from = path(u"from/a.mp3"_s);
    const QString to = path(u"to/b.mp3"_s);
    const QStringList names = QStringList{u"from"_s, u"to"_s};
    int kills = 0;
    // The calls that change files; a kill at a read or a close leaves what one at the next of
    // these leaves.
    for (const QStringList& way : {QStringList{u"across"_s}, QStringList{u"across"_s, u"linking"_s}}) {
        for (const QString& syscall : {u"openat"_s, u"write"_s, u"fchmod"_s, u"utimensat"_s, u"fsync"_s, u"renameat2"_s,
                                       u"link"_s, u"unlink"_s}) {
            const int before = callsBeforeWork(syscall);
            for (int invocation = before + 1;; ++invocation) {
                ASSERT_LE(invocation, before + 100);
                SCOPED_TRACE(
                    QString(way.join(u' ') + u' ' + syscall + u' ' + QString::number(invocation)).toStdString());
                for (const QString& name : names)
                    QDir(path(name)).removeRecursively();
                makeFolder(u"from"_s);
                makeFolder(u"to"_s);
                write(u"from/a.mp3"_s, content);
                const std::optional<int> exit =
                    runKilledAt(syscall, invocation, QStringList{u"move"_s, from, to} + way);
                if (exit) {
                    EXPECT_EQ(*exit, 0);
                    EXPECT_EQ(read(u"to/b.mp3"_s), content);
                    EXPECT_FALSE(FileSystem::exists(from));
                    break;
                }
                ++kills;
                const QByteArray target = read(u"to/b.mp3"_s);
                EXPECT_TRUE(target == "<missing>" || target == content) << "a part of the file under its new name";
                EXPECT_TRUE(read(u"from/a.mp3"_s) == content || target == content) << "the source goes last";

                FileSystem::finishInterruptedMoves();
                const bool moved = FileSystem::exists(to);
                EXPECT_NE(moved, FileSystem::exists(from)) << "under exactly one name";
                EXPECT_EQ(read(moved ? u"to/b.mp3"_s : u"from/a.mp3"_s), content);
                EXPECT_EQ(QDir(path(u"to"_s)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                          moved ? QStringList{u"b.mp3"_s} : QStringList{});
                EXPECT_TRUE(QDir(path(u"home/Unfinished"_s)).isEmpty());
            }
        }
    }
    EXPECT_GT(kills, 10);
}

// The files of a group of moves to another file system, as many as fit in one group.
QStringList groupOfFiles(const QString& folder, int count)
{
    QStringList files;
    for (int i = 1; i <= count; ++i)
        files.append(folder + u"/song "_s + QString::number(i) + u".mp3"_s);
    return files;
}

QByteArray songBytes(int i) { return QByteArray::number(i * 7919).repeated(20'000 + i); }

// Files moved to another file system as one group, listed or as the files of a folder moved,
// killed at any of its system calls, never leave part of a file under its new name nor lose a
// source before its copy is whole there; the next start leaves each file whole under exactly one
// of its two names, with nothing of the move beside it and no note left.
TEST_F(Files, AGroupOfMovesAcrossFileSystemsKilledAnywhereLeavesEachFileWholeUnderOneName)
{
    ASSERT_TRUE(platform::testing::haveProgram(u"strace"_s, "strace"));
    if (!straceRuns())
        GTEST_SKIP() << "strace cannot trace a child here (the machine does not allow ptrace)";
    qputenv("JUBILOX_HOME", QFile::encodeName(makeFolder(u"home"_s)));
    constexpr int kCount = 3;
    const QStringList sources = groupOfFiles(u"from"_s, kCount);
    QStringList listed{u"movefiles"_s, path(u"to"_s)};
    for (const QString& source : sources)
        listed.append(path(source));
    const struct {
        QStringList work;
        QString into;
    } ways[] = {
        {listed + QStringList{u"across"_s}, u"to"_s},
        {listed + QStringList{u"across"_s, u"linking"_s}, u"to"_s},
        {{u"movetree"_s, path(u"from"_s), path(u"to/from"_s), u"across"_s}, u"to/from"_s},
    };
    int kills = 0;
    for (const auto& way : ways) {
        const QStringList targets = groupOfFiles(way.into, kCount);
        for (const QString& syscall : {u"openat"_s, u"write"_s, u"fchmod"_s, u"utimensat"_s, u"fsync"_s,
                                       u"syncfs"_s, u"renameat2"_s, u"link"_s, u"unlink"_s}) {
            const int before = callsBeforeWork(syscall);
            for (int invocation = before + 1;; ++invocation) {
                ASSERT_LE(invocation, before + 100);
                SCOPED_TRACE(
                    QString(way.work.join(u' ') + u' ' + syscall + u' ' + QString::number(invocation)).toStdString());
                for (const QString& name : {u"from"_s, u"to"_s})
                    QDir(path(name)).removeRecursively();
                makeFolder(u"from"_s);
                makeFolder(u"to"_s);
                for (int i = 0; i < kCount; ++i)
                    write(sources.at(i), songBytes(i));
                const std::optional<int> exit = runKilledAt(syscall, invocation, way.work);
                if (exit) {
                    EXPECT_EQ(*exit, 0);
                    for (int i = 0; i < kCount; ++i) {
                        EXPECT_EQ(read(targets.at(i)), songBytes(i));
                        EXPECT_FALSE(FileSystem::exists(path(sources.at(i))));
                    }
                    break;
                }
                ++kills;
                for (int i = 0; i < kCount; ++i) {
                    const QByteArray target = read(targets.at(i));
                    EXPECT_TRUE(target == "<missing>" || target == songBytes(i)) << "a part of a file under its new name";
                    EXPECT_TRUE(read(sources.at(i)) == songBytes(i) || target == songBytes(i)) << "a source went first";
                }
                EXPECT_EQ(FileSystem::finishInterruptedMoves().size(), 0);
                QStringList moved;
                for (int i = 0; i < kCount; ++i) {
                    const bool there = FileSystem::exists(path(targets.at(i)));
                    EXPECT_NE(there, FileSystem::exists(path(sources.at(i)))) << "under exactly one name";
                    EXPECT_EQ(read(there ? targets.at(i) : sources.at(i)), songBytes(i));
                    if (there)
                        moved.append(QFileInfo(targets.at(i)).fileName());
                }
                EXPECT_EQ(QDir(path(way.into)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                          moved);
                EXPECT_TRUE(QDir(path(u"home/Unfinished"_s)).isEmpty());
            }
        }
    }
    EXPECT_GT(kills, 30);
}

// Files moved to another file system as one group, listed or as the files of a folder moved,
// keep at each step what a move of one file keeps against a power cut (their note on the disk
// before any copy is made, each copy's bytes before it takes its target's name, each name before
// a source goes and before the note goes), and pay for it once a group: twice the files make no
// more syncs.
TEST_F(Files, AGroupOfMovesAcrossFileSystemsPutsEachStepOnTheDiskOnceForTheGroup)
{
    ASSERT_TRUE(platform::testing::haveProgram(u"strace"_s, "strace"));
    if (!straceRuns())
        GTEST_SKIP() << "strace cannot trace a child here (the machine does not allow ptrace)";
    const QString top = QFileInfo(dir.path()).canonicalFilePath();
    const QString home = top + u"/home"_s;
    qputenv("JUBILOX_HOME", QFile::encodeName(home));
    for (const QStringList& way : {QStringList{u"across"_s}, QStringList{u"across"_s, u"linking"_s},
                                   QStringList{u"movetree"_s, u"across"_s}}) {
        QList<qsizetype> syncs;
        for (const int count : {3, 6}) {
            SCOPED_TRACE(QString(way.join(u' ') + u' ' + QString::number(count)).toStdString());
            const bool tree = way.first() == u"movetree"_s;
            for (const QString& name : {u"home"_s, u"from"_s, u"to"_s})
                QDir(path(name)).removeRecursively();
            makeFolder(u"home"_s);
            makeFolder(u"from"_s);
            makeFolder(u"to"_s);
            const QStringList sources = groupOfFiles(top + u"/from"_s, count);
            for (int i = 0; i < count; ++i)
                write(u"from/"_s + QFileInfo(sources.at(i)).fileName(), songBytes(i));
            const QString into = tree ? u"to/from/"_s : u"to/"_s;
            const platform::testing::DiskSteps run(
                fileWorkProgram(), tree ? QStringList{u"movetree"_s, top + u"/from"_s, top + u"/to/from"_s} + way.mid(1)
                                        : QStringList{u"movefiles"_s, top + u"/to"_s} + sources + way);
            EXPECT_EQ(run.exitCode(), 0);
            EXPECT_EQ(platform::testing::notesBrokenByPowerCut(run, home, top + u"/to"_s).join(u'\n').toStdString(),
                      "");
            for (int i = 0; i < count; ++i)
                EXPECT_EQ(read(into + QFileInfo(sources.at(i)).fileName()), songBytes(i));
            syncs.append(std::count_if(run.steps().begin(), run.steps().end(),
                                       [](const platform::testing::DiskStep& step) {
                                           return step.kind == platform::testing::DiskStep::Sync;
                                       }));
        }
        EXPECT_EQ(syncs.first(), syncs.last());
    }
}

// Copies, of one file, of files listed as one group or of a folder's files, killed at any of their
// system calls never leave part of a file under a target's name nor touch a source; the next
// start leaves nothing of them under the program's hidden names, and no note. The copy's name is
// given by the no-replace rename, or by a link where the file system has none.
TEST_F(Files, CopiesKilledAnywhereLeaveEachTargetWholeOrAbsentAndTheSourcesUntouched)
{
    ASSERT_TRUE(platform::testing::haveProgram(u"strace"_s, "strace"));
    if (!straceRuns())
        GTEST_SKIP() << "strace cannot trace a child here (the machine does not allow ptrace)";
    qputenv("JUBILOX_HOME", QFile::encodeName(makeFolder(u"home"_s)));
    constexpr int kCount = 3;
    const QStringList sources = groupOfFiles(u"from"_s, kCount);
    QStringList listed{u"copyfiles"_s, path(u"to"_s)};
    for (const QString& source : sources)
        listed.append(path(source));
    const struct {
        QStringList work;
        QString into;
        int files;
    } ways[] = {
        {{u"copy"_s, path(sources.first()), path(u"to/song 1.mp3"_s)}, u"to"_s, 1},
        {{u"copy"_s, path(sources.first()), path(u"to/song 1.mp3"_s), u"linking"_s}, u"to"_s, 1},
        {listed, u"to"_s, kCount},
        {listed + QStringList{u"linking"_s}, u"to"_s, kCount},
        {{u"copytree"_s, path(u"from"_s), path(u"to/from"_s)}, u"to/from"_s, kCount},
    };
    int kills = 0;
    for (const auto& way : ways) {
        const QStringList targets = groupOfFiles(way.into, way.files);
        for (const QString& syscall : {u"openat"_s, u"write"_s, u"fchmod"_s, u"utimensat"_s, u"fsync"_s,
                                       u"syncfs"_s, u"renameat2"_s, u"link"_s, u"unlink"_s}) {
            const int before = callsBeforeWork(syscall);
            for (int invocation = before + 1;; ++invocation) {
                ASSERT_LE(invocation, before + 100);
                SCOPED_TRACE(
                    QString(way.work.join(u' ') + u' ' + syscall + u' ' + QString::number(invocation)).toStdString());
                for (const QString& name : {u"from"_s, u"to"_s})
                    QDir(path(name)).removeRecursively();
                makeFolder(u"from"_s);
                makeFolder(u"to"_s);
                for (int i = 0; i < kCount; ++i)
                    write(sources.at(i), songBytes(i));
                const std::optional<int> exit = runKilledAt(syscall, invocation, way.work);
                for (int i = 0; i < kCount; ++i)
                    EXPECT_EQ(read(sources.at(i)), songBytes(i)) << "a source touched";
                if (exit) {
                    EXPECT_EQ(*exit, 0);
                    for (int i = 0; i < way.files; ++i)
                        EXPECT_EQ(read(targets.at(i)), songBytes(i));
                    break;
                }
                ++kills;
                QStringList copied;
                for (int i = 0; i < way.files; ++i) {
                    const QByteArray target = read(targets.at(i));
                    EXPECT_TRUE(target == "<missing>" || target == songBytes(i)) << "a part of a file under its name";
                    if (target == songBytes(i))
                        copied.append(QFileInfo(targets.at(i)).fileName());
                }
                EXPECT_EQ(FileSystem::finishInterruptedMoves().size(), 0);
                EXPECT_EQ(QDir(path(way.into)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                          copied);
                EXPECT_TRUE(QDir(path(u"home/Unfinished"_s)).isEmpty());
            }
        }
    }
    EXPECT_GT(kills, 40);
}

// Copies keep at each step what a move keeps against a power cut (their note on the disk before
// any copy is made, each copy's bytes before it takes its target's name, each name before the note
// goes); files listed or a folder's files pay for it once a group: twice the files make no more
// syncs.
TEST_F(Files, CopiesPutEachStepOnTheDiskInOrderAndOnceForAGroup)
{
    ASSERT_TRUE(platform::testing::haveProgram(u"strace"_s, "strace"));
    if (!straceRuns())
        GTEST_SKIP() << "strace cannot trace a child here (the machine does not allow ptrace)";
    const QString top = QFileInfo(dir.path()).canonicalFilePath();
    const QString home = top + u"/home"_s;
    qputenv("JUBILOX_HOME", QFile::encodeName(home));
    for (const QStringList& way : {QStringList{u"copy"_s}, QStringList{u"copy"_s, u"linking"_s}, QStringList{},
                                   QStringList{u"linking"_s}, QStringList{u"copytree"_s}}) {
        QList<qsizetype> syncs;
        const bool one = !way.isEmpty() && way.first() == u"copy"_s;
        for (const int count : {3, 6}) {
            SCOPED_TRACE(QString(way.join(u' ') + u' ' + QString::number(count)).toStdString());
            const bool tree = !way.isEmpty() && way.first() == u"copytree"_s;
            for (const QString& name : {u"home"_s, u"from"_s, u"to"_s})
                QDir(path(name)).removeRecursively();
            makeFolder(u"home"_s);
            makeFolder(u"from"_s);
            makeFolder(u"to"_s);
            const QStringList sources = groupOfFiles(top + u"/from"_s, count);
            for (int i = 0; i < count; ++i)
                write(u"from/"_s + QFileInfo(sources.at(i)).fileName(), songBytes(i));
            const QString into = tree ? u"to/from/"_s : u"to/"_s;
            const QStringList work =
                one    ? QStringList{u"copy"_s, sources.first(), top + u"/to/song 1.mp3"_s} + way.mid(1)
                : tree ? QStringList{u"copytree"_s, top + u"/from"_s, top + u"/to/from"_s}
                       : QStringList{u"copyfiles"_s, top + u"/to"_s} + sources + way;
            const platform::testing::DiskSteps run(fileWorkProgram(), work);
            EXPECT_EQ(run.exitCode(), 0);
            EXPECT_EQ(platform::testing::notesBrokenByPowerCut(run, home, top + u"/to"_s).join(u'\n').toStdString(),
                      "");
            for (int i = 0; i < (one ? 1 : count); ++i)
                EXPECT_EQ(read(into + QFileInfo(sources.at(i)).fileName()), songBytes(i));
            syncs.append(std::count_if(run.steps().begin(), run.steps().end(),
                                       [](const platform::testing::DiskStep& step) {
                                           return step.kind == platform::testing::DiskStep::Sync;
                                       }));
        }
        EXPECT_EQ(syncs.first(), syncs.last());
    }
}

// A move to another file system cut off by a power cut at any moment leaves the file under one
// of its names, or the next start finds it through a whole note: the note of each file, the
// notes folder made for it, and the copy's name, with the name of each folder made for it, are
// on the disk before the step that needs them, the source's removal last. So is a link's new
// name; and where the target's file system gives a copy its name by a link, or a copy that
// cannot be whole goes, the copy's hidden name is gone from the disk before its note.
TEST_F(Files, AMoveAcrossFileSystemsPutsItsNoteAndTheCopysNameOnTheDiskFirst)
{
    ASSERT_TRUE(platform::testing::haveProgram(u"strace"_s, "strace"));
    if (!straceRuns())
        GTEST_SKIP() << "strace cannot trace a child here (the machine does not allow ptrace)";
    const QString top = QFileInfo(dir.path()).canonicalFilePath();
    const QString home = top + u"/home"_s;
    qputenv("JUBILOX_HOME", QFile::encodeName(home));
    const struct {
        const char* what;
        QStringList work;
        bool moved = true;
    } moves[] = {
        {"a file", {u"move"_s, top + u"/from/a.mp3"_s, top + u"/to/b.mp3"_s, u"across"_s}},
        {"a file whose copy the disk cannot hold",
         {u"move"_s, top + u"/from/a.mp3"_s, top + u"/to/b.mp3"_s, u"across"_s, u"cramped"_s}, false},
        {"a folder tree", {u"movetree"_s, top + u"/from"_s, top + u"/to/from"_s, u"across"_s}},
        {"a link", {u"movetree"_s, top + u"/from/cd 1/c link"_s, top + u"/to/c link"_s, u"across"_s}},
        {"a file placed by a link", {u"move"_s, top + u"/from/a.mp3"_s, top + u"/to/b.mp3"_s, u"across"_s,
                                     u"linking"_s}},
        {"a folder tree placed by links", {u"movetree"_s, top + u"/from"_s, top + u"/to/from"_s, u"across"_s,
                                           u"linking"_s}},
    };
    for (const auto& move : moves) {
        SCOPED_TRACE(move.what);
        for (const QString& name : {u"home"_s, u"from"_s, u"to"_s})
            QDir(path(name)).removeRecursively();
        makeFolder(u"home"_s);
        makeFolder(u"to"_s);
        makeFolder(u"from/cd 1"_s);
        // Larger than a cramped move can copy.
        write(u"from/a.mp3"_s, QByteArray(100'000, 'a'));
        write(u"from/cd 1/c.mp3"_s, "the second song");
        ASSERT_TRUE(QFile::link(u"c.mp3"_s, path(u"from/cd 1/c link"_s)));
        const platform::testing::DiskSteps run(fileWorkProgram(), move.work);
        EXPECT_EQ(run.exitCode() == 0, move.moved);
        EXPECT_EQ(platform::testing::notesBrokenByPowerCut(run, home, top + u"/to"_s).join(u'\n').toStdString(), "");
        EXPECT_NE(QFileInfo(move.work.at(1)).exists() || QFileInfo(move.work.at(1)).isSymLink(), move.moved);
    }
}

// A start that finishes a move to another file system killed before its source went puts the
// copy's name on the disk before it removes the source: the killed run may have left that name
// in memory only, and a power cut would then leave the file under neither name.
TEST_F(Files, AStartFinishingAKilledMovePutsTheCopysNameOnTheDiskBeforeTheSourceGoes)
{
    ASSERT_TRUE(platform::testing::haveProgram(u"strace"_s, "strace"));
    if (!straceRuns())
        GTEST_SKIP() << "strace cannot trace a child here (the machine does not allow ptrace)";
    const QString top = QFileInfo(dir.path()).canonicalFilePath();
    const QString home = makeFolder(u"home"_s);
    qputenv("JUBILOX_HOME", QFile::encodeName(home));
    makeFolder(u"from"_s);
    makeFolder(u"to"_s);
    write(u"from/a.mp3"_s, "the song");
    ASSERT_FALSE(runKilledAt(u"unlink"_s, callsBeforeWork(u"unlink"_s) + 1,
                             {u"move"_s, top + u"/from/a.mp3"_s, top + u"/to/b.mp3"_s, u"across"_s}));
    ASSERT_EQ(read(u"from/a.mp3"_s), read(u"to/b.mp3"_s));
    const platform::testing::DiskSteps run(fileWorkProgram(), {u"finish"_s});
    EXPECT_EQ(run.exitCode(), 0);
    EXPECT_EQ(platform::testing::startBrokenByPowerCut(run, QFileInfo(home).canonicalFilePath(), top + u"/to"_s)
                  .join(u'\n')
                  .toStdString(),
              "");
    EXPECT_EQ(read(u"from/a.mp3"_s), "<missing>");
    EXPECT_EQ(read(u"to/b.mp3"_s), "the song");
}

// A moment of a move to another file system that strace holds for three seconds, and when the
// move is known to be there or about to be.
struct HeldMoment {
    enum Sign { CopyBegun, CopyHasTheSourcesTime, TargetThere };

    const char* what;
    const char* syscall; // held on its first call of the move's file after the program's start
    Sign sign;
};

// How many calls of the system call the work makes before those of the move's file: an fsync
// puts the note and the notes folder on the disk first, and the name of the folder a folder's
// move makes; the notes folder is there already.
int callsBeforeTheFile(const QString& syscall, const QStringList& work)
{
    const int before = callsBeforeWork(syscall);
    if (syscall != u"fsync"_s)
        return before;
    return before + 2 + (work.first() == u"movetree"_s ? 1 : 0);
}

const HeldMoment kHeldMoments[] = {
    {"while the copy is written", "fsync", HeldMoment::CopyBegun},
    {"once the copy is whole, before its check", "renameat2", HeldMoment::CopyHasTheSourcesTime},
    {"before the source is removed", "unlink", HeldMoment::TargetThere},
    {"once the copy is written, before it is compared", "fsync", HeldMoment::CopyHasTheSourcesTime},
};

struct WorkEnd {
    int exit;
    QString said;
};

// Runs the file work program's move across file systems under strace, holds it at the moment of
// its move of the file `from` to `to`, does the act there, and returns how the work ended.
WorkEnd workActedOnAt(const HeldMoment& moment, const QStringList& work, const QString& from, const QString& to,
                      const std::function<void()>& act)
{
    EXPECT_TRUE(QDir().mkpath(QFile::decodeName(qgetenv("JUBILOX_HOME")) + u"/Unfinished"_s));
    QProcess run;
    run.start(u"strace"_s, QStringList{u"-f"_s, u"-o"_s, u"/dev/null"_s, u"-e"_s,
                                       u"inject=%1:delay_enter=3000000:when=%2"_s.arg(QLatin1StringView(moment.syscall))
                                           .arg(callsBeforeTheFile(QLatin1StringView(moment.syscall), work) + 1),
                                       fileWorkProgram()}
                               + work + QStringList{u"across"_s});
    const QDir targetFolder = QFileInfo(to).dir();
    const auto copyThere = [&]() -> QFileInfo {
        const QFileInfoList entries = targetFolder.entryInfoList(QDir::Files | QDir::Hidden);
        return entries.isEmpty() ? QFileInfo() : entries.first();
    };
    const QDateTime sourceTime = QFileInfo(from).lastModified();
    EXPECT_TRUE(platform::testing::eventually([&] {
        if (moment.sign == HeldMoment::TargetThere)
            return QFileInfo::exists(to);
        const QFileInfo copy = copyThere();
        return copy.exists() && (moment.sign == HeldMoment::CopyBegun || copy.lastModified() == sourceTime);
    })) << moment.what;
    act();
    EXPECT_TRUE(run.waitForFinished(20'000));
    return {run.exitCode(), QString::fromUtf8(run.readAllStandardOutput())};
}

int moveActedOnAt(const HeldMoment& moment, const QString& from, const QString& to, const std::function<void()>& act)
{
    return workActedOnAt(moment, {u"move"_s, from, to}, from, to, act).exit;
}

// A move to another file system whose source is removed at any moment of the move (another
// program took it) leaves its copy: the file's one remaining name. A new version of the source
// saved meanwhile, as most programs save (written beside it and renamed over it), stays under
// the source's name, the file as it was moved under the target's, and the move says that the
// source changed; so does a source moved away (its folder renamed), which is no removed one. A
// source written into before its copy is checked (cut short, added to, or rewritten at its
// size, as a tag editor does) stays alone as it is now: the copy is no version of it, and the
// move says the source changed, not that a device failed. The source's removal itself cannot
// be held apart from its check: the system removes by name.
TEST_F(Files, AMoveWhoseSourceGoesOrIsReplacedMeanwhileKeepsEveryVersion)
{
    ASSERT_TRUE(platform::testing::haveProgram(u"strace"_s, "strace"));
    if (!straceRuns())
        GTEST_SKIP() << "strace cannot trace a child here (the machine does not allow ptrace)";
    qputenv("JUBILOX_HOME", QFile::encodeName(makeFolder(u"home"_s)));
    const QString from = path(u"from/a.mp3"_s);
    const QByteArray song = "the song as it was";
    const auto remove = [&] { ASSERT_TRUE(QFile::remove(from)); };
    const auto saveNewVersion = [&] {
        const QString saved = write(u"from/.a.mp3.new"_s, "the song as it is now");
        ASSERT_EQ(::rename(QFile::encodeName(saved).constData(), QFile::encodeName(from).constData()), 0);
    };
    const auto moveAway = [&] { ASSERT_TRUE(QDir(dir.path()).rename(u"from"_s, u"elsewhere"_s)); };
    const auto writeInto = [&](qint64 length, const QByteArray& bytes) {
        return [=] {
            QFile file(from);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(file.resize(length));
            ASSERT_TRUE(file.seek(length - bytes.size()));
            ASSERT_EQ(file.write(bytes), bytes.size());
        };
    };
    const struct Case {
        const char* act;
        const HeldMoment& moment;
        std::function<void()> actOn;
        int exit;
        QByteArray sourceAfter;
        QByteArray targetAfter;
        QString sourceNow = u"from/a.mp3"_s;
    } cases[] = {
        {"removed", kHeldMoments[0], remove, 0, "<missing>", song},
        {"removed", kHeldMoments[1], remove, 0, "<missing>", song},
        {"removed", kHeldMoments[2], remove, 0, "<missing>", song},
        {"replaced", kHeldMoments[0], saveNewVersion, kAccess, "the song as it is now", song},
        {"replaced", kHeldMoments[1], saveNewVersion, kAccess, "the song as it is now", song},
        {"moved away", kHeldMoments[0], moveAway, kAccess, song, song, u"elsewhere/a.mp3"_s},
        {"moved away", kHeldMoments[1], moveAway, kAccess, song, song, u"elsewhere/a.mp3"_s},
        {"moved away", kHeldMoments[2], moveAway, kAccess, song, song, u"elsewhere/a.mp3"_s},
        {"rewritten at its size", kHeldMoments[3], writeInto(song.size(), "WAS"), kAccess, "the song as it WAS",
         "<missing>"},
        {"cut short", kHeldMoments[3], writeInto(8, {}), kAccess, "the song", "<missing>"},
        {"added to", kHeldMoments[3], writeInto(song.size() + 4, " now"), kAccess, song + " now", "<missing>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moment.what + std::string(": ") + c.act);
        for (const QString& folder : {u"from"_s, u"elsewhere"_s, u"to"_s})
            QDir(path(folder)).removeRecursively();
        makeFolder(u"from"_s);
        makeFolder(u"to"_s);
        write(u"from/a.mp3"_s, song);
        EXPECT_EQ(moveActedOnAt(c.moment, from, path(u"to/b.mp3"_s), c.actOn), c.exit);
        EXPECT_EQ(read(c.sourceNow), c.sourceAfter);
        EXPECT_EQ(read(u"to/b.mp3"_s), c.targetAfter);
        EXPECT_EQ(QDir(path(u"to"_s)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  c.targetAfter == "<missing>" ? QStringList{} : QStringList{u"b.mp3"_s});
        EXPECT_TRUE(QDir(path(u"home/Unfinished"_s)).isEmpty());
    }
}

// A folder moved to another file system whose file another program moves out of it while that
// file is moved: the file is then both where it went and, as it was read, at the target. The
// folder's move fails and names it, at each moment the move can be held.
TEST_F(Files, AFileMovedOutOfAFolderWhileItIsMovedIsNamedWithWhereItIsKept)
{
    ASSERT_TRUE(platform::testing::haveProgram(u"strace"_s, "strace"));
    if (!straceRuns())
        GTEST_SKIP() << "strace cannot trace a child here (the machine does not allow ptrace)";
    qputenv("JUBILOX_HOME", QFile::encodeName(makeFolder(u"home"_s)));
    const QString from = path(u"from/album"_s);
    const QString to = path(u"to/album"_s);
    const QByteArray song = "the song as it was";
    for (const HeldMoment& moment : {kHeldMoments[0], kHeldMoments[1], kHeldMoments[2]}) {
        SCOPED_TRACE(moment.what);
        for (const QString& folder : {u"from"_s, u"elsewhere"_s, u"to"_s})
            QDir(path(folder)).removeRecursively();
        makeFolder(u"from/album"_s);
        makeFolder(u"elsewhere"_s);
        makeFolder(u"to"_s);
        write(u"from/album/b.mp3"_s, song);
        const WorkEnd end = workActedOnAt(moment, {u"movetree"_s, from, to}, from + u"/b.mp3"_s, to + u"/b.mp3"_s, [&] {
            ASSERT_TRUE(QFile::rename(from + u"/b.mp3"_s, path(u"elsewhere/b.mp3"_s)));
        });
        EXPECT_EQ(read(u"elsewhere/b.mp3"_s), song);
        EXPECT_EQ(read(u"to/album/b.mp3"_s), song);
        EXPECT_EQ(end.exit, kAccess);
        EXPECT_TRUE(end.said.contains(from + u"/b.mp3"_s)) << end.said.toStdString();
        EXPECT_TRUE(end.said.contains(to + u"/b.mp3"_s)) << end.said.toStdString();
    }
}

// A file whose folder another program shuts (its mode changed to one that lets it be listed but
// not entered) while the file is moved to another file system: nothing then tells whether the
// name still holds the file read, so the file stays there, and only there, and the move fails
// naming it and the system's reason, at each moment the move can be held.
TEST_F(Files, AFileWhoseFolderIsShutWhileItIsMovedStaysThereAloneAndIsNamedWithTheReason)
{
    ASSERT_TRUE(platform::testing::haveProgram(u"strace"_s, "strace"));
    if (!straceRuns())
        GTEST_SKIP() << "strace cannot trace a child here (the machine does not allow ptrace)";
    qputenv("JUBILOX_HOME", QFile::encodeName(makeFolder(u"home"_s)));
    const QString from = path(u"from/a.mp3"_s);
    const QString to = path(u"to/b.mp3"_s);
    const QByteArray folder = QFile::encodeName(path(u"from"_s));
    const QByteArray song = "the song as it was";
    for (const HeldMoment& moment : kHeldMoments) {
        SCOPED_TRACE(moment.what);
        for (const QString& name : {u"from"_s, u"to"_s})
            QDir(path(name)).removeRecursively();
        makeFolder(u"from"_s);
        makeFolder(u"to"_s);
        write(u"from/a.mp3"_s, song);
        // The work binds itself by the folder's permissions, as a user's would be bound.
        const WorkEnd end = workActedOnAt(moment, {u"move"_s, from, to, u"bound"_s}, from, to,
                                          [&] { ASSERT_EQ(::chmod(folder.constData(), 0644), 0); });
        ::chmod(folder.constData(), 0755);
        EXPECT_EQ(end.exit, kAccess);
        EXPECT_EQ(end.said.toStdString(),
                  QString(from + u" cannot be reached: "_s + QString::fromLocal8Bit(std::strerror(EACCES))).toStdString());
        EXPECT_EQ(read(u"from/a.mp3"_s), song);
        EXPECT_EQ(QDir(path(u"to"_s)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{});
        EXPECT_TRUE(QDir(path(u"home/Unfinished"_s)).isEmpty());
    }
}

// The next start acts on a note of a move only as far as it proves the files its own: the copy
// under the name the move gives it beside the target, a source and a target that are two files
// with the same bytes. Whatever else a note names stays as it is; a note whose folders are out
// of reach, or not on the file system it tells, stays for a later start.
TEST_F(Files, AMoveNoteIsActedOnOnlyForFilesTheMoveMade)
{
    qputenv("JUBILOX_HOME", QFile::encodeName(makeFolder(u"home"_s)));
    makeFolder(u"music"_s);
    const QByteArray song = "the song";
    const auto native = [this](const QString& name) { return QFile::encodeName(path(name)); };
    const QByteArray copy = platform::ScratchFiles::randomName(path(u"music/b.mp3"_s), platform::ScratchFiles::kMove);
    // A note as the move writes it now tells the file system each side lies on by what a mount
    // keeps of it, where the file system has such an identity, which no device number is part
    // of: a disk attached again under another number is still that file system. A note of the
    // version before told the device number; one earlier still told nothing.
    const QByteArray disk = platform::DiskIdentity::of(QFile::encodeName(path({})));
    const QByteArray device = [this] {
        struct stat folder {};
        ::stat(QFile::encodeName(path({})).constData(), &folder);
        return QByteArray::number(quint64(folder.st_dev));
    }();
    const QByteArray anotherDevice = QByteArray::number(device.toULongLong() + 1);
    // The identity of a file system not attached here.
    const QByteArray anotherDisk = "fsid:5eed5eed5eed5eed";
    ASSERT_NE(disk, anotherDisk);
    const auto onDevices = [](QList<QByteArray> note, const QByteArray& source, const QByteArray& target) {
        return note << source << target;
    };
    const QString kept = u"The move to "_s + path(u"music/b.mp3"_s) + u" cannot be finished yet: "_s
                         + path(u"music"_s) + u' ';
    const QByteArray sourceCut = native(u"music/a.mp3"_s) + QByteArray("\0x", 2);
    const QByteArray targetCut = native(u"music/b.mp3"_s) + QByteArray("\0x", 2);
    struct Case {
        const char* what;
        QList<QByteArray> note;
        QStringList made;       // with the song in them
        QStringList left;       // what is there afterwards
        bool kept = false;
        QString told = {};      // why it is kept, when that is what the case shows
        QString theirs = {};    // a file of the target's name made by someone else, with bytes of its own
    };
    const Case cases[] = {
        {"a copy left half made goes", {native(u"music/a.mp3"_s), copy, native(u"music/b.mp3"_s)},
         {u"music/a.mp3"_s, QFile::decodeName(copy).mid(path({}).size() + 1)}, {u"a.mp3"_s}},
        {"a copy placed: the source goes", {native(u"music/a.mp3"_s), copy, native(u"music/b.mp3"_s)},
         {u"music/a.mp3"_s, u"music/b.mp3"_s}, {u"b.mp3"_s}},
        {"a copy placed, the file systems noted: the source goes",
         onDevices({native(u"music/a.mp3"_s), copy, native(u"music/b.mp3"_s)}, disk, disk),
         {u"music/a.mp3"_s, u"music/b.mp3"_s}, {u"b.mp3"_s}},
        {"a copy left half made, the file systems noted",
         onDevices({native(u"music/a.mp3"_s), copy, native(u"music/b.mp3"_s)}, disk, disk),
         {u"music/a.mp3"_s, QFile::decodeName(copy).mid(path({}).size() + 1)}, {u"a.mp3"_s}},
        // Whatever device number it has now: neither the copy nor the target reached the disk.
        {"a disk attached again since, holding nothing of the move: it is the one noted",
         onDevices({native(u"music/a.mp3"_s), copy, native(u"music/b.mp3"_s)}, disk, disk),
         {u"music/a.mp3"_s}, {u"a.mp3"_s}},
        {"the file systems noted by their device numbers, as the version before did",
         onDevices({native(u"music/a.mp3"_s), copy, native(u"music/b.mp3"_s)}, device, device),
         {u"music/a.mp3"_s, QFile::decodeName(copy).mid(path({}).size() + 1)}, {u"a.mp3"_s}},
        {"a target folder on another file system, holding nothing of the move (a disk not attached)",
         onDevices({native(u"music/a.mp3"_s), copy, native(u"music/b.mp3"_s)}, disk, anotherDisk),
         {u"music/a.mp3"_s}, {u"a.mp3"_s}, true,
         kept + u"is on another file system than when the move began (a disk not attached?)"_s},
        // The copy may wait on the disk not attached, with nothing else to take it away.
        {"a target folder on another file system, holding a file of the target's name of its own",
         onDevices({native(u"music/a.mp3"_s), copy, native(u"music/b.mp3"_s)}, disk, anotherDisk),
         {u"music/a.mp3"_s}, {u"a.mp3"_s, u"b.mp3"_s}, true,
         kept + u"is on another file system than when the move began (a disk not attached?)"_s, u"b.mp3"_s},
        {"a target folder on another device, noted by its number alone, holding a file of the target's name",
         onDevices({native(u"music/a.mp3"_s), copy, native(u"music/b.mp3"_s)}, device, anotherDevice),
         {u"music/a.mp3"_s}, {u"a.mp3"_s, u"b.mp3"_s}, true,
         kept + u"is on another device than when the move began (a disk not attached, or attached again since?)"_s,
         u"b.mp3"_s},
        {"a target folder on another device, noted by its number alone, its target holding the source's bytes: "
         "the source goes",
         onDevices({native(u"music/a.mp3"_s), copy, native(u"music/b.mp3"_s)}, device, anotherDevice),
         {u"music/a.mp3"_s, u"music/b.mp3"_s}, {u"b.mp3"_s}},
        {"a source folder on another file system, holding nothing of the move",
         onDevices({native(u"music/a.mp3"_s), copy, native(u"music/b.mp3"_s)}, anotherDisk, disk),
         {u"music/b.mp3"_s}, {u"b.mp3"_s}, true},
        {"a disk given another number since, holding the copy",
         onDevices({native(u"music/a.mp3"_s), copy, native(u"music/b.mp3"_s)}, anotherDevice, anotherDevice),
         {u"music/a.mp3"_s, QFile::decodeName(copy).mid(path({}).size() + 1)}, {u"a.mp3"_s}},
        {"a source the system would end at a NUL", {sourceCut, copy, native(u"music/b.mp3"_s)},
         {u"music/a.mp3"_s, u"music/b.mp3"_s}, {u"a.mp3"_s, u"b.mp3"_s}},
        {"a target the system would end at a NUL",
         {native(u"music/a.mp3"_s),
          platform::ScratchFiles::randomName(QFile::decodeName(targetCut), platform::ScratchFiles::kMove), targetCut},
         {u"music/a.mp3"_s, u"music/b.mp3"_s}, {u"a.mp3"_s, u"b.mp3"_s}},
        {"a copy field naming the user's file", {native(u"music/a.mp3"_s), native(u"music/mine.mp3"_s), native(u"music/b.mp3"_s)},
         {u"music/a.mp3"_s, u"music/mine.mp3"_s}, {u"a.mp3"_s, u"mine.mp3"_s}},
        {"a copy field naming a file of the move's name elsewhere",
         {native(u"music/a.mp3"_s), platform::ScratchFiles::randomName(path(u"b.mp3"_s), platform::ScratchFiles::kMove),
          native(u"music/b.mp3"_s)},
         {u"music/a.mp3"_s}, {u"a.mp3"_s}},
        {"source and target one file under two spellings",
         {native(u"music/a.mp3"_s),
          platform::ScratchFiles::randomName(path(u"music/../music/a.mp3"_s), platform::ScratchFiles::kMove),
          native(u"music/../music/a.mp3"_s)},
         {u"music/a.mp3"_s}, {u"a.mp3"_s}},
        {"source and target one file by a hard link", {native(u"music/a.mp3"_s), copy, native(u"music/b.mp3"_s)},
         {u"music/a.mp3"_s, u"link:music/b.mp3"_s}, {u"a.mp3"_s, u"b.mp3"_s}},
        {"relative paths", {"music/a.mp3", copy, "music/b.mp3"}, {u"music/a.mp3"_s, u"music/b.mp3"_s},
         {u"a.mp3"_s, u"b.mp3"_s}},
        {"a copy left whose source has gone", {native(u"music/a.mp3"_s), copy, native(u"music/b.mp3"_s)},
         {QFile::decodeName(copy).mid(path({}).size() + 1)}, {QFile::decodeName(copy).mid(path(u"music"_s).size() + 1)},
         true},
        {"a target folder not there",
         {native(u"music/a.mp3"_s), platform::ScratchFiles::randomName(path(u"disk/b.mp3"_s), platform::ScratchFiles::kMove),
          native(u"disk/b.mp3"_s)},
         {u"music/a.mp3"_s},
         {u"a.mp3"_s}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(path(u"music"_s)).removeRecursively();
        QDir(path(u"home/Unfinished"_s)).removeRecursively();
        makeFolder(u"music"_s);
        for (const QString& name : c.made) {
            if (name.startsWith(u"link:"_s))
                ASSERT_EQ(::link(native(c.made.first()).constData(), native(name.mid(5)).constData()), 0);
            else
                write(name, song);
        }
        if (!c.theirs.isEmpty())
            write(u"music/"_s + c.theirs, "their song");
        const pid_t child = ::fork();
        if (child == 0) {
            const platform::UnfinishedWork::Note note("move", c.note);
            std::raise(SIGKILL);
        }
        ::waitpid(child, nullptr, 0);

        const QList<FileResult> failures = FileSystem::finishInterruptedMoves();
        EXPECT_EQ(failures.size(), c.kept ? 1 : 0);
        if (!c.told.isEmpty() && !failures.isEmpty()) {
            EXPECT_EQ(failures[0].description, c.told);
        }
        EXPECT_EQ(QDir(path(u"music"_s)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), c.left);
        for (const QString& name : c.left)
            EXPECT_EQ(read(u"music/"_s + name), name == c.theirs ? QByteArray("their song") : song);
        EXPECT_EQ(QDir(path(u"home/Unfinished"_s)).entryList(QDir::Files).size(), c.kept ? 1 : 0);
    }
}

TEST_F(Files, AttributesFollowOwnerWriteBitAndLeadingDot)
{
    const QString plain = write(u"plain"_s, "x");
    const QString locked = write(u"locked"_s, "x");
    ::chmod(QFile::encodeName(locked).constData(), 0444);
    const QString hidden = write(u".hidden"_s, "x");
    makeFolder(u"folder"_s);
    struct Case {
        QString name;
        int attributes;
    };
    for (const Case& c : {Case{plain, Attr::kNormal}, Case{locked, Attr::kReadOnly}, Case{hidden, Attr::kHidden},
                          Case{path(u"folder"_s), Attr::kDirectory}}) {
        SCOPED_TRACE(c.name.toStdString());
        int attributes = -1;
        EXPECT_TRUE(FileSystem::attributes(c.name, attributes).ok());
        EXPECT_EQ(attributes, c.attributes);
    }
    int attributes = 0;
    EXPECT_EQ(FileSystem::attributes(path(u"missing"_s), attributes).error, kNotFound);
}

TEST_F(Files, SettingAttributesTouchesOnlyTheOwnerWriteBit)
{
    const QString file = write(u"a"_s, "x");
    ::chmod(QFile::encodeName(file).constData(), 0664);
    struct Case {
        int attributes;
        mode_t mode;
    };
    for (const Case& c : {Case{Attr::kReadOnly, 0464}, Case{Attr::kNormal, 0664},
                          Case{Attr::kReadOnly | Attr::kHidden | Attr::kSystem | Attr::kArchive, 0464},
                          Case{Attr::kHidden | Attr::kSystem | Attr::kArchive, 0664}}) {
        SCOPED_TRACE(c.attributes);
        EXPECT_TRUE(FileSystem::setAttributes(file, c.attributes).ok());
        EXPECT_EQ(modeOf(file), c.mode);
    }
    EXPECT_TRUE(FileSystem::isFile(file)); // hidden never renames

    ::chmod(QFile::encodeName(file).constData(), 0);
    EXPECT_TRUE(FileSystem::setAttributes(file, Attr::kNormal).ok());
    EXPECT_EQ(modeOf(file), mode_t{0600});
    EXPECT_EQ(FileSystem::setAttributes(path(u"missing"_s), Attr::kNormal).error, kNotFound);
}

TEST_F(Files, OpenAndResizeReportTheirErrors)
{
    write(u"a"_s, "0123456789");
    QFile missing(path(u"missing"_s));
    EXPECT_EQ(FileSystem::openFile(missing, QIODevice::ReadOnly).error, kNotFound);
    QFile noFolder(path(u"no/a"_s));
    EXPECT_EQ(FileSystem::openFile(noFolder, QIODevice::WriteOnly).error, kNoPath);
    QFile taken(path(u"a"_s));
    EXPECT_EQ(FileSystem::openFile(taken, QIODevice::WriteOnly | QIODevice::NewOnly).error, kExists);
    QFile fresh(path(u"b"_s));
    EXPECT_TRUE(FileSystem::openFile(fresh, QIODevice::WriteOnly).ok());

    QFile cut(path(u"a"_s));
    ASSERT_TRUE(FileSystem::openFile(cut, QIODevice::ReadWrite).ok());
    EXPECT_TRUE(FileSystem::resize(cut, 4).ok());
    EXPECT_EQ(read(u"a"_s), "0123");
    EXPECT_TRUE(FileSystem::resize(cut, 6).ok());
    EXPECT_EQ(read(u"a"_s), QByteArray("0123\0\0", 6));
    EXPECT_EQ(FileSystem::resize(cut, -1).error, kAccess);
    cut.close();
    EXPECT_EQ(FileSystem::resize(cut, 0).error, kAccess) << "a file no longer open";
    EXPECT_EQ(read(u"a"_s), QByteArray("0123\0\0", 6));
}

// The tests may run as root, whom the system lets write anything.
TEST_F(Files, AFileWithoutItsOwnersWriteBitIsNeverWritten)
{
    const QString locked = write(u"locked.txt"_s, "0123");
    ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), 0444), 0);
    const QIODevice::OpenMode writes[] = {QIODevice::WriteOnly, QIODevice::ReadWrite,
                                          QIODevice::WriteOnly | QIODevice::Append,
                                          QIODevice::WriteOnly | QIODevice::Truncate};
    for (const QIODevice::OpenMode mode : writes) {
        QFile file(locked);
        EXPECT_EQ(FileSystem::openFile(file, mode).error, kAccess) << int(mode);
        EXPECT_FALSE(file.isOpen());
    }
    // Only root can open it for writing at all.
    QFile openedByRoot(locked);
    if (openedByRoot.open(QIODevice::ReadWrite)) {
        EXPECT_EQ(FileSystem::resize(openedByRoot, 1).error, kAccess);
    }
    QFile reading(locked);
    EXPECT_TRUE(FileSystem::openFile(reading, QIODevice::ReadOnly).ok());
    EXPECT_EQ(read(u"locked.txt"_s), "0123");
}

// The bytes are in the file at once, also through a file opened with a buffer of its own.
TEST_F(Files, WriteAtPutsTheBytesInTheFileAtTheOffset)
{
    write(u"a"_s, "0123456789");
    QFile file(path(u"a"_s));
    ASSERT_TRUE(FileSystem::openFile(file, QIODevice::ReadWrite).ok());
    EXPECT_TRUE(FileSystem::writeAt(file, 8, "xyz").ok());
    EXPECT_EQ(read(u"a"_s), "01234567xyz");
    EXPECT_TRUE(FileSystem::writeAt(file, 2, "--").ok());
    EXPECT_EQ(read(u"a"_s), "01--4567xyz");
    QFile readOnly(path(u"a"_s));
    ASSERT_TRUE(readOnly.open(QIODevice::ReadOnly));
    EXPECT_EQ(FileSystem::writeAt(readOnly, 0, "x").error, kDeviceIO);
    EXPECT_EQ(read(u"a"_s), "01--4567xyz");
}

// What the system tells of a failed call, as the platform's numbers: no room, for the disk or
// the user's quota, is a full disk and a failing device a device I/O error; any refusal stays a
// path/file access error, which callers (the tag writer's own message) tell apart.
TEST_F(Files, SystemErrorsBecomeThePlatformsErrorNumbers)
{
    const QByteArray inFolder = QFile::encodeName(path(u"x"_s));
    const struct {
        int err;
        int number;
        QString description;
    } cases[] = {
        {ENOSPC, kDiskFull, u"Disk full"_s},       {EDQUOT, kDiskFull, u"Disk full"_s},
        {EIO, kDeviceIO, u"Device I/O error"_s},   {EACCES, kAccess, u"Path/File access error"_s},
        {EPERM, kAccess, u"Path/File access error"_s}, {EROFS, kAccess, u"Path/File access error"_s},
        {EBUSY, kAccess, u"Path/File access error"_s}, {EEXIST, kExists, u"File already exists"_s},
        {ENOTDIR, kNoPath, u"Path not found"_s},   {ENOENT, kNotFound, u"File not found"_s},
    };
    for (const auto& c : cases) {
        const FileResult result = FileSystem::fromErrno(c.err, inFolder);
        EXPECT_EQ(result.error, c.number) << std::strerror(c.err);
        EXPECT_EQ(result.description, c.description) << std::strerror(c.err);
        // A caller's own number for any other failure of a write stays.
        const FileResult written = FileSystem::writeFailure(c.err, FileResult::failure(kAccess));
        EXPECT_EQ(written.error, c.number == kDiskFull || c.number == kDeviceIO ? c.number : kAccess);
    }
    EXPECT_TRUE(FileSystem::fromErrno(0, inFolder).ok());
}

// Files on a file system filled to its last byte: a write past a file's last page, and a copy,
// find no room.
TEST_F(Files, AWriteOrACopyOnAFullDiskSaysTheDiskIsFull)
{
    const platform::testing::FullDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << "a file system of the test's own needs the right to mount";
    const QString source = write(u"song.mp3"_s, QByteArray(64 * 1024, 'a'));
    const QString onDisk = disk.path(u"song.mp3"_s);
    ASSERT_TRUE(FileSystem::copyFile(source, onDisk).ok());
    disk.fill();

    QFile file(onDisk);
    ASSERT_TRUE(FileSystem::openFile(file, QIODevice::ReadWrite | QIODevice::Unbuffered).ok());
    const FileResult written = FileSystem::writeAt(file, file.size(), QByteArray(8192, 'b'));
    EXPECT_EQ(written.error, kDiskFull);
    EXPECT_EQ(written.description, u"Disk full"_s);

    const FileResult copied = FileSystem::copyFile(source, disk.path(u"copy.mp3"_s));
    EXPECT_EQ(copied.error, kDiskFull);
    EXPECT_EQ(copied.description, u"Disk full"_s);
    EXPECT_FALSE(FileSystem::exists(disk.path(u"copy.mp3"_s)));
}

// A strike hits the n-th write-type question whatever its path, and only that one.
TEST_F(Files, AStrikeRefusesTheNthWriteTypeOperationOnly)
{
    FileFaults::refuseAt(2);
    EXPECT_TRUE(FileSystem::makeDir(path(u"one"_s)).ok());
    EXPECT_EQ(FileSystem::makeDir(path(u"two"_s)).error, kAccess);
    EXPECT_TRUE(FileSystem::makeDir(path(u"three"_s)).ok());
    EXPECT_FALSE(FileSystem::exists(path(u"two"_s)));
}

TEST_F(Files, TrashTakesTheFileAndNeverDeletesOnRefusal)
{
    const QString file = write(u"song.mp3"_s, "tune");
    FileFaults::deny(file, FileOperation::Trash);
    EXPECT_EQ(FileSystem::moveToTrash(file).error, kAccess);
    EXPECT_EQ(read(u"song.mp3"_s), "tune");
    FileFaults::clear();
    EXPECT_TRUE(FileSystem::moveToTrash(file).ok()) << "a missing data folder is made first";
    EXPECT_FALSE(FileSystem::exists(file));
    EXPECT_EQ(read(u"desktop/data/Trash/files/song.mp3"_s), "tune");
    EXPECT_EQ(FileSystem::moveToTrash(file).error, kNotFound);
}

// With no place for a trash, the file stays where it was and nothing is left behind.
TEST_F(Files, TrashThatCannotBeSetUpKeepsTheFile)
{
    write(u"blocker"_s, "");
    qputenv("XDG_DATA_HOME", QFile::encodeName(path(u"blocker/data"_s)));
    const QString saved = QDir::currentPath();
    QDir(dir.path()).mkdir(u"work"_s);
    QDir::setCurrent(path(u"work"_s));
    const QString file = write(u"song.mp3"_s, "tune");
    const FileResult result = FileSystem::moveToTrash(file);
    QDir::setCurrent(saved);
    EXPECT_EQ(result.error, kAccess);
    EXPECT_EQ(read(u"song.mp3"_s), "tune");
    EXPECT_TRUE(QDir(path(u"work"_s)).isEmpty());
}

// The error number of a trash call made in a child process, or nothing when the call did not
// end within a few seconds: a trash that cannot make its record must fail, never spin.
std::optional<int> trashWithin(const QString& file)
{
    const pid_t child = ::fork();
    if (child == 0)
        std::_Exit(FileSystem::moveToTrash(file).error);
    for (int wait = 0; wait < 1000; ++wait) {
        int status = 0;
        if (::waitpid(child, &status, WNOHANG) == child)
            return WIFEXITED(status) ? std::optional<int>(WEXITSTATUS(status)) : std::nullopt;
        ::usleep(10'000);
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    return std::nullopt;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Each entry gets a record of its own whose name fits the system's limit, however long its
// name, and one that meets a name taken in the trash is numbered.
TEST_F(Files, TrashRecordsEveryEntryUnderANameThatFits)
{
    const QString trash = path(u"desktop/data/Trash"_s);
    const struct Case {
        const char* what;
        QString name;
    } cases[] = {
        {"short", u"song.mp3"_s},
        {"245 bytes", QString(241, u'a') + u".mp3"_s},
        {"246 bytes", QString(242, u'b') + u".mp3"_s},
        {"255 bytes", QString(251, u'c') + u".mp3"_s},
        {"255 bytes, two-byte characters", QString(125, QChar(0x00E9)) + u"d.mp3"_s},
        {"no extension", QString(255, u'e')},
        {"a folder", u"album"_s},
    };
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            const QByteArray content = QByteArray(c.what) + char('0' + round);
            const QString file = c.name == u"album"_s ? makeFolder(c.name) : write(c.name, content);
            ASSERT_EQ(trashWithin(file), std::optional<int>(0));
            EXPECT_FALSE(FileSystem::exists(file));
            const QStringList records = QDir(trash + u"/info"_s).entryList(QDir::Files);
            bool found = false;
            for (const QString& record : records) {
                EXPECT_LE(QFile::encodeName(record).size(), 255);
                const QByteArray text = fileBytes(trash + u"/info/"_s + record);
                if (!text.contains(QByteArray("\nPath=" + QFile::encodeName(file).toPercentEncoding("/") + '\n')))
                    continue;
                const QString inTrash = trash + u"/files/"_s + record.chopped(10);
                if (c.name != u"album"_s && fileBytes(inTrash) != content)
                    continue;
                found = true;
                EXPECT_TRUE(text.startsWith("[Trash Info]\nPath=/")) << text.constData();
                EXPECT_TRUE(QDateTime::fromString(QString::fromLatin1(text.mid(text.indexOf("DeletionDate=") + 13, 19)),
                                                  Qt::ISODate)
                                .isValid())
                    << text.constData();
            }
            EXPECT_TRUE(found) << "a record and its entry, in round " << round;
            QDir(path(u"album"_s)).removeRecursively();
        }
    }
    EXPECT_EQ(QDir(trash + u"/files"_s).count() - 2, 2 * std::size(cases));
    EXPECT_EQ(QDir(trash + u"/info"_s).count() - 2, 2 * std::size(cases));
}

// A trash that cannot take a record refuses at once with a message that names it, and leaves
// the entry where it was.
TEST_F(Files, ATrashThatCannotTakeTheRecordRefusesAtOnce)
{
    const QString file = write(u"song.mp3"_s, "tune");
    makeFolder(u"desktop/data/Trash/files"_s);
    write(u"desktop/data/Trash/info"_s, "not a folder");
    ASSERT_EQ(trashWithin(file), std::optional<int>(kAccess));
    const FileResult result = FileSystem::moveToTrash(file);
    EXPECT_EQ(result.error, kAccess);
    EXPECT_TRUE(result.description.contains(path(u"desktop/data/Trash"_s))) << result.description.toStdString();
    EXPECT_EQ(read(u"song.mp3"_s), "tune");
    EXPECT_TRUE(QDir(path(u"desktop/data/Trash/files"_s)).isEmpty());
}

// A file on another file system goes to the trash at the top of that file system, its record
// naming it from there; nothing is copied.
TEST_F(Files, TrashOnAnotherFileSystemIsTheOneAtItsTop)
{
    QTemporaryDir memory(u"/dev/shm/jx-trash-XXXXXX"_s);
    struct stat here {};
    struct stat there {};
    if (!memory.isValid() || ::stat("/dev/shm", &there) != 0 || ::stat(QFile::encodeName(dir.path()), &here) != 0
        || here.st_dev == there.st_dev)
        GTEST_SKIP() << "no second file system";
    const QString top = u"/dev/shm/.Trash-"_s + QString::number(::getuid());
    const bool trashWasThere = QFileInfo::exists(top);
    const QString name = QFileInfo(memory.path()).fileName() + u"-a.mp3"_s;
    const QString file = memory.filePath(name);
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("far away");
    }
    const FileResult result = FileSystem::moveToTrash(file);
    const QByteArray record = fileBytes(top + u"/info/"_s + name + u".trashinfo"_s);
    const QByteArray moved = fileBytes(top + u"/files/"_s + name);
    QFile::remove(top + u"/info/"_s + name + u".trashinfo"_s);
    QFile::remove(top + u"/files/"_s + name);
    if (!trashWasThere)
        QDir(top).removeRecursively();
    ASSERT_TRUE(result.ok()) << result.description.toStdString();
    EXPECT_FALSE(FileSystem::exists(file));
    EXPECT_EQ(moved, "far away");
    EXPECT_TRUE(record.contains(QByteArray("\nPath=" + QFile::encodeName(QFileInfo(memory.path()).fileName() + u'/' + name) + '\n')))
        << record.constData();
    EXPECT_EQ(modeOf(path(u"desktop/data/Trash"_s)), mode_t{0}) << "the user's trash is left alone";
}

TEST_F(Files, VolumeOfAPathNotThereYetIsTheVolumeOfItsFolder)
{
    QString folderLabel;
    QString label = u"unset"_s;
    ASSERT_TRUE(FileSystem::volumeLabel(dir.path(), folderLabel).ok());
    EXPECT_TRUE(FileSystem::volumeLabel(path(u"not/yet/there.mp3"_s), label).ok());
    EXPECT_EQ(label, folderLabel);
}

// Each denied write-type operation fails as an access error and changes nothing, also for
// paths below a denied folder; clear() lifts the rule.
TEST_F(Files, DeniedOperationsFailAndChangeNothing)
{
    struct Case {
        const char* what;
        FileOperation operation;
        std::function<FileResult(const QString&)> call; // given the scratch folder
        std::function<bool(const QString&)> unchanged;
    };
    const auto file = [](const QString& root) -> QString { return root + u"/sub/a.txt"_s; };
    const auto intact = [file](const QString& root) {
        QFile f(file(root));
        return f.open(QIODevice::ReadOnly) && f.readAll() == "data";
    };
    const std::vector<Case> cases{
        {"open for write", FileOperation::OpenForWrite,
         [file](const QString& root) {
             QFile f(file(root));
             return FileSystem::openFile(f, QIODevice::WriteOnly | QIODevice::Truncate);
         },
         intact},
        {"remove file", FileOperation::Remove, [file](const QString& root) { return FileSystem::removeFile(file(root)); },
         intact},
        {"remove folder", FileOperation::Remove,
         [](const QString& root) { return FileSystem::removeDir(root + u"/sub/empty"_s); },
         [](const QString& root) { return FileSystem::isDir(root + u"/sub/empty"_s); }},
        {"rename from", FileOperation::Rename,
         [file](const QString& root) { return FileSystem::rename(file(root), root + u"/b.txt"_s); }, intact},
        {"rename to", FileOperation::Rename,
         [](const QString& root) { return FileSystem::rename(root + u"/outside.txt"_s, root + u"/sub/b.txt"_s); },
         [](const QString& root) { return FileSystem::isFile(root + u"/outside.txt"_s); }},
        {"make folder", FileOperation::MakeDir,
         [](const QString& root) { return FileSystem::makeDir(root + u"/sub/new"_s); },
         [](const QString& root) { return !FileSystem::exists(root + u"/sub/new"_s); }},
        {"copy to", FileOperation::Copy,
         [](const QString& root) { return FileSystem::copyFile(root + u"/outside.txt"_s, root + u"/sub/b.txt"_s); },
         [](const QString& root) { return !FileSystem::exists(root + u"/sub/b.txt"_s); }},
        {"copy from", FileOperation::Copy,
         [file](const QString& root) { return FileSystem::copyFile(file(root), root + u"/b.txt"_s); },
         [](const QString& root) { return !FileSystem::exists(root + u"/b.txt"_s); }},
        {"truncate", FileOperation::Truncate,
         [file](const QString& root) {
             QFile f(file(root));
             return f.open(QIODevice::ReadWrite) ? FileSystem::resize(f, 0) : FileResult::failure(kNotFound);
         },
         intact},
        {"write", FileOperation::Write,
         [file](const QString& root) {
             QFile f(file(root));
             return f.open(QIODevice::ReadWrite) ? FileSystem::writeAt(f, 0, "DATA") : FileResult::failure(kNotFound);
         },
         intact},
        {"attributes", FileOperation::SetAttributes,
         [file](const QString& root) { return FileSystem::setAttributes(file(root), Attr::kReadOnly); },
         [file](const QString& root) { return (modeOf(file(root)) & S_IWUSR) != 0; }},
        {"trash", FileOperation::Trash, [file](const QString& root) { return FileSystem::moveToTrash(file(root)); },
         intact},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        makeFolder(u"sub/empty"_s);
        write(u"sub/a.txt"_s, "data");
        write(u"outside.txt"_s, "x");
        FileFaults::deny(path(u"sub"_s), c.operation);
        EXPECT_EQ(c.call(dir.path()).error, kAccess);
        EXPECT_TRUE(c.unchanged(dir.path()));
        FileFaults::clear();
        FileFaults::deny(path(u"sub"_s), platform::FileOperations(FileOperation::All) & ~platform::FileOperations(c.operation));
        EXPECT_NE(c.call(dir.path()).error, kAccess) << "only the named operation is denied";
        FileFaults::clear();
        QDir(path(u"sub"_s)).removeRecursively();
        QFile::remove(path(u"b.txt"_s));
    }
}

} // namespace
