#include "app/shell/modMain.h"

#include "ShellTestSupport.h"
#include "movrane/ReplacedFile.h"
#include "mp3/MP3FileTail.h"
#include "platform/core/ReportedFiles.h"
#include "platform/files/FileFaults.h"
#include "platform/files/FileSystem.h"
#include "platform/files/ScratchFiles.h"
#include "platform/files/UnfinishedWork.h"
#include "platform/testing/KilledRuns.h"
#include "platform/testing/PermissionsBind.h"
#include "platform/testing/Programs.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using modMain::StartResult;

namespace {

constexpr uid_t kNobody = 65534;

// Runs the work in a process of its own that is killed at the file layer's question.
bool killedAt(int question, const std::function<void()>& work)
{
    const pid_t child = ::fork();
    if (child == 0) {
        platform::FileFaults::killAt(question);
        work();
        std::_Exit(0);
    }
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFSIGNALED(status);
}

QByteArray deviceOf(const QString& folder)
{
    struct stat info {};
    ::stat(QFile::encodeName(folder).constData(), &info);
    return QByteArray::number(quint64(info.st_dev));
}

// What a killed run leaves of work on music files: a shrink of the song's tag killed at its
// cut, and a move of the other file to another file system killed once its copy took the
// target's name. The target's file system is the one given, the folder's own by default.
void leaveHalfDoneWork(const QString& song, const QString& moving, const QString& moved,
                       const QByteArray& targetDevice = {})
{
    ASSERT_TRUE(killedAt(5, [&] { MP3FileTail::replace(song, 305, 5, QByteArray(100, 'n')); }));
    const QString targetFolder = QFileInfo(moved).absolutePath();
    ASSERT_TRUE(killedAt(1, [&] {
        const platform::UnfinishedWork::Note note(
            "move", {QFile::encodeName(moving), platform::ScratchFiles::randomName(moved, platform::ScratchFiles::kMove),
                     QFile::encodeName(moved), deviceOf(QFileInfo(moving).absolutePath()),
                     targetDevice.isEmpty() ? deviceOf(targetFolder) : targetDevice});
        QFile::copy(moving, moved);
        platform::FileSystem::makeDir(moving + u".never"_s);
    }));
}

// The start-up recovery as the user meets it: the program itself started on a data folder that
// holds the user's copies, what killed work left, and another copy's work under way.
class StartupRecoveryTest : public shelltest::ShellFixture {
protected:
    void TearDown() override
    {
        if (program_.state() != QProcess::NotRunning) {
            program_.kill();
            program_.waitForFinished();
        }
        ShellFixture::TearDown();
    }

    bool write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

    QByteArray read(const QString& name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
    }

    // Every entry of the data folder with its bytes, as far as a copy of the program could
    // change them; SQLite's own files of the open catalogue are the running copy's to change.
    std::map<QString, QByteArray> folderState() const
    {
        std::map<QString, QByteArray> state;
        const QDir folder(home_.path());
        for (const QFileInfo& entry : folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                           | QDir::NoDotAndDotDot)) {
            const QString name = entry.fileName();
            if (name.endsWith(u"-wal"_s) || name.endsWith(u"-shm"_s) || name == u"Jubilox.ledra"_s)
                state[name] = {};
            else
                state[name] = entry.isFile() ? read(name) : QByteArray("(folder)");
        }
        return state;
    }

    // The program started on the fixture's folder, the data folder and the program's files alike.
    void startProgram(const QString& runtimeFolder)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"JUBILOX_HOME"_s, home_.path());
        environment.insert(u"XDG_RUNTIME_DIR"_s, runtimeFolder);
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        program_.setProcessEnvironment(environment);
        program_.start(QCoreApplication::applicationDirPath() + u"/../bin/jubilox"_s, {u"/-Splash"_s});
        ASSERT_TRUE(program_.waitForStarted());
    }

    QProcess program_;
};

