#include "MP3TestFiles.h"

#include "mp3/MP3FileTail.h"
#include "mp3/TailGroup.h"

#include <QDir>
#include <QFileInfo>

#include "platform/files/UnfinishedWork.h"
#include "platform/testing/DiskSteps.h"
#include "platform/testing/KilledRuns.h"
#include "platform/testing/Programs.h"

#include <QCoreApplication>
#include <QDataStream>

#include <csignal>
#include <functional>
#include <limits>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace mp3test;

namespace {

// Offsets past 32 bits are cut and put back where they are: a tail is replaced in a file of
// more than 4 GiB, with each of its write-type operations refused in turn, then with none.
struct LargeCase {
    const char* name;
    qsizetype oldSize;
    qsizetype newSize;
};

void PrintTo(const LargeCase& c, std::ostream* os) { *os << c.name; }

const LargeCase kLargeCases[] = {
    {"Grows", 100, 150},
    {"ShrinksByLessThanHalf", 150, 100},
    {"ShrinksByMoreThanHalf", 500, 100},
};

class LargeFile : public TagFiles, public ::testing::WithParamInterface<LargeCase> {};

TEST_P(LargeFile, TailIsReplacedOrPutBackAtItsOwnOffset)
{
    const LargeCase& c = GetParam();
    const QByteArray audioEnd = "the last bytes of the audio";
    const QByteArray oldTail(c.oldSize, 'o');
    const QByteArray newTail(c.newSize, 'n');
    const qint64 length = kPast4GiB;
    const qint64 keep = length - oldTail.size();

    for (int operation = 1;; ++operation) {
        ASSERT_LE(operation, 20);
        SCOPED_TRACE(operation);
        const QString path = writeSparse(length, audioEnd + oldTail);
        if (path.isEmpty())
            GTEST_SKIP() << "no file of more than 4 GiB here";
        platform::FileFaults::refuseAt(operation);
        const platform::FileResult result = MP3FileTail::replace(path, length, keep, newTail);
        platform::FileFaults::clear();
        if (result.ok()) {
            EXPECT_EQ(QFileInfo(path).size(), keep + newTail.size());
            EXPECT_EQ(lastBytes(path, audioEnd.size() + newTail.size()).toStdString(),
                      QByteArray(audioEnd + newTail).toStdString());
            break;
        }
        EXPECT_EQ(QFileInfo(path).size(), length);
        EXPECT_EQ(lastBytes(path, audioEnd.size() + oldTail.size()).toStdString(),
                  QByteArray(audioEnd + oldTail).toStdString());
    }
}

// Leaves a shrink killed at its cut, as the next start finds it.
void killShrinkAtItsCut(const QString& path, qint64 keep, const QByteArray& oldTail, const QByteArray& newTail)
{
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        platform::FileFaults::killAt(5); // open, make sure of the cut, copy, place: the cut
        std::_Exit(MP3FileTail::replace(path, keep + oldTail.size(), keep, newTail).ok() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
}

// Leaves a note of a shrink as a run killed while it lasted leaves it.
void leaveTailNote(const QList<QByteArray>& fields)
{
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        const platform::UnfinishedWork::Note note("tail", fields);
        std::raise(SIGKILL);
    }
    ::waitpid(child, nullptr, 0);
}

// The fields of the one note in the folder, which goes.
QList<QByteArray> takeNote(const QString& notes)
{
    QList<QByteArray> fields;
    const QStringList names = QDir(notes).entryList(QDir::Files);
    EXPECT_EQ(names.size(), 1);
    if (names.size() != 1)
        return fields;
    QFile note(notes + u'/' + names.first());
    EXPECT_TRUE(note.open(QIODevice::ReadOnly));
    QDataStream in(&note);
    in >> fields;
    note.remove();
    return fields;
}

// A shorter tail killed before its last cut is finished at the next start only on the file the
// write left, as it left it, also when its disk comes back under another device number; a file
// changed or put in its place since, or a note of a file gone, changes nothing. A file made
// read-only since is not touched either, and its note waits.
TEST_F(TagFiles, AnUnfinishedShrinkIsFinishedOnlyOnTheFileItLeft)
{
    const QByteArray audioEnd = "the last bytes of the audio";
    const QByteArray oldTail(300, 'o');
    const QByteArray newTail(100, 'n');
    const qint64 keep = audioEnd.size();
    const struct Case {
        const char* what;
        std::function<void(const QString&)> change;
        bool finished;
        bool noteKept = false;
    } cases[] = {
        {"as it was left", [](const QString&) {}, true},
        {"another file with the same bytes in its place", [](const QString& path) {
             ASSERT_TRUE(QFile::copy(path, path + u".other"_s));
             ASSERT_TRUE(QFile::remove(path));
             ASSERT_TRUE(QFile::rename(path + u".other"_s, path));
         }, false},
        {"read-only since", [](const QString& path) { QFile::setPermissions(path, QFile::ReadOwner); }, false, true},
        {"longer since", [](const QString& path) {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::Append));
             file.write("x");
         }, false},
        {"other bytes since", [keep](const QString& path) {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             file.seek(keep + 150);
             file.write("x");
         }, false},
        {"gone", [](const QString& path) { QFile::remove(path); }, false},
        // A disk mounted again may come back under another device number (btrfs gives one at
        // each mount, a USB disk one by the order it was plugged in), and notes written before
        // named the file by device and inode.
        {"its disk mounted again under another device number", [this](const QString& path) {
             QList<QByteArray> fields = takeNote(home.filePath(u"Unfinished"_s));
             ASSERT_EQ(fields.size(), 6);
             struct stat info {};
             ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
             fields[5] = QByteArray::number(quint64(info.st_dev) + 1) + ' ' + QByteArray::number(quint64(info.st_ino));
             leaveTailNote(fields);
         }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = write(audioEnd + oldTail);
        killShrinkAtItsCut(path, keep, oldTail, newTail);
        c.change(path);
        const QByteArray before = QFile::exists(path) ? readBytes(path) : QByteArray();
        EXPECT_EQ(MP3FileTail::finishInterrupted().kept.size(), c.noteKept ? 1 : 0);
        if (c.finished)
            EXPECT_EQ(readBytes(path), audioEnd + newTail);
        else
            EXPECT_EQ(QFile::exists(path) ? readBytes(path) : QByteArray(), before);
        EXPECT_EQ(QDir(home.filePath(u"Unfinished"_s)).entryList(QDir::Files).size(), c.noteKept ? 1 : 0);
        if (c.noteKept) {
            // Writable again: the next start finishes it.
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
            EXPECT_TRUE(MP3FileTail::finishInterrupted().kept.isEmpty());
            EXPECT_EQ(readBytes(path), audioEnd + newTail);
            EXPECT_TRUE(QDir(home.filePath(u"Unfinished"_s)).isEmpty());
        }
    }
}

