#include "movrane/ReplacedFile.h"

#include "movrane/tests/MovraneTestFiles.h"
#include "platform/files/DiskIdentity.h"
#include "platform/files/FileSystem.h"
#include "platform/files/UnfinishedWork.h"
#include "platform/testing/ApplicationHome.h"
#include "platform/testing/DiskSteps.h"
#include "platform/testing/KilledRuns.h"
#include "platform/testing/PermissionsBind.h"
#include "platform/testing/Programs.h"
#include "platform/testing/QtPrinters.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <cstring>
#include <functional>
#include <optional>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
using namespace movrane::testing;

namespace {

// What a replace killed at one of its moments leaves: the note written before the replaced file
// stepped aside, and the files as the kill found them. The start then finishes or undoes it.
class ReplacedFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid() && dir.isValid());
        writeFile(source, "the new song");
        writeFile(target, "the old song");
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    QStringList notes() const { return QDir(home.filePath(u"Unfinished"_s)).entryList(QDir::Files); }

    // The note of a replace as the replace writes it, left behind as a kill leaves it.
    void leaveNote(bool moving) const
    {
        ReplacedFile::Note note(source, target, aside, moving ? QString() : copy, moving);
        note.keep();
    }

    // A note in the replace's format written with the names as given, not as a replace writes
    // them, and the target folder's file system the one given (the folder's own by default).
    void leaveNoteOf(const QString& noteTarget, const QString& noteAside, const QString& noteCopy = {},
                     const QByteArray& disk = {}) const
    {
        struct stat file {};
        ASSERT_EQ(::lstat(QFile::encodeName(source).constData(), &file), 0);
        const QByteArray named = QFile::encodeName(noteTarget);
        platform::UnfinishedWork::Note note(
            "replace", {QFile::encodeName(source), named, QFile::encodeName(noteAside), QFile::encodeName(noteCopy),
                        noteCopy.isEmpty() ? "move" : "copy",
                        disk.isEmpty() ? platform::DiskIdentity::of(named.left(named.lastIndexOf('/'))) : disk,
                        QByteArray::number(qint64(file.st_size)), QByteArray::number(qint64(file.st_mtim.tv_sec))});
        note.keep();
    }

    QString said(const QString& what) const
    {
        return u"The replace of \""_s + target + u"\" by \""_s + source + u"\" "_s + what;
    }

    const platform::testing::ApplicationHome home;
    const QTemporaryDir dir;
    const QString source = path(u"src/b.mp3"_s);
    const QString target = path(u"to/b.mp3"_s);
    const QString aside = path(u"to/.b.mp3.5eed.replaced"_s);
    const QString copy = path(u"to/.b.mp3.c0b1.copying"_s);
};

bool stepAside(const QString& from, const QString& to) { return QFile::rename(from, to); }