// New content that killed writes, compactions and searches never put in place goes, SQLite's
// journal of such a catalogue with it; the user's own copies beside the program's files stay
// as they are, whatever their names.
TEST_F(StartupRecoveryTest, TheProgramTakesAwayWhatItsKilledWorkLeftAndNothingOfTheUsers)
{
    makeCatalogue(1);
    const QStringList leftovers{
        u".Jubilox.ledra.jubilox-compact-Q1w2E3"_s,
        u".Jubilox.ledra.jubilox-compact-Q1w2E3-journal"_s,
        u".Jubilox.ini.jubilox-save-x1Y2z3"_s,
        u".TreeViewFile.txt.jubilox-save-AbCdEf"_s,
        u".TreeViewFile.txt.jubilox-from.jubilox-save-Zz9Zz9"_s,
        u".Jubilox.ledra.jubilox-compacted.jubilox-save-Qq1Qq1"_s,
        u".srchlog.tmp.jubilox-work-Ab12Cd"_s,
        u".zephlo.m3u.jubilox-save-Pl4yEr"_s,
    };
    const QStringList copies{
        u"Jubilox.ledra.backup"_s, u"Jubilox.ini.backup"_s,   u"Jubilox.ini.before"_s,
        u"Jubilox.ledra.2024v1"_s, u"TempM3U.m3u.mylist"_s,   u"TreeViewFile.txt.AbCdEf"_s,
        u".Jubilox.ledra.compact-Q1w2E3"_s, u"zephlo.m3u.before"_s,
    };
    for (const QString& name : leftovers + copies)
        ASSERT_TRUE(write(name, name.toUtf8() + " of the user")) << name.toStdString();
    // A killed look into a copy of a catalogue with its log leaves its folder.
    const QString look = u".Jubilox.ledra.jubilox-work-Lk9Ch3"_s;
    ASSERT_TRUE(QDir(home_.path()).mkdir(look));
    for (const QString& name : {u"Jubilox.ledra"_s, u"Jubilox.ledra-wal"_s})
        ASSERT_TRUE(write(look + u'/' + name, "a copy"));
    const QStringList gone = leftovers + QStringList{look};

    const QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    startProgram(runtime.path());
    const bool cleaned = shelltest::eventually([&] {
        return std::none_of(gone.begin(), gone.end(), [&](const QString& name) {
            return QFileInfo::exists(path(name));
        });
    });
    EXPECT_TRUE(cleaned) << program_.readAllStandardError().toStdString();
    for (const QString& name : copies)
        EXPECT_EQ(read(name), name.toUtf8() + " of the user");
}

// The folders the program keeps playlists in lose what killed writes of any playlist left
// there; the playlists themselves, and whatever else the user keeps there, stay.
TEST_F(StartupRecoveryTest, AStartTakesAwayWhatKilledPlaylistWritesLeftInTheProgramsFolders)
{
    makeCatalogue(1);
    const QStringList leftovers{u"Playlists/.Rock.m3u.jubilox-save-Ab12Cd"_s,
                                u"Favourites/.Best of.m3u.jubilox-save-Zz9Zz9"_s};
    const QStringList kept{u"Playlists/Rock.m3u"_s, u"Playlists/Rock.m3u.jubilox-save-Ab12Cd"_s,
                           u"Favourites/Best of.m3u"_s, u"Favourites/.Best of.m3u.before"_s};
    for (const QString& folder : {u"Playlists"_s, u"Favourites"_s})
        ASSERT_TRUE(QDir(home_.path()).mkdir(folder));
    for (const QString& name : leftovers + kept)
        ASSERT_TRUE(write(name, "of the user")) << name.toStdString();

    ASSERT_EQ(modMain::Main(), StartResult::kRunning);
    for (const QString& name : leftovers)
        EXPECT_FALSE(QFileInfo::exists(path(name))) << name.toStdString();
    for (const QString& name : kept)
        EXPECT_EQ(read(name), "of the user") << name.toStdString();
}