// A file put in the place of the one a shrink opened, just before the cut, keeps every byte:
// the cut is made on the file opened and checked, in the live write and at the next start's
// finish alike.
TEST_F(TagFiles, AShrinkCutsTheFileItOpenedNeverTheOneItsNameHoldsThen)
{
    const QByteArray audioEnd = "the last bytes of the audio";
    const QByteArray oldTail(300, 'o');
    const QByteArray newTail(100, 'n');
    const qint64 keep = audioEnd.size();
    QByteArray other(2'000'000, 'x');
    other.replace(0, 5, "other");
    const QString path = home.filePath(u"song.mp3"_s);
    const auto putOtherInItsPlace = [&] {
        const QString saved = write(other, u".song.mp3.new"_s);
        ASSERT_EQ(::rename(QFile::encodeName(saved).constData(), QFile::encodeName(path).constData()), 0);
    };

    write(audioEnd + oldTail);
    platform::FileFaults::actAt(5, putOtherInItsPlace); // open, make sure of the cut, copy, place: the cut
    MP3FileTail::replace(path, keep + oldTail.size(), keep, newTail);
    platform::FileFaults::clear();
    EXPECT_EQ(readBytes(path), other) << "in the live write";

    write(audioEnd + oldTail);
    killShrinkAtItsCut(path, keep, oldTail, newTail);
    platform::FileFaults::actAt(3, putOtherInItsPlace); // open, place, cut
    EXPECT_TRUE(MP3FileTail::finishInterrupted().kept.isEmpty());
    EXPECT_EQ(readBytes(path), other) << "at the start's finish";
    EXPECT_TRUE(QDir(home.filePath(u"Unfinished"_s)).isEmpty());
}