// Each moment of a replace, by a move and by a copy: the replaced file is removed once the new
// one is in place whole, as the user agreed, and otherwise has its name back, or a free one the
// user sees when another program took its name meanwhile; a half-made copy goes while its
// source is there. Never is a file left under a hidden name, and what was done is told.
TEST_F(ReplacedFileTest, EachReplaceAKillCutOffIsFinishedOrUndoneAndTold)
{
    const QString keptAs = path(u"to/b (2).mp3"_s);
    const struct {
        const char* what;
        bool moving;
        std::function<void()> leave;
        Tree after; // of the target's folder
        bool sourceStays;
        QStringList told;
    } cases[] = {
        {"killed before the replaced file stepped aside", true, [] {},
         Tree{{u"b.mp3"_s, "the old song"}}, true, {}},
        {"killed while the new file was on its way", true,
         [this] { ASSERT_TRUE(stepAside(target, aside)); },
         Tree{{u"b.mp3"_s, "the old song"}}, true, {said(u"is undone: it holds the file it held before again."_s)}},
        {"killed once the new file was moved in", true,
         [this] {
             ASSERT_TRUE(stepAside(target, aside));
             ASSERT_TRUE(QFile::rename(source, target));
         },
         Tree{{u"b.mp3"_s, "the new song"}}, false, {said(u"is finished: the file it held before is removed."_s)}},
        {"killed while the copy was made", false,
         [this] {
             ASSERT_TRUE(stepAside(target, aside));
             writeFile(copy, "the new");
         },
         Tree{{u"b.mp3"_s, "the old song"}}, true, {said(u"is undone: it holds the file it held before again."_s)}},
        {"killed once the copy took the target's name", false,
         [this] {
             ASSERT_TRUE(stepAside(target, aside));
             ASSERT_TRUE(platform::FileSystem::copyFile(source, copy).ok());
             ASSERT_TRUE(QFile::rename(copy, target));
         },
         Tree{{u"b.mp3"_s, "the new song"}}, true, {said(u"is finished: the file it held before is removed."_s)}},
        {"another program saved under the target's name since", true,
         [this] {
             ASSERT_TRUE(stepAside(target, aside));
             writeFile(target, "theirs");
         },
         Tree{{u"b.mp3"_s, "theirs"}, {u"b (2).mp3"_s, "the old song"}}, true,
         {said(u"is undone: the file it held before is kept as \""_s + keptAs
               + u"\", as its own name is taken now."_s)}},
        // The same size and time as the copy, but bytes the source does not hold: not the new file.
        {"another program wrote into the copy once it took the target's name", false,
         [this] {
             ASSERT_TRUE(stepAside(target, aside));
             ASSERT_TRUE(platform::FileSystem::copyFile(source, target).ok());
             struct stat copied {};
             ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &copied), 0);
             writeFile(target, "THE NEW SONG");
             const timespec times[] = {copied.st_atim, copied.st_mtim};
             ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(target).constData(), times, 0), 0);
         },
         Tree{{u"b.mp3"_s, "THE NEW SONG"}, {u"b (2).mp3"_s, "the old song"}}, true,
         {said(u"is undone: the file it held before is kept as \""_s + keptAs
               + u"\", as its own name is taken now."_s)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(path(u"to"_s)).removeRecursively();
        writeFile(source, "the new song");
        writeFile(target, "the old song");
        leaveNote(c.moving);
        c.leave();

        const ReplacedFile::Finished finished = ReplacedFile::finishInterrupted();
        EXPECT_TRUE(finished.kept.isEmpty());
        EXPECT_EQ(finished.told, c.told);
        EXPECT_EQ(snapshot(path(u"to"_s)), c.after);
        EXPECT_EQ(QFile::exists(source), c.sourceStays);
        EXPECT_TRUE(notes().isEmpty());
    }
}

// A copy whose source has gone since is all that is left of it: it stays, with the note, while
// the replaced file has its name back.
TEST_F(ReplacedFileTest, AHalfMadeCopyWhoseSourceHasGoneStaysWithItsNote)
{
    leaveNote(false);
    ASSERT_TRUE(stepAside(target, aside));
    writeFile(copy, "the new");
    ASSERT_TRUE(QFile::remove(source));

    const ReplacedFile::Finished finished = ReplacedFile::finishInterrupted();
    EXPECT_EQ(finished.told, QStringList{said(u"is undone: it holds the file it held before again."_s)});
    ASSERT_EQ(finished.kept.size(), 1);
    EXPECT_EQ(finished.kept[0].description, said(u"cannot be finished yet: \""_s + source + u"\" is gone; its copy \""_s
                                                 + copy + u"\", perhaps not whole, is kept"_s));
    EXPECT_EQ(snapshot(path(u"to"_s)), (Tree{{u"b.mp3"_s, "the old song"}, {u".b.mp3.c0b1.copying"_s, "the new"}}));
    EXPECT_EQ(notes().size(), 1);
}