// One copy works on a data folder: a copy that reaches it another way hands over to the one
// that runs where it can reach it, and is refused where it cannot, having touched nothing of
// the work the first has under way (here a full refresh's new catalogue).
TEST_F(StartupRecoveryTest, AnotherCopyOnTheSameDataFolderIsRefusedWhileTheFirstRuns)
{
    makeCatalogue(1);
    const QTemporaryDir runtimes;
    ASSERT_TRUE(runtimes.isValid());
    const QString firstRuntime = runtimes.filePath(u"first"_s);
    const QString otherRuntime = runtimes.filePath(u"other"_s);
    for (const QString& folder : {firstRuntime, otherRuntime})
        ASSERT_TRUE(QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QString link = runtimes.filePath(u"data"_s);
    ASSERT_TRUE(QFile::link(home_.path(), link));

    ASSERT_TRUE(write(u".Jubilox.ledra.jubilox-compact-Gone01"_s, "left by a killed run"));
    startProgram(firstRuntime);
    // Its recovery has run once what a killed run left is gone: it holds the folder.
    const QString gone = path(u".Jubilox.ledra.jubilox-compact-Gone01"_s);
    ASSERT_TRUE(shelltest::eventually([&] { return !QFileInfo::exists(gone); }))
        << program_.readAllStandardError().toStdString();
    ASSERT_TRUE(write(u".Jubilox.ledra.jubilox-compact-Build1"_s, "a full refresh's new catalogue"));
    ASSERT_TRUE(write(u"Jubilox.ledra.backup"_s, "the user's copy"));

    struct Case {
        const char* name;
        QString home;
        std::optional<QString> runtime; // none: XDG_RUNTIME_DIR not set
        QString tmp;                    // where Qt falls back to without one
        StartResult result;
    };
    std::vector<Case> cases{
        {"through a link, meeting the first", link, firstRuntime, {}, StartResult::kDuplicate},
        {"with another runtime folder", home_.path(), otherRuntime, {}, StartResult::kFailed},
        {"through a link with another runtime folder", link, otherRuntime, {}, StartResult::kFailed},
    };
    QTemporaryDir tmp;
    if (::getuid() == 0) {
        // Qt's fallback runtime folder made first by another user.
        ASSERT_TRUE(tmp.isValid());
        const QString taken = tmp.filePath(u"runtime-root"_s);
        ASSERT_TRUE(QDir().mkdir(taken));
        ASSERT_EQ(::chown(QFile::encodeName(taken).constData(), kNobody, kNobody), 0);
        cases.push_back({"with the runtime folder taken by another user", home_.path(), std::nullopt, tmp.path(),
                         StartResult::kFailed});
    }
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray savedTmp = qgetenv("TMPDIR");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::map<QString, QByteArray> before = folderState();
        boxes_.boxes.clear();
        qputenv("JUBILOX_HOME", QFile::encodeName(c.home));
        if (c.runtime)
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(*c.runtime));
        else
            qunsetenv("XDG_RUNTIME_DIR");
        if (!c.tmp.isEmpty())
            qputenv("TMPDIR", QFile::encodeName(c.tmp));
        const StartResult result = modMain::Main();
        qputenv("XDG_RUNTIME_DIR", savedRuntime);
        qputenv("TMPDIR", savedTmp);

        EXPECT_EQ(result, c.result);
        EXPECT_EQ(modMain::frmMDIMain, nullptr);
        if (c.result == StartResult::kFailed) {
            ASSERT_EQ(boxes_.boxes.size(), 1);
            EXPECT_EQ(boxes_.boxes[0].text, u"Another copy of Jubilox is using the data folder "_s + c.home
                                                + u"!\rJubilox cannot start while it runs."_s);
        } else {
            EXPECT_TRUE(boxes_.boxes.isEmpty());
        }
        EXPECT_TRUE(folderState() == before);
        EXPECT_EQ(program_.state(), QProcess::Running);
    }
    qputenv("JUBILOX_HOME", QFile::encodeName(home_.path()));
    EXPECT_TRUE(QDir(otherRuntime).isEmpty());

    // Once the first has ended, the folder is free for the next.
    program_.kill();
    program_.waitForFinished();
    EXPECT_EQ(modMain::Main(), StartResult::kRunning);
}