// A note no shrink can have written is dropped without touching anything: a path that the
// system would end at a NUL, numbers whose offsets pass the limits of 64 bits, a relative path.
TEST_F(TagFiles, ACraftedShrinkNoteTouchesNothing)
{
    const QByteArray audioEnd = "the last bytes of the audio";
    const QByteArray oldTail(300, 'o');
    const QByteArray newTail(100, 'n');
    const qint64 keep = audioEnd.size();
    const QString path = write(audioEnd + oldTail);
    killShrinkAtItsCut(path, keep, oldTail, newTail);
    // The song as the killed shrink left it, which a true note finishes: every crafted note
    // below names this file's identity and its state.
    const QByteArray left = readBytes(path);
    const QString notes = home.filePath(u"Unfinished"_s);
    const QStringList names = QDir(notes).entryList(QDir::Files);
    ASSERT_EQ(names.size(), 1);
    QList<QByteArray> fields;
    {
        QFile note(notes + u'/' + names.first());
        ASSERT_TRUE(note.open(QIODevice::ReadOnly));
        QDataStream in(&note);
        in >> fields;
        ASSERT_EQ(fields.size(), 6);
        ASSERT_EQ(fields.at(0), QFile::encodeName(path));
    }
    QDir(notes).removeRecursively();
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    const QByteArray nameCut = QFile::encodeName(home.filePath(u"cut.mp3"_s));
    const struct Case {
        const char* what;
        QByteArray path;
        qint64 keep;
        qint64 length;
    } cases[] = {
        {"a NUL in the path", nameCut + QByteArray("\0/x", 3), keep, keep + oldTail.size()},
        {"a NUL after the song's path", fields.at(0) + QByteArray("\0x", 2), keep, keep + oldTail.size()},
        {"a length at the limit", fields.at(0), kMax - oldTail.size(), kMax},
        {"a length below the offset", fields.at(0), 10, std::numeric_limits<qint64>::min() + 5},
        {"a relative path", "song.mp3", keep, keep + oldTail.size()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // As the killed shrink left it, in the same file, whatever an earlier case did.
        write(left);
        QFile::remove(home.filePath(u"cut.mp3"_s));
        QList<QByteArray> crafted = fields;
        crafted[0] = c.path;
        crafted[1] = QByteArray::number(c.keep);
        crafted[2] = QByteArray::number(c.length);
        leaveTailNote(crafted);
        ASSERT_EQ(QDir(notes).entryList(QDir::Files).size(), 1);
        EXPECT_TRUE(MP3FileTail::finishInterrupted().kept.isEmpty());
        EXPECT_EQ(readBytes(path), left);
        EXPECT_EQ(QDir(home.path()).entryList(QDir::Files), QStringList{u"song.mp3"_s});
        EXPECT_TRUE(QDir(notes).isEmpty());
    }
    // The same note uncrafted finishes the song.
    leaveTailNote(fields);
    EXPECT_TRUE(MP3FileTail::finishInterrupted().kept.isEmpty());
    EXPECT_EQ(readBytes(path), audioEnd + newTail);
}

// A shorter tail cut off by a power cut at any moment leaves the file whole, or as the next
// start finishes it through a whole note: the note is on the disk before the file's first
// change, each change before the next, and the last before the note goes; so too at the start
// that finishes a shrink a killed run left.
TEST_F(TagFiles, AShrinkPutsItsNoteAndEachOfItsStepsOnTheDiskInTurn)
{
    ASSERT_TRUE(platform::testing::haveProgram(u"strace"_s, "strace"));
    if (!platform::testing::straceRuns())
        GTEST_SKIP() << "strace cannot trace a child here (the machine does not allow ptrace)";
    // As the system names the files it writes.
    const QString top = QFileInfo(home.path()).canonicalFilePath();
    qputenv("JUBILOX_HOME", QFile::encodeName(top));
    const QString work = QCoreApplication::applicationDirPath() + u"/jx_tail_work"_s;
    const QByteArray audioEnd = "the last bytes of the audio";
    const QByteArray oldTail(300, 'o');
    const QByteArray newTail(100, 'n');
    const qint64 keep = audioEnd.size();
    const QString path = top + u"/song.mp3"_s;

    write(audioEnd + oldTail);
    const platform::testing::DiskSteps run(work, {u"replace"_s, path, QString::number(keep), QString::fromLatin1(newTail)});
    EXPECT_EQ(run.exitCode(), 0);
    EXPECT_EQ(platform::testing::editBrokenByPowerCut(run, top, {path}).join(u'\n').toStdString(), "");
    EXPECT_EQ(readBytes(path), audioEnd + newTail);

    write(audioEnd + oldTail);
    killShrinkAtItsCut(path, keep, oldTail, newTail);
    const platform::testing::DiskSteps start(work, {u"finish"_s});
    EXPECT_EQ(start.exitCode(), 0);
    EXPECT_EQ(platform::testing::editBrokenByPowerCut(start, top, {path}).join(u'\n').toStdString(), "");
    EXPECT_EQ(readBytes(path), audioEnd + newTail);
    EXPECT_TRUE(QDir(top + u"/Unfinished"_s).isEmpty());
}

// A group of shorter tails pays for its safety once a step, not once a file: its one note, which
// holds every file's, is on the disk before any of them changes, each step of every file before
// that file's next one, and the last step of all before the note goes. Some files grow for the
// copy at their end, some do not.
TEST_F(TagFiles, AGroupPutsItsNoteAndEachStepOfEveryFileOnTheDiskInTurn)
{
    ASSERT_TRUE(platform::testing::haveProgram(u"strace"_s, "strace"));
    if (!platform::testing::straceRuns())
        GTEST_SKIP() << "strace cannot trace a child here (the machine does not allow ptrace)";
    const QString top = QFileInfo(home.path()).canonicalFilePath();
    qputenv("JUBILOX_HOME", QFile::encodeName(top));
    const QString work = QCoreApplication::applicationDirPath() + u"/jx_tail_work"_s;
    const QByteArray audioEnd = "the last bytes of the audio";
    const QByteArray newTail(100, 'n');
    const QList<QByteArray> oldTails{QByteArray(300, 'o'), QByteArray(150, 'p'), QByteArray(101, 'q')};
    QStringList paths;
    for (qsizetype at = 0; at < oldTails.size(); ++at)
        paths.append(QFileInfo(write(audioEnd + oldTails.at(at), u"song%1.mp3"_s.arg(at))).canonicalFilePath());

    const platform::testing::DiskSteps run(
        work, QStringList{u"group"_s, QString::number(audioEnd.size()), QString::fromLatin1(newTail)} + paths);
    EXPECT_EQ(run.exitCode(), 0);
    EXPECT_EQ(platform::testing::editBrokenByPowerCut(run, top, paths).join(u'\n').toStdString(), "");
    int fileSyncs = 0;
    int systemSyncs = 0;
    for (const platform::testing::DiskStep& step : run.steps()) {
        const bool sync = step.kind == platform::testing::DiskStep::Sync;
        fileSyncs += sync && !step.wholeFileSystem && paths.contains(step.paths.first()) ? 1 : 0;
        systemSyncs += sync && step.wholeFileSystem ? 1 : 0;
    }
    EXPECT_EQ(fileSyncs, 0);
    EXPECT_EQ(systemSyncs, 3) << "one for each step";
    for (const QString& path : paths)
        EXPECT_EQ(readBytes(path), audioEnd + newTail) << path.toStdString();
    EXPECT_TRUE(QDir(top + u"/Unfinished"_s).isEmpty());
}

// What fails when a group writes is put back, so that its file keeps every byte it had, and the
// group names it with the reason; the other files get their tails and the note goes. A file that
// another program wrote after its check is left as that program left it.
TEST_F(TagFiles, AGroupPutsBackWhatFailsWhenItWritesAndNamesTheFile)
{
    const QByteArray audioEnd = "the last bytes of the audio";
    const QByteArray oldTail(300, 'o');
    const QByteArray newTail(100, 'n');
    const qint64 keep = audioEnd.size();
    const struct Case {
        const char* what;
        std::function<void(const QString&)> meanwhile;
        QString reason;
    } cases[] = {
        {"a write refused", [](const QString& path) { platform::FileFaults::deny(path, platform::FileOperation::Write); },
         u"Path/File access error"_s},
        {"a cut refused", [](const QString& path) { platform::FileFaults::deny(path, platform::FileOperation::Truncate); },
         u"Path/File access error"_s},
        {"written by another program", [](const QString& path) {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::Append));
             file.write("x");
         }, u"it was changed by another program meanwhile"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList paths;
        for (int at = 0; at < 3; ++at)
            paths.append(write(audioEnd + oldTail, u"song%1.mp3"_s.arg(at)));
        QList<TailGroup::Unwritten> unwritten;
        QByteArray before;
        {
            TailGroup group;
            for (const QString& path : paths)
                ASSERT_TRUE(MP3FileTail::replace(path, keep + oldTail.size(), keep, newTail).ok());
            EXPECT_EQ(readBytes(paths.at(1)), audioEnd + oldTail) << "nothing is written before the group commits";
            c.meanwhile(paths.at(1));
            before = readBytes(paths.at(1));
            unwritten = group.commit();
        }
        platform::FileFaults::clear();
        ASSERT_EQ(unwritten.size(), 1);
        EXPECT_EQ(unwritten.first().path, paths.at(1));
        EXPECT_EQ(unwritten.first().failure.description, c.reason);
        EXPECT_EQ(readBytes(paths.at(0)), audioEnd + newTail);
        EXPECT_EQ(readBytes(paths.at(1)), before);
        EXPECT_EQ(readBytes(paths.at(2)), audioEnd + newTail);
        EXPECT_TRUE(QDir(home.filePath(u"Unfinished"_s)).isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LargeFile, ::testing::ValuesIn(kLargeCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