// A target folder out of reach (its disk not attached, its mount point left empty, or holding a
// file of the target's name) keeps the note, and the user is told what the replace waits for and
// where the replaced file is kept meanwhile; at a later start with the disk back, the replace is
// undone. A folder on another file system than the note tells is taken for the one the replace
// found only while it holds the replace's own hidden names, as a disk attached again under
// another device number does.
TEST_F(ReplacedFileTest, AReplaceOnADiskNotAttachedWaitsForALaterStartAndIsTold)
{
    const QString folder = path(u"to"_s);
    // The disk is a file system of its own, which its mount point is not.
    const QByteArray anotherDisk = "fsid:5eed5eed5eed5eed";
    const QByteArray anotherDevice = [&] {
        struct stat disk {};
        ::stat(QFile::encodeName(folder).constData(), &disk);
        return QByteArray::number(quint64(disk.st_dev) + 1);
    }();
    const QString onAnotherFileSystem =
        u"is on another file system than when the replace began (a disk not attached?)"_s;
    const struct {
        const char* what;
        std::optional<QByteArray> mountPointHolds; // none: no folder there
        QByteArray disk;                           // as noted: the folder's own by default
        QString why;
    } cases[] = {
        {"its folder not there", std::nullopt, {}, u"is not there"_s},
        {"its mount point left empty", QByteArray(), anotherDisk, onAnotherFileSystem},
        {"its mount point holding a file of the target's name", "a stranger", anotherDisk, onAnotherFileSystem},
        // As the version before noted every disk, and notes a disk with no identity of its own now.
        {"noted by its device number, its mount point holding a file of the target's name", "a stranger",
         anotherDevice,
         u"is on another device than when the replace began (a disk not attached, or attached again since?)"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(folder).removeRecursively();
        writeFile(target, "the old song");
        leaveNoteOf(target, aside, {}, c.disk);
        ASSERT_TRUE(stepAside(target, aside));
        ASSERT_TRUE(QDir().rename(folder, path(u"detached"_s)));
        if (c.mountPointHolds) {
            ASSERT_TRUE(QDir().mkdir(folder));
            if (!c.mountPointHolds->isEmpty())
                writeFile(target, *c.mountPointHolds);
        }
        const Tree atTheMountPoint = snapshot(folder);

        ReplacedFile::Finished finished = ReplacedFile::finishInterrupted();
        EXPECT_EQ(finished.told, QStringList{said(u"waits for \""_s + folder + u"\": it "_s + c.why + u". The file \""_s
                                                  + target + u"\" held before is kept as \""_s + aside
                                                  + u"\" until then."_s)});
        ASSERT_EQ(finished.kept.size(), 1);
        EXPECT_EQ(finished.kept[0].description, said(u"cannot be finished yet: "_s + folder + u' ' + c.why));
        EXPECT_EQ(notes().size(), 1);
        EXPECT_EQ(snapshot(folder), atTheMountPoint);

        QDir(folder).removeRecursively();
        ASSERT_TRUE(QDir().rename(path(u"detached"_s), folder));
        finished = ReplacedFile::finishInterrupted();
        EXPECT_EQ(finished.told, QStringList{said(u"is undone: it holds the file it held before again."_s)});
        EXPECT_TRUE(finished.kept.isEmpty());
        EXPECT_EQ(snapshot(folder), (Tree{{u"b.mp3"_s, "the old song"}}));
        EXPECT_TRUE(notes().isEmpty());
    }
}

// A replaced file that the start can neither remove nor give its name back (its folder made
// read-only) is told where it is kept and why, and its note stays for a later start.
TEST_F(ReplacedFileTest, AReplacedFileTheStartCannotSeeToIsToldWhereItIsKept)
{
    const QString stillAside =
        u". The file \""_s + target + u"\" held before is kept as \""_s + aside + u"\" until then."_s;
    const struct {
        const char* what;
        bool newFileThere;
        QString why;
    } cases[] = {
        {"the new file in place", true,
         u"\""_s + aside + u"\" cannot be removed: "_s + QString::fromLocal8Bit(std::strerror(EACCES))},
        {"no new file", false,
         aside + u" cannot be moved to "_s + target + u": "_s + QString::fromLocal8Bit(std::strerror(EACCES))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(path(u"to"_s)).removeRecursively();
        writeFile(source, "the new song");
        writeFile(target, "the old song");
        leaveNote(true);
        ASSERT_TRUE(stepAside(target, aside));
        if (c.newFileThere) {
            ASSERT_TRUE(QFile::rename(source, target));
        }
        const QByteArray folder = QFile::encodeName(path(u"to"_s));
        ASSERT_EQ(::chmod(folder.constData(), 0555), 0);
        const Tree before = snapshot(path(u"to"_s));

        ReplacedFile::Finished finished;
        {
            const platform::testing::PermissionsBind asTheUser;
            finished = ReplacedFile::finishInterrupted();
        }
        ::chmod(folder.constData(), 0755);
        ASSERT_EQ(finished.kept.size(), 1);
        EXPECT_EQ(finished.kept[0].description, said(u"cannot be finished yet: "_s + c.why));
        EXPECT_EQ(finished.told, QStringList{finished.kept[0].description + stillAside});
        EXPECT_EQ(snapshot(path(u"to"_s)), before);
        EXPECT_EQ(notes().size(), 1);

        finished = ReplacedFile::finishInterrupted();
        EXPECT_TRUE(finished.kept.isEmpty());
        EXPECT_EQ(snapshot(path(u"to"_s)).size(), 1);
        EXPECT_TRUE(notes().isEmpty());
    }
}

// A note in the replace's format that no replace wrote (by hand, or another program's) is acted
// on only where it names a plain name as the target and, beside it, the hidden names a replace
// of that target gives its own files: nothing else it names is touched, whatever is there.
TEST_F(ReplacedFileTest, ANoteNamingWhatNoReplaceNamesTouchesNothing)
{
    const QString hidden = path(u"to/.keep.mp3"_s);
    const QString inAlbum = path(u"to/album/.aside1"_s);
    const auto moveIn = [this] { ASSERT_TRUE(QFile::rename(source, target)); };
    const struct {
        const char* what;
        QString target;
        QString aside;
        QString copy;
        std::function<void()> leave;
    } cases[] = {
        {"the new file as the replaced one", target, source, {}, [] {}},
        {"a file beside the target", target, path(u"to/c.mp3"_s), {}, [] {}},
        {"a replaced file's name in another folder", target, path(u"src/.b.mp3.5eed.replaced"_s), {}, [] {}},
        {"a hidden file of the user's as the replaced one", target, hidden, {}, [] {}},
        {"a hidden file of the user's as the replaced one, the new file in place", target, hidden, {}, moveIn},
        {"a hidden file of the user's as the copy", target, aside, hidden, [] {}},
        {"a folder's parent as the target", path(u"to/album/.."_s), inAlbum, {}, [] {}},
        {"a folder itself as the target", path(u"to/album/."_s), inAlbum, {}, [] {}},
        {"a folder with a slash as the target", path(u"to/album/"_s), inAlbum, {}, [] {}},
        {"another target's replaced file", target, path(u"to/.c.mp3.5eed.replaced"_s), {}, [] {}},
        {"the target's name cut though it fits", target, path(u"to/.b.mp.5eed.replaced"_s), {}, [] {}},
        {"a number with a leading zero", target, path(u"to/.b.mp3.05eed.replaced"_s), {}, [] {}},
        {"a number in capitals", target, path(u"to/.b.mp3.5EED.replaced"_s), {}, [] {}},
        {"no number", target, path(u"to/.b.mp3..replaced"_s), {}, [] {}},
        {"a copy's name as the replaced file", target, path(u"to/.b.mp3.5eed.copying"_s), {}, [] {}},
        {"a replaced file's name as the copy", target, aside, path(u"to/.b.mp3.c0b1.replaced"_s), [] {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(dir.path()).removeRecursively();
        writeFile(source, "the new song");
        for (const QString& named : {c.aside, c.copy}) {
            if (!named.isEmpty() && !QFileInfo::exists(named))
                writeFile(named, "the user's");
        }
        QDir().mkpath(path(u"to/album"_s));
        leaveNoteOf(c.target, c.aside, c.copy);
        // The target's name free, or the new file in it: either would have the start act.
        c.leave();
        const Tree before = snapshot(dir.path());

        const ReplacedFile::Finished finished = ReplacedFile::finishInterrupted();
        EXPECT_TRUE(finished.told.isEmpty());
        EXPECT_TRUE(finished.kept.isEmpty());
        EXPECT_EQ(snapshot(dir.path()), before);
        EXPECT_TRUE(notes().isEmpty());
    }
}

// A replaced file whose name another program took meanwhile is kept under a free name that its
// folder takes, whatever the length of its name and wherever its last dot lies; so is one whose
// hidden name the replace cut to fit beside a long name.
TEST_F(ReplacedFileTest, AReplacedFileIsKeptUnderAFreeNameThatFitsWhateverItsName)
{
    const struct {
        const char* what;
        QString name;
        QString aside;
        QString keptAs;
    } names[] = {
        {"a short name", u"b.mp3"_s, u".b.mp3.5eed.replaced"_s, u"b (2).mp3"_s},
        {"255 bytes", QString(251, u'n') + u".mp3"_s, u'.' + QString(240, u'n') + u".5eed.replaced"_s,
         QString(247, u'n') + u" (2).mp3"_s},
        {"255 bytes, the last dot near the start", u"Vol. 2 "_s + QString(248, u'v'),
         u".Vol. 2 "_s + QString(233, u'v') + u".5eed.replaced"_s, u" (2). 2 "_s + QString(247, u'v')},
    };
    for (const auto& [what, name, asideName, keptName] : names) {
        SCOPED_TRACE(what);
        QDir(path(u"to"_s)).removeRecursively();
        const QString named = path(u"to/"_s + name);
        const QString namedAside = path(u"to/"_s + asideName);
        writeFile(named, "the old song");
        leaveNoteOf(named, namedAside);
        ASSERT_TRUE(stepAside(named, namedAside));
        writeFile(named, "theirs");

        const ReplacedFile::Finished finished = ReplacedFile::finishInterrupted();
        EXPECT_TRUE(finished.kept.isEmpty()) << finished.kept.value(0).description.toStdString();
        EXPECT_EQ(finished.told, QStringList{u"The replace of \""_s + named + u"\" by \""_s + source
                                             + u"\" is undone: the file it held before is kept as \""_s
                                             + path(u"to/"_s + keptName) + u"\", as its own name is taken now."_s});
        EXPECT_EQ(snapshot(path(u"to"_s)), (Tree{{name, "theirs"}, {keptName, "the old song"}}));
        EXPECT_TRUE(notes().isEmpty());
    }
}

// A replace cut off by a power cut at any moment leaves the file it replaces under its own
// name, or the next start finds it through a whole note: each note is on the disk before the
// file steps aside, the new file's name before the replaced one goes, and every name the replace
// gave or took in the target's folder before its note goes. The new file comes from another file
// system where /dev/shm is one.
TEST_F(ReplacedFileTest, AReplacePutsItsNotesAndNamesOnTheDiskBeforeTheStepsThatNeedThem)
{
    ASSERT_TRUE(platform::testing::haveProgram(u"strace"_s, "strace"));
    if (!platform::testing::straceRuns())
        GTEST_SKIP() << "strace cannot trace a child here (the machine does not allow ptrace)";
    const QTemporaryDir elsewhere(u"/dev/shm/jx-replace-XXXXXX"_s);
    const QString top = QFileInfo(dir.path()).canonicalFilePath();
    const QString away = elsewhere.isValid() ? elsewhere.path() + u"/b.mp3"_s : source;
    const QString to = top + u"/to"_s;
    const struct {
        const char* what;
        QString from;
        QStringList arguments;
    } ways[] = {
        {"a move from another file system", away, {u"move"_s, away, to}},
        {"a copy from another file system", away, {u"copy"_s, away, to}},
        {"a move on one file system", source, {u"move"_s, source, to}},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        ASSERT_TRUE(QDir(home.filePath(u"Unfinished"_s)).removeRecursively());
        writeFile(way.from, "the new song");
        writeFile(target, "the old song");
        const platform::testing::DiskSteps run(QCoreApplication::applicationDirPath() + u"/jx_replace_work"_s,
                                               way.arguments);
        EXPECT_EQ(run.exitCode(), 0);
        EXPECT_EQ(platform::testing::notesBrokenByPowerCut(run, QFileInfo(home.path()).canonicalFilePath(), to)
                      .join(u'\n')
                      .toStdString(),
                  "");
        EXPECT_EQ(QDir(to).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{u"b.mp3"_s});
    }
}

// A start that finishes or undoes a replace a killed run left puts what that run left in the
// target's folder on the disk before it removes anything on its strength, and what it did there
// before the note goes: a power cut meanwhile would otherwise leave a file under a hidden name
// with no note to come back for it.
TEST_F(ReplacedFileTest, AStartSettlingAKilledReplacePutsTheNamesOnTheDiskBeforeTheNoteGoes)
{
    ASSERT_TRUE(platform::testing::haveProgram(u"strace"_s, "strace"));
    if (!platform::testing::straceRuns())
        GTEST_SKIP() << "strace cannot trace a child here (the machine does not allow ptrace)";
    const QString work = QCoreApplication::applicationDirPath() + u"/jx_replace_work"_s;
    const QString top = QFileInfo(dir.path()).canonicalFilePath();
    const QString to = top + u"/to"_s;
    const struct {
        const char* what;
        const char* syscall;
        int call; // of the replace's own
        QByteArray after;
    } kills[] = {
        {"killed before the copy took the target's name", "renameat2", 2, "the old song"},
        {"killed before the replaced file went", "unlink", 1, "the new song"},
    };
    for (const auto& kill : kills) {
        SCOPED_TRACE(kill.what);
        ASSERT_TRUE(QDir(home.filePath(u"Unfinished"_s)).removeRecursively());
        writeFile(source, "the new song");
        writeFile(target, "the old song");
        const QString syscall = QLatin1StringView(kill.syscall);
        ASSERT_FALSE(platform::testing::runKilledAt(
            work, syscall, platform::testing::callsBeforeWork(work, {u"none"_s}, syscall) + kill.call,
            {u"copy"_s, top + u"/src/b.mp3"_s, to}));
        const platform::testing::DiskSteps run(work, {u"finish"_s});
        EXPECT_EQ(run.exitCode(), 0);
        EXPECT_EQ(platform::testing::startBrokenByPowerCut(run, QFileInfo(home.path()).canonicalFilePath(), to)
                      .join(u'\n')
                      .toStdString(),
                  "");
        EXPECT_EQ(snapshot(to), (Tree{{u"b.mp3"_s, kill.after}}));
        EXPECT_EQ(notes(), QStringList{});
    }
}

// The files of a group of replaces: "<i> new" in the source folder, "<i> old" at the targets.
void layOutReplaces(const QString& from, const QString& to, int count)
{
    QDir(from).removeRecursively();
    QDir(to).removeRecursively();
    for (int i = 1; i <= count; ++i) {
        const QString name = QString::number(i) + u".mp3"_s;
        writeFile(from + u'/' + name, QByteArray::number(i) + " new");
        writeFile(to + u'/' + name, QByteArray::number(i) + " old");
    }
}

// Files moved from another file system onto files the user agreed to replace are replaced as one
// group, keeping at each step what one replace keeps against a power cut (the notes before the
// replaced files step aside and before any copy is made, each copy's bytes before it takes its
// target's name, every name before a source or a replaced file goes and before a note goes),
// and paying for it once a group: twice the files make no more syncs.
TEST_F(ReplacedFileTest, AGroupOfReplacesPutsItsNotesAndNamesOnTheDiskOnceForTheGroup)
{
    ASSERT_TRUE(platform::testing::haveProgram(u"strace"_s, "strace"));
    if (!platform::testing::straceRuns())
        GTEST_SKIP() << "strace cannot trace a child here (the machine does not allow ptrace)";
    const QTemporaryDir elsewhere(u"/dev/shm/jx-replace-XXXXXX"_s);
    const QString top = QFileInfo(dir.path()).canonicalFilePath();
    const QString from = elsewhere.isValid() ? elsewhere.path() + u"/from"_s : top + u"/from"_s;
    const QString to = top + u"/to"_s;
    QList<qsizetype> syncs;
    for (const int count : {3, 6}) {
        SCOPED_TRACE(count);
        ASSERT_TRUE(QDir(home.filePath(u"Unfinished"_s)).removeRecursively());
        layOutReplaces(from, to, count);
        QStringList arguments{u"move"_s, from + u"/*"_s, to};
        if (!elsewhere.isValid())
            arguments.append(u"across"_s);
        const platform::testing::DiskSteps run(QCoreApplication::applicationDirPath() + u"/jx_replace_work"_s,
                                               arguments);
        EXPECT_EQ(run.exitCode(), 0);
        EXPECT_EQ(platform::testing::notesBrokenByPowerCut(run, QFileInfo(home.path()).canonicalFilePath(), to)
                      .join(u'\n')
                      .toStdString(),
                  "");
        Tree replaced;
        for (int i = 1; i <= count; ++i)
            replaced.insert(QString::number(i) + u".mp3"_s, QByteArray::number(i) + " new");
        EXPECT_EQ(snapshot(to), replaced);
        EXPECT_TRUE(QDir(from).isEmpty());
        syncs.append(std::count_if(run.steps().begin(), run.steps().end(), [](const platform::testing::DiskStep& step) {
            return step.kind == platform::testing::DiskStep::Sync;
        }));
    }
    EXPECT_EQ(syncs.first(), syncs.last());
}

// A group of replaces killed at any of its system calls never leaves part of a file under a
// target's name nor a source gone before its file is whole there; the next start finishes each
// replace whose new file is whole in place and undoes each other, tells each it finds begun,
// and leaves no hidden name and no note.
TEST_F(ReplacedFileTest, AGroupOfReplacesKilledAnywhereIsFinishedOrUndoneFileByFileAndTold)
{
    ASSERT_TRUE(platform::testing::haveProgram(u"strace"_s, "strace"));
    if (!platform::testing::straceRuns())
        GTEST_SKIP() << "strace cannot trace a child here (the machine does not allow ptrace)";
    const QString work = QCoreApplication::applicationDirPath() + u"/jx_replace_work"_s;
    const QString from = path(u"from"_s);
    const QString to = path(u"to"_s);
    constexpr int kCount = 3;
    int kills = 0;
    for (const QString& syscall :
         {u"openat"_s, u"write"_s, u"fsync"_s, u"syncfs"_s, u"renameat2"_s, u"unlink"_s, u"unlinkat"_s}) {
        const int before = platform::testing::callsBeforeWork(work, {u"none"_s}, syscall);
        for (int invocation = before + 1;; ++invocation) {
            ASSERT_LE(invocation, before + 100);
            SCOPED_TRACE(QString(syscall + u' ' + QString::number(invocation)).toStdString());
            ASSERT_TRUE(QDir(home.filePath(u"Unfinished"_s)).removeRecursively());
            layOutReplaces(from, to, kCount);
            const std::optional<int> exit =
                platform::testing::runKilledAt(work, syscall, invocation, {u"move"_s, from + u"/*"_s, to, u"across"_s});
            if (exit) {
                EXPECT_EQ(*exit, 0);
                EXPECT_TRUE(QDir(from).isEmpty());
                break;
            }
            ++kills;
            platform::FileSystem::finishInterruptedMoves();
            const ReplacedFile::Finished finished = ReplacedFile::finishInterrupted();
            EXPECT_TRUE(finished.kept.isEmpty());
            const Tree after = snapshot(to);
            EXPECT_EQ(after.size(), kCount) << "a name left hidden or lost";
            int begun = 0;
            for (int i = 1; i <= kCount; ++i) {
                const QString name = QString::number(i) + u".mp3"_s;
                const QByteArray now = after.value(name);
                EXPECT_TRUE(now == QByteArray::number(i) + " new" || now == QByteArray::number(i) + " old") << name.toStdString();
                EXPECT_EQ(QFile::exists(from + u'/' + name), now.endsWith(" old")) << name.toStdString();
                begun += std::count_if(finished.told.begin(), finished.told.end(),
                                       [&](const QString& told) { return told.contains(to + u'/' + name); });
            }
            EXPECT_EQ(begun, finished.told.size());
            EXPECT_TRUE(notes().isEmpty());
        }
    }
    EXPECT_GT(kills, 20);
}

} // namespace