// A second start that hands over to the copy that runs leaves the runtime folder as it found
// it: the windows' folder there is made by a window that registers (the player's), never by a
// program that only looks for windows or clears what killed ones left.
TEST_F(StartupRecoveryTest, ASecondStartThatHandsOverLeavesTheRuntimeFolderAsItWas)
{
    makeCatalogue(1);
    const QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    const StartResult first = modMain::Main();
    qputenv("XDG_RUNTIME_DIR", savedRuntime);
    ASSERT_EQ(first, StartResult::kRunning);
    const auto entries = [&runtime] {
        return QDir(runtime.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    };
    const QStringList before = entries();
    ASSERT_EQ(before.size(), 1) << before.join(u' ').toStdString(); // the instance socket

    startProgram(runtime.path());
    // The copy in this process answers the second from this event loop.
    EXPECT_TRUE(shelltest::eventually([&] { return program_.state() == QProcess::NotRunning; }));
    EXPECT_EQ(program_.exitCode(), 0) << program_.readAllStandardError().toStdString();
    EXPECT_EQ(entries(), before);
}

// A lock file that cannot be used is no other copy running: the start names the file, what is
// wrong with it and what the user must do, and ends having touched nothing; once it is put
// right, the program starts.
TEST_F(StartupRecoveryTest, AStartThatCannotUseTheLockFileSaysWhyAndTouchesNothing)
{
    makeCatalogue(1);
    const QString lockFile = path(u".jubilox.lock"_s);
    const QByteArray lock = QFile::encodeName(lockFile);
    const QString notRegular = u"it is not a regular file!\rIt must be removed."_s;
    struct Case {
        const char* name;
        std::function<bool()> leave;
        QString why;
    };
    std::vector<Case> cases{
        {"a FIFO", [&] { return ::mkfifo(lock.constData(), 0600) == 0; }, notRegular},
        {"a folder", [&] { return QDir().mkdir(lockFile); }, notRegular},
        {"a link", [&] { return QFile::link(path(u"Jubilox.ini"_s), lockFile); }, notRegular},
        {"read-only", [&] { return write(u".jubilox.lock"_s, {}) && ::chmod(lock.constData(), 0444) == 0; },
         QString::fromLocal8Bit(std::strerror(EACCES)) + u"!\rIt must be made writable for you, or removed."_s},
    };
    if (::getuid() == 0) {
        // Given back, it would still be no file: it is removed, whoever's it is.
        cases.push_back({"another user's FIFO",
                         [&] { return ::mkfifo(lock.constData(), 0600) == 0 && ::lchown(lock.constData(), 65534, 65534) == 0; },
                         notRegular});
        cases.push_back({"another user's file", [&] { return write(u".jubilox.lock"_s, {}) && ::chown(lock.constData(), 65534, 65534) == 0; },
                         QString::fromLocal8Bit(std::strerror(EACCES))
                             + u"!\rIt belongs to another user: it must be removed, or given back to you."_s});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.leave());
        boxes_.boxes.clear();
        const std::map<QString, QByteArray> before = folderState();

        {
            // A read-only file stops root too, as it stops the user.
            const platform::testing::PermissionsBind asTheUser;
            EXPECT_EQ(modMain::Main(), StartResult::kFailed);
        }
        ASSERT_EQ(boxes_.boxes.size(), 1);
        EXPECT_EQ(boxes_.boxes[0].text, u"The lock file "_s + lockFile + u" of the data folder could not be used: "_s
                                            + c.why + u"\rJubilox cannot start until it can lock its data folder."_s);
        EXPECT_TRUE(folderState() == before);
        EXPECT_EQ(modMain::frmMDIMain, nullptr);

        ASSERT_TRUE(QFile::remove(lockFile) || QDir().rmdir(lockFile));
    }
    EXPECT_EQ(modMain::Main(), StartResult::kRunning);
}

// Work on music files that a killed run left half done is finished at the next start.
TEST_F(StartupRecoveryTest, TheStartFinishesFileWorkAKilledRunLeftHalfDone)
{
    makeCatalogue(1);
    ASSERT_TRUE(write(u"song.mp3"_s, "audio" + QByteArray(300, 'o')));
    ASSERT_TRUE(write(u"moving.mp3"_s, "far away"));
    leaveHalfDoneWork(path(u"song.mp3"_s), path(u"moving.mp3"_s), path(u"moved.mp3"_s));

    ASSERT_EQ(modMain::Main(), StartResult::kRunning);
    EXPECT_EQ(read(u"song.mp3"_s), QByteArray("audio") + QByteArray(100, 'n'));
    EXPECT_EQ(read(u"moved.mp3"_s), "far away");
    EXPECT_FALSE(QFile::exists(path(u"moving.mp3"_s)));
    EXPECT_TRUE(QDir(path(u"Unfinished"_s)).isEmpty());
}

// Work on music files that cannot be finished at this start keeps its note and is written in
// the error log; at a start where it can be, it is finished and its note goes.
TEST_F(StartupRecoveryTest, WorkThatCannotBeFinishedNowWaitsForALaterStart)
{
    makeCatalogue(1);
    const QString song = path(u"song.mp3"_s);
    ASSERT_TRUE(write(u"song.mp3"_s, "audio" + QByteArray(300, 'o')));
    const QString moving = path(u"moving.mp3"_s);
    ASSERT_TRUE(write(u"moving.mp3"_s, "far away"));
    const QString disk = path(u"disk"_s);
    const QString moved = disk + u"/moved.mp3"_s;
    ASSERT_TRUE(QDir().mkdir(disk));
    // The disk is a file system of its own, which its mount point is not.
    leaveHalfDoneWork(song, moving, moved, "fsid:5eed5eed5eed5eed");
    // The song made read-only since, and the move's disk not attached at the start.
    const QByteArray halfDone = read(u"song.mp3"_s);
    ASSERT_TRUE(QFile::setPermissions(song, QFile::ReadOwner));
    ASSERT_TRUE(QDir().rename(disk, path(u"detached"_s)));

    ASSERT_EQ(modMain::Main(), StartResult::kRunning);
    endRun();
    EXPECT_EQ(read(u"song.mp3"_s), halfDone);
    EXPECT_EQ(read(u"moving.mp3"_s), "far away");
    EXPECT_EQ(QDir(path(u"Unfinished"_s)).entryList(QDir::Files).size(), 2);
    const QString log = QString::fromUtf8(read(u"Jubilox.log"_s));
    EXPECT_TRUE(log.contains(u"|75|The tag of "_s + song + u" cannot be finished yet: "_s)) << log.toStdString();
    EXPECT_TRUE(log.contains(u"|76|The move to "_s + moved + u" cannot be finished yet: "_s + disk
                             + u" is not there|"_s))
        << log.toStdString();

    // The mount point left as an empty folder: it is not the disk.
    ASSERT_TRUE(QDir().mkdir(disk));
    ASSERT_EQ(modMain::Main(), StartResult::kRunning);
    endRun();
    EXPECT_EQ(read(u"moving.mp3"_s), "far away");
    EXPECT_EQ(QDir(path(u"Unfinished"_s)).entryList(QDir::Files).size(), 2);
    EXPECT_TRUE(QString::fromUtf8(read(u"Jubilox.log"_s))
                    .contains(u"|76|The move to "_s + moved + u" cannot be finished yet: "_s + disk
                              + u" is on another file system than when the move began (a disk not attached?)|"_s))
        << read(u"Jubilox.log"_s).toStdString();
    ASSERT_TRUE(QDir().rmdir(disk));

    ASSERT_TRUE(QFile::setPermissions(song, QFile::ReadOwner | QFile::WriteOwner));
    ASSERT_TRUE(QDir().rename(path(u"detached"_s), disk));
    ASSERT_EQ(modMain::Main(), StartResult::kRunning);
    EXPECT_EQ(read(u"song.mp3"_s), QByteArray("audio") + QByteArray(100, 'n'));
    EXPECT_FALSE(QFileInfo::exists(moving));
    EXPECT_TRUE(QFileInfo::exists(moved));
    EXPECT_TRUE(QDir(path(u"Unfinished"_s)).isEmpty());
}

// A replace killed with its target on a disk not attached at the next start keeps its note, and
// that start's box says what the replace waits for and where the user's file is kept meanwhile,
// the error log why; so does a start that finds a folder of that path on another file system
// holding a file of the target's name, which is no sign of the replace. The start with the disk
// back undoes it and says so.
TEST_F(StartupRecoveryTest, AReplaceWaitingForADiskNotAttachedIsToldWhereTheFileIsKept)
{
    const QTemporaryDir elsewhere(u"/dev/shm/jubilox-XXXXXX"_s);
    if (!elsewhere.isValid() || deviceOf(elsewhere.path()) == deviceOf(path({})))
        GTEST_SKIP() << "needs /dev/shm on a file system of its own";
    makeCatalogue(1);
    const QString disk = path(u"disk"_s);
    const QString source = path(u"b.mp3"_s);
    const QString target = disk + u"/b.mp3"_s;
    const QString aside = disk + u"/.b.mp3.5eed.replaced"_s;
    ASSERT_TRUE(write(u"b.mp3"_s, "the new song"));
    ASSERT_TRUE(QDir().mkdir(disk));
    ASSERT_TRUE(write(u"disk/b.mp3"_s, "the old song"));
    ReplacedFile::Note(source, target, aside, {}, true).keep();
    ASSERT_TRUE(QDir().rename(target, aside));
    ASSERT_TRUE(QDir().rename(disk, path(u"detached"_s)));

    const QString said = u"Files were being replaced when Jubilox last ended.\r\rThe replace of \""_s + target
                         + u"\" by \""_s + source + u"\" "_s;
    ASSERT_EQ(modMain::Main(), StartResult::kRunning);
    endRun();
    ASSERT_EQ(boxes_.boxes.size(), 1);
    EXPECT_EQ(boxes_.boxes[0].text, said + u"waits for \""_s + disk + u"\": it is not there. The file \""_s + target
                                        + u"\" held before is kept as \""_s + aside + u"\" until then."_s);
    const QString log = QString::fromUtf8(read(u"Jubilox.log"_s));
    EXPECT_TRUE(log.contains(u"|76|The replace of \""_s + target + u"\" by \""_s + source
                             + u"\" cannot be finished yet: "_s + disk + u" is not there|"_s))
        << log.toStdString();
    EXPECT_EQ(QDir(path(u"Unfinished"_s)).entryList(QDir::Files).size(), 1);
    EXPECT_EQ(read(u"b.mp3"_s), "the new song");

    // The folder's path leads to another file system, which has a file of the target's name.
    const QString standIn = elsewhere.filePath(u"b.mp3"_s);
    ASSERT_TRUE(QFile::link(elsewhere.path(), disk));
    {
        QFile stranger(standIn);
        ASSERT_TRUE(stranger.open(QIODevice::WriteOnly) && stranger.write("a stranger") == 10);
    }
    boxes_.boxes.clear();
    ASSERT_EQ(modMain::Main(), StartResult::kRunning);
    endRun();
    const QString why = u"is on another file system than when the replace began (a disk not attached?)"_s;
    ASSERT_EQ(boxes_.boxes.size(), 1);
    EXPECT_EQ(boxes_.boxes[0].text, said + u"waits for \""_s + disk + u"\": it "_s + why + u". The file \""_s + target
                                        + u"\" held before is kept as \""_s + aside + u"\" until then."_s);
    EXPECT_TRUE(QString::fromUtf8(read(u"Jubilox.log"_s))
                    .contains(u"|76|The replace of \""_s + target + u"\" by \""_s + source
                              + u"\" cannot be finished yet: "_s + disk + u' ' + why + u'|'))
        << read(u"Jubilox.log"_s).toStdString();
    EXPECT_EQ(QDir(path(u"Unfinished"_s)).entryList(QDir::Files).size(), 1);
    EXPECT_EQ(read(u"detached/.b.mp3.5eed.replaced"_s), "the old song");
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{u"b.mp3"_s});
    ASSERT_TRUE(QFile::remove(disk));

    ASSERT_TRUE(QDir().rename(path(u"detached"_s), disk));
    boxes_.boxes.clear();
    ASSERT_EQ(modMain::Main(), StartResult::kRunning);
    ASSERT_EQ(boxes_.boxes.size(), 1);
    EXPECT_EQ(boxes_.boxes[0].text, said + u"is undone: it holds the file it held before again."_s);
    EXPECT_EQ(read(u"disk/b.mp3"_s), "the old song");
    EXPECT_EQ(QDir(disk).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{u"b.mp3"_s});
    EXPECT_TRUE(QDir(path(u"Unfinished"_s)).isEmpty());
}

// A replace the user agreed to, killed at any step: the next start leaves the target holding
// either the new file whole, the replaced one gone, or the replaced one again, the new one
// still at its source; never a file under a hidden name. Whenever the replaced file had
// stepped aside, a box says which of the two the start did, naming both files.
TEST_F(StartupRecoveryTest, AReplaceKilledAtAnyStepIsFinishedOrUndoneByTheNextStartWhichSaysSo)
{
    ASSERT_TRUE(platform::testing::haveProgram(u"strace"_s, "strace"));
    if (!platform::testing::straceRuns())
        GTEST_SKIP() << "strace cannot trace a child here (the machine does not allow ptrace)";
    makeCatalogue(1);
    const QString work = QCoreApplication::applicationDirPath() + u"/jx_replace_work"_s;
    QByteArray song;
    for (int i = 0; song.size() < 200'000; ++i)
        song += QByteArray::number(i * 7919) + ' ';
    const QByteArray replaced = "the file the user agreed to replace";
    const QTemporaryDir files;
    ASSERT_TRUE(files.isValid());
    const QString sourceFolder = files.filePath(u"src"_s);
    const QString folder = files.filePath(u"to"_s);
    const QString source = sourceFolder + u"/b.mp3"_s;
    const QString target = folder + u"/b.mp3"_s;
    const auto bytesOf = [](const QString& file) {
        QFile opened(file);
        return opened.open(QIODevice::ReadOnly) ? opened.readAll() : QByteArray("(none)");
    };
    const auto writeTo = [](const QString& file, const QByteArray& bytes) {
        QFile opened(file);
        return opened.open(QIODevice::WriteOnly) && opened.write(bytes) == bytes.size();
    };
    const auto entries = [&folder] {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    };
    const struct {
        const char* what;
        QStringList arguments;
        bool moving;
    } ways[] = {
        {"a move to another file system", {u"move"_s, source, folder, u"across"_s}, true},
        {"a copy to another file system", {u"copy"_s, source, folder, u"across"_s}, false},
        {"a move on one file system", {u"move"_s, source, folder}, true},
    };
    const QString said = u"Files were being replaced when Jubilox last ended.\r\rThe replace of \""_s + target
                         + u"\" by \""_s + source + u"\" is "_s;
    int finished = 0;
    int undone = 0;
    for (const auto& way : ways) {
        // The calls that change files; a kill at a read or a close leaves what one at the next of
        // these leaves.
        for (const QString& syscall : {u"openat"_s, u"write"_s, u"fchmod"_s, u"utimensat"_s, u"fsync"_s,
                                       u"renameat2"_s, u"unlink"_s}) {
            const int before = platform::testing::callsBeforeWork(work, {u"none"_s}, syscall);
            for (int invocation = before + 1;; ++invocation) {
                ASSERT_LE(invocation, before + 100);
                SCOPED_TRACE(std::string(way.what) + ", " + syscall.toStdString() + ' ' + std::to_string(invocation));
                for (const QString& made : {sourceFolder, folder})
                    ASSERT_TRUE(QDir(made).removeRecursively() && QDir().mkpath(made));
                ASSERT_TRUE(writeTo(source, song) && writeTo(target, replaced));
                if (const std::optional<int> exit =
                        platform::testing::runKilledAt(work, syscall, invocation, way.arguments)) {
                    EXPECT_EQ(*exit, 0);
                    EXPECT_EQ(bytesOf(target), song);
                    EXPECT_EQ(entries(), QStringList{u"b.mp3"_s});
                    break;
                }
                const QStringList left = entries();
                const bool stepAside = std::any_of(left.begin(), left.end(), [](const QString& name) {
                    return name.endsWith(u".replaced"_s);
                });
                boxes_.boxes.clear();
                ASSERT_EQ(modMain::Main(), StartResult::kRunning);
                endRun();

                const QByteArray now = bytesOf(target);
                const bool replacedNow = now == song;
                EXPECT_TRUE(replacedNow || now == replaced) << now.left(40).toStdString();
                EXPECT_EQ(entries(), QStringList{u"b.mp3"_s});
                EXPECT_EQ(bytesOf(source), replacedNow && way.moving ? QByteArray("(none)") : song);
                EXPECT_TRUE(QDir(path(u"Unfinished"_s)).isEmpty());
                QStringList texts;
                for (const platform::MessageBoxRequest& box : boxes_.boxes)
                    texts.append(box.text);
                if (!stepAside) {
                    EXPECT_EQ(texts, QStringList{});
                    continue;
                }
                (replacedNow ? finished : undone) += 1;
                const QString done = replacedNow ? u"finished: the file it held before is removed."_s
                                                 : u"undone: it holds the file it held before again."_s;
                EXPECT_EQ(texts, QStringList{said + done});
            }
        }
    }
    EXPECT_GT(finished, 0);
    EXPECT_GT(undone, 5);
}

// A group of tag writes that make tags shorter, killed at any step: the next start leaves each
// file of the group ending in its old tag or its new one, never between, finishing each that the
// kill left part-way, and one box names the files it finished.
TEST_F(StartupRecoveryTest, AGroupOfTagWritesKilledAtAnyStepIsFinishedByTheNextStartWhichSaysSo)
{
    ASSERT_TRUE(platform::testing::haveProgram(u"strace"_s, "strace"));
    if (!platform::testing::straceRuns())
        GTEST_SKIP() << "strace cannot trace a child here (the machine does not allow ptrace)";
    makeCatalogue(1);
    const QString work = QCoreApplication::applicationDirPath() + u"/jx_tail_work"_s;
    const QByteArray audio = "the audio";
    const QByteArray newTail(100, 'n');
    // The second and third files grow for the copy at their end; the first does not.
    const QList<QByteArray> oldTails{QByteArray(300, 'o'), QByteArray(150, 'p'), QByteArray(120, 'q')};
    const QTemporaryDir files;
    ASSERT_TRUE(files.isValid());
    QStringList paths;
    for (int at = 0; at < 3; ++at)
        paths.append(files.filePath(u"song%1.mp3"_s.arg(at)));
    const QStringList arguments =
        QStringList{u"group"_s, QString::number(audio.size()), QString::fromLatin1(newTail)} + paths;
    const auto bytesOf = [](const QString& file) {
        QFile opened(file);
        return opened.open(QIODevice::ReadOnly) ? opened.readAll() : QByteArray("(none)");
    };
    const auto writeAll = [&] {
        for (int at = 0; at < 3; ++at) {
            QFile opened(paths.at(at));
            if (!opened.open(QIODevice::WriteOnly | QIODevice::Truncate) || opened.write(audio + oldTails.at(at)) < 0)
                return false;
        }
        return true;
    };
    const QString said = u"Tags were being written when Jubilox last ended. The new tags of these files are "_s
                         u"finished now:"_s;
    int finished = 0;
    // The calls that change files; a kill at a read or a close leaves what one at the next of
    // these leaves.
    for (const QString& syscall :
         {u"openat"_s, u"write"_s, u"ftruncate"_s, u"fsync"_s, u"syncfs"_s, u"unlink"_s}) {
        const int before = platform::testing::callsBeforeWork(work, {u"none"_s}, syscall);
        for (int invocation = before + 1;; ++invocation) {
            ASSERT_LE(invocation, before + 100);
            SCOPED_TRACE(syscall.toStdString() + ' ' + std::to_string(invocation));
            ASSERT_TRUE(writeAll());
            if (const std::optional<int> exit = platform::testing::runKilledAt(work, syscall, invocation, arguments)) {
                EXPECT_EQ(*exit, 0);
                for (const QString& path : paths)
                    EXPECT_EQ(bytesOf(path), audio + newTail);
                break;
            }
            QStringList partWay;
            for (int at = 0; at < 3; ++at) {
                const QByteArray now = bytesOf(paths.at(at));
                if (now != audio + oldTails.at(at) && now != audio + newTail)
                    partWay.append(paths.at(at));
            }
            boxes_.boxes.clear();
            ASSERT_EQ(modMain::Main(), StartResult::kRunning);
            endRun();

            for (int at = 0; at < 3; ++at) {
                const QByteArray now = bytesOf(paths.at(at));
                EXPECT_TRUE(now == audio + oldTails.at(at) || now == audio + newTail) << now.size();
                if (partWay.contains(paths.at(at))) {
                    EXPECT_EQ(now, audio + newTail);
                }
            }
            EXPECT_TRUE(QDir(path(u"Unfinished"_s)).isEmpty());
            QStringList texts;
            for (const platform::MessageBoxRequest& box : boxes_.boxes)
                texts.append(box.text);
            EXPECT_EQ(texts, partWay.isEmpty() ? QStringList{} : QStringList{said + platform::ReportedFiles(partWay)});
            finished += static_cast<int>(partWay.size());
        }
    }
    EXPECT_GT(finished, 5);
}

} // namespace
