/*
 * Tests clsFile with GoogleTest in two groups. The first is pure text operations on paths, checked
 * through one parameterized suite against a shared const clsFile. The second is file-system
 * operations run inside the Files fixture, which gives each test a scratch QTemporaryDir, a
 * temporary application home and a ScriptedPresenter. The presenter records every message box as
 * title, text and style, and hands back queued answers. FileFaults injects refusals for chosen
 * paths and operations so failure branches can be driven; TearDown clears them and checks that
 * clsMouse has no busy section left open.
 */
#include "common/clsApp.h"
#include "common/clsFile.h"
#include "common/clsMouse.h"
#include "platform/files/FileFaults.h"
#include "platform/core/RuntimeError.h"
#include "platform/testing/ScriptedPresenter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
using platform::FileFaults;
using platform::FileOperation;
using platform::kFalse;
using platform::kTrue;
using platform::testing::ScriptedPresenter;

namespace {

// Box styles and answer codes as the presenter records and returns them; the tests compare raw
// ints, so these must equal exactly what clsFile passes and expects.
constexpr int kErrorStyle = 48;
constexpr int kYesNoDefaultNo = 32 + 4 + 256;
constexpr int kOkCancelDefaultOk = 32 + 1;
constexpr int kYes = 6;
constexpr int kNo = 7;
constexpr int kOk = 1;
constexpr int kCancel = 2;

// Converts to std::string so GoogleTest failure messages print the text itself rather than an
// opaque QString.
std::string show(const QString& text) { return text.toStdString(); }

// --- Path operations: no file system ------------------------------------------------------------

struct PathCase {
    // Used as the generated test name suffix by the lambda at the end of the instantiation, so
    // each must be unique and a valid identifier.
    const char* name;
    // Computed by calling clsFile when the parameter list is built; the test body only compares it
    // with expected.
    QString actual;
    QString expected;
};

class PathOperations : public ::testing::TestWithParam<PathCase> {};

TEST_P(PathOperations, GiveTheExpectedText) { EXPECT_EQ(show(GetParam().actual), show(GetParam().expected)); }

// Defined before the instantiation so the object exists when the case list calls its methods;
// every path method used there is callable on a const object.
const clsFile file;

// Rules pinned here: FullPath trims blanks from both parts but decides on the separator before
// trimming the folder, so "/Music/ " gives a double separator, while a tab on the file name
// survives. GetFileName drops the extension unless the flag equals kTrue, so 1 drops it, whereas
// FileRemoveBadChars keeps separators for any non-zero folder flag. GetFileExtension takes
// everything after the last dot anywhere in the path, so "/My.Music/Song" gives "Music/Song". A
// colon is never read as a drive, and the parent of "/" is empty.
INSTANTIATE_TEST_SUITE_P(
    Paths, PathOperations,
    ::testing::Values(
        PathCase{"FullPathJoins", file.FullPath(u"/Music"_s, u"a.mp3"_s), u"/Music/a.mp3"_s},
        PathCase{"FullPathFolderWithSeparator", file.FullPath(u"/Music/"_s, u"a.mp3"_s), u"/Music/a.mp3"_s},
        PathCase{"FullPathEmptyFolder", file.FullPath(QString(), u"a.mp3"_s), u"a.mp3"_s},
        PathCase{"FullPathKeepsBothSeparators", file.FullPath(u"/Music/"_s, u"/a.mp3"_s), u"/Music//a.mp3"_s},
        PathCase{"FullPathTrimsBlanksOnly", file.FullPath(u" /Music "_s, u" a.mp3\t"_s), u"/Music/a.mp3\t"_s},
        PathCase{"FullPathTestsUntrimmedFolder", file.FullPath(u"/Music/ "_s, u"a.mp3"_s), u"/Music//a.mp3"_s},
        PathCase{"FullPathRoot", file.FullPath(u"/"_s, u"a.mp3"_s), u"/a.mp3"_s},
        PathCase{"FilePathWithDrive", file.GetFilePath(u"/Music/a.mp3"_s, kTrue), u"/Music"_s},
        PathCase{"FilePathWithoutDrive", file.GetFilePath(u"/Music/a.mp3"_s, kFalse), u"/Music"_s},
        PathCase{"FilePathInRootIsRoot", file.GetFilePath(u"/a.mp3"_s, kTrue), u"/"_s},
        PathCase{"FilePathNoSeparatorUnchanged", file.GetFilePath(u"a.mp3"_s, kTrue), u"a.mp3"_s},
        PathCase{"FilePathRelative", file.GetFilePath(u"Music/Rock/a.mp3"_s, kTrue), u"Music/Rock"_s},
        PathCase{"FileNameWithoutExtension", file.GetFileName(u"/Music/Song.live.mp3"_s, kFalse), u"Song.live"_s},
        PathCase{"FileNameWithExtension", file.GetFileName(u"/Music/Song.live.mp3"_s, kTrue), u"Song.live.mp3"_s},
        PathCase{"FileNameExtensionFlagMustBeMinusOne", file.GetFileName(u"/Music/a.mp3"_s, 1), u"a"_s},
        PathCase{"FileNameOnlyLeadingDot", file.GetFileName(u"/home/.profile"_s, kFalse), QString()},
        PathCase{"FileNameBare", file.GetFileName(u"Song.mp3"_s, kTrue), u"Song.mp3"_s},
        PathCase{"FileNameColonIsNoDrive", file.GetFileName(u"AC:DC.mp3"_s, kTrue), u"AC:DC.mp3"_s},
        PathCase{"ExtensionOfWholeText", file.GetFileExtension(u"/My.Music/Song"_s), u"Music/Song"_s},
        PathCase{"ExtensionNone", file.GetFileExtension(u"/Music/Song"_s), QString()},
        PathCase{"ExtensionLastDot", file.GetFileExtension(u"a.tar.gz"_s), u"gz"_s},
        PathCase{"DriveOfAbsolutePath", file.GetFileDrive(u"/Music/a.mp3"_s), u"/"_s},
        PathCase{"DriveOfRelativePath", file.GetFileDrive(u"Music/a.mp3"_s), QString()},
        PathCase{"DriveLetterIsNoDrive", file.GetFileDrive(u"C:/Music"_s), QString()},
        PathCase{"ParentDropsOneTrailingSeparator", file.GetParentDir(u"/Music/Rock/"_s).toString(), u"/Music"_s},
        PathCase{"ParentOfTopFolderIsRoot", file.GetParentDir(u"/Music"_s).toString(), u"/"_s},
        PathCase{"ParentOfRoot", file.GetParentDir(u"/"_s).toString(), QString()},
        PathCase{"FixRootDirTrims", file.FixRootDir(u"  /Music "_s), u"/Music"_s},
        PathCase{"FixRootDirRoot", file.FixRootDir(u" / "_s), u"/"_s},
        PathCase{"BadCharsFile", file.FileRemoveBadChars(u"AC/DC: Live?"_s, kFalse, u"_"_s), u"AC_DC_ Live_"_s},
        PathCase{"BadCharsFolderKeepsSeparator", file.FileRemoveBadChars(u"AC/DC: Live?"_s, kTrue, u"_"_s),
                 u"AC/DC_ Live_"_s},
        PathCase{"BadCharsAllOfThem", file.FileRemoveBadChars(u"a\\b*c?d\"e<f>g|h:i"_s, kTrue, u"-"_s),
                 u"a-b-c-d-e-f-g-h-i"_s},
        PathCase{"BadCharsAnyNonZeroFolderFlag", file.FileRemoveBadChars(u"a/b"_s, 1, u"_"_s), u"a/b"_s},
        PathCase{"BadCharsEmptyReplacementRemoves", file.FileRemoveBadChars(u"<a>"_s, kFalse, QString()), u"a"_s},
        PathCase{"BadCharsEmptyText", file.FileRemoveBadChars(QString(), kFalse, u"_"_s), QString()}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// FixRootDir both returns the trimmed text and writes it back into the variable passed in, so the
// caller's copy changes too.
TEST(PathWriteBack, FixRootDirTrimsTheCallersVariable)
{
    QString dir = u" /Music "_s;
    EXPECT_EQ(file.FixRootDir(dir), u"/Music"_s);
    EXPECT_EQ(dir, u"/Music"_s);
}

TEST(Drives, NoDriveLetterIsAFloppyDrive)
{
    // Plain letters, a letter with a colon and the root all report kFalse; the result is compared
    // through toInt.
    for (const QString& letter : {u"a"_s, u"B:"_s, u"c"_s, u"/"_s})
        EXPECT_EQ(file.IsFloppyDrive(letter).toInt(), kFalse) << show(letter);
    // An empty name is not answered with kFalse: the call throws platform::RuntimeError.
    EXPECT_THROW(file.IsFloppyDrive(QString()), platform::RuntimeError);
}

// --- File-system operations ---------------------------------------------------------------------

// A scratch folder, scripted boxes and an error log home; injected faults end with the test.
class Files : public ::testing::Test {
protected:
    // Both folders must exist before anything else; the application path is set to the temporary
    // home together with the log file name, so anything the application writes under its path
    // stays in a folder deleted afterwards.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(home.isValid());
        clsApp().LetAppPath(home.path());
        clsApp().SetAppString(210, u"errors.log"_s);
    }
    // Denials stay registered until cleared, so clearing here keeps one from leaking into the next
    // test; a busy level above zero means some path turned the hourglass on without turning it
    // off.
    void TearDown() override
    {
        FileFaults::clear();
        EXPECT_EQ(clsMouse::busyLevel(), 0) << "a busy section was left open";
    }

    // Names are relative to the scratch folder; subfolders in the name are not created here.
    QString path(const QString& name) const { return dir.filePath(name); }

    // Uses EXPECT rather than ASSERT so a failed open still returns the intended full path; the
    // file is closed, and its bytes written out, when f goes out of scope.
    QString write(const QString& name, const QByteArray& bytes) const
    {
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }

    // A missing or unreadable file reads as "<missing>", which no written content matches, so an
    // absent file fails comparisons visibly.
    QByteArray read(const QString& name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // Lists names only, without . and .., sorted by name as QDir does by default, so whole lists
    // compare in order; an empty argument means the scratch folder itself.
    QStringList entries(const QString& folder = {}) const
    {
        return QDir(folder.isEmpty() ? dir.path() : path(folder)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }

    // The file has to be open for setFileTime, hence ReadWrite; only the modification time is set,
    // and that is the time clsFile shows in its dates.
    void setTime(const QString& name, const QDateTime& time) const
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(time, QFileDevice::FileModificationTime));
    }

    // The boxes shown since the last check, as (title, text, style); then forgotten.
    void expectBox(const QString& title, const QString& text, int style)
    {
        // ASSERT here only leaves this helper, so a wrong box count is reported but the test goes
        // on; clearing at the end makes each check see only the boxes since the previous one.
        ASSERT_EQ(presenter.boxes.size(), 1) << show(text);
        EXPECT_EQ(show(presenter.boxes[0].title), show(title));
        EXPECT_EQ(show(presenter.boxes[0].text), show(text));
        EXPECT_EQ(presenter.boxes[0].style, style);
        presenter.boxes.clear();
    }
    // System errors arrive as an Error! box whose text is "Error : " followed by the report, in
    // the error style.
    void expectSysError(const QString& report) { expectBox(u"Error!"_s, u"Error : "_s + report, kErrorStyle); }
    void expectNoBox()
    {
        // On failure, prints the first unexpected box's text to show which message appeared.
        EXPECT_TRUE(presenter.boxes.isEmpty()) << (presenter.boxes.isEmpty() ? std::string() : show(presenter.boxes[0].text));
        presenter.boxes.clear();
    }

    // Both temporary folders are deleted with their contents when the fixture is destroyed.
    QTemporaryDir dir;
    QTemporaryDir home;
    // Answers boxes in the order answers were queued, so a test that expects a question must queue
    // its answer before the call.
    ScriptedPresenter presenter;
};

TEST_F(Files, IsExistingFile)
{
    write(u"a.mp3"_s, "x");
    QDir(dir.path()).mkdir(u"folder"_s);
    const QString missing = path(u"none.mp3"_s);
    struct Case {
        QString name;
        platform::Flag lMsg;
        platform::Flag result;
        bool warned;
    };
    // Wildcards and blanks are rejected silently, and a folder is not a file. The warning for a
    // missing file appears only when lMsg equals kTrue, so 1 stays as silent as kFalse.
    for (const Case& c : {Case{path(u"a.mp3"_s), kTrue, kTrue, false}, Case{path(u"*.mp3"_s), kTrue, kFalse, false},
                          Case{path(u"a.mp?"_s), kTrue, kFalse, false}, Case{u"  "_s, kTrue, kFalse, false},
                          Case{path(u"folder"_s), kFalse, kFalse, false}, Case{missing, kFalse, kFalse, false},
                          Case{missing, 1, kFalse, false}, Case{missing, kTrue, kFalse, true}}) {
        SCOPED_TRACE(show(c.name) + " lMsg " + std::to_string(c.lMsg));
        EXPECT_EQ(file.IsExistingFile(c.name, c.lMsg), c.result);
        if (c.warned)
            expectBox(u"Warning!"_s, u"Invalid Path or FileName \r\r"_s + c.name, 48);
        else
            expectNoBox();
    }
}

// A trailing separator is stripped in the caller's variable, and the check then finds the file; a
// wildcard makes the call return before that stripping, so that text stays as given.
TEST_F(Files, IsExistingFileDropsTrailingSeparatorFromCallersVariable)
{
    write(u"a.mp3"_s, "x");
    QString name = path(u"a.mp3/"_s);
    EXPECT_EQ(file.IsExistingFile(name, kFalse), kTrue);
    EXPECT_EQ(name, path(u"a.mp3"_s));
    QString wild = path(u"*/"_s);
    file.IsExistingFile(wild, kFalse);
    EXPECT_EQ(wild, path(u"*/"_s)) << "a wildcard ends the test before anything changes";
}

TEST_F(Files, IsExistingDir)
{
    write(u"a.mp3"_s, "x");
    const QString padded = u"  "_s + dir.path() + u" "_s;
    // Blanks around the path are trimmed before the check.
    EXPECT_EQ(file.IsExistingDir(padded, kTrue), kTrue);
    EXPECT_EQ(file.IsExistingDir(u"/"_s, kTrue), kTrue);
    // A file is not a folder.
    EXPECT_EQ(file.IsExistingDir(path(u"a.mp3"_s), kFalse), kFalse);
    expectNoBox();
    // The error text shows the trimmed path; a blank name leaves an empty path between the line
    // breaks.
    EXPECT_EQ(file.IsExistingDir(path(u"none"_s) + u" "_s, kTrue), kFalse);
    expectBox(u"Error!"_s, u"Sorry the folder...\r\r"_s + path(u"none"_s) + u"\r\rdoes not exist!"_s, kErrorStyle);
    EXPECT_EQ(file.IsExistingDir(u" "_s, kTrue), kFalse);
    expectBox(u"Error!"_s, u"Sorry the folder...\r\r\r\rdoes not exist!"_s, kErrorStyle);
}

TEST_F(Files, IsExistingDriveMeansTheRoot)
{
    EXPECT_EQ(file.IsExistingDrive(u"/"_s, kTrue), kTrue);
    // Any absolute path counts as existing, because its drive is the root.
    EXPECT_EQ(file.IsExistingDrive(dir.path(), kTrue), kTrue);
    expectNoBox();
    EXPECT_EQ(file.IsExistingDrive(u"C"_s, kFalse), kFalse);
    expectNoBox();
    // A bare letter is not found, and the message appends a colon to it.
    EXPECT_EQ(file.IsExistingDrive(u"C"_s, kTrue), kFalse);
    expectBox(u"Error!"_s, u"Invalid Drive \r\rC:"_s, kErrorStyle);
}

TEST_F(Files, LengthAndDateTime)
{
    write(u"a.mp3"_s, QByteArray(777, 'x'));
    setTime(u"a.mp3"_s, QDateTime(QDate(2023, 2, 1), QTime(9, 5, 3)));
    EXPECT_EQ(file.GetFileLength(path(u"a.mp3"_s)), 777);
    // Dates come back as day/month/year with 24-hour time, zero-padded: 1 Feb 2023 at 9:05:03
    // gives 01/02/2023 09:05:03.
    EXPECT_EQ(file.GetFileDateTime(path(u"a.mp3"_s)), u"01/02/2023 09:05:03"_s);
    setTime(u"a.mp3"_s, QDateTime(QDate(1999, 12, 31), QTime(23, 59, 58)));
    EXPECT_EQ(file.GetFileDateTime(path(u"a.mp3"_s)), u"31/12/1999 23:59:58"_s);
    // A missing file and a folder both give length 0, and a missing file gives an empty date, all
    // without a box.
    EXPECT_EQ(file.GetFileLength(path(u"none"_s)), 0);
    EXPECT_EQ(file.GetFileLength(dir.path()), 0);
    EXPECT_EQ(file.GetFileDateTime(path(u"none"_s)), QString());
    expectNoBox();
}

TEST_F(Files, SetFileAttr)
{
    const QString name = write(u"a.mp3"_s, "x");
    // 1 removes owner write, making the file read-only, and 0 gives write back; a missing file
    // changes nothing and shows nothing.
    file.SetFileAttr(name, 1);
    EXPECT_FALSE(QFileInfo(name).permissions() & QFile::WriteOwner);
    file.SetFileAttr(name, 0);
    EXPECT_TRUE(QFileInfo(name).permissions() & QFile::WriteOwner);
    file.SetFileAttr(path(u"none"_s), 1); // fails silently
    expectNoBox();
}

TEST_F(Files, CreateDirMakesEveryMissingLevel)
{
    const QString deep = path(u"A/B/C/"_s);
    // Each missing level is made from the top down; a trailing separator is accepted.
    EXPECT_EQ(file.CreateDir(deep), kTrue);
    EXPECT_TRUE(QFileInfo(path(u"A/B/C"_s)).isDir());
    EXPECT_EQ(file.CreateDir(path(u"A/B/D"_s)), kTrue) << "existing levels are left alone";
    EXPECT_TRUE(QFileInfo(path(u"A/B/D"_s)).isDir());
    // A relative path is refused outright, and nothing is made in the current folder.
    EXPECT_EQ(file.CreateDir(u"Music"_s), kFalse);
    EXPECT_FALSE(QFileInfo(u"Music"_s).exists());
    expectNoBox();
}

TEST_F(Files, CreateDirReportsALevelThatCannotBeMade)
{
    // A file standing where a level should be gives the system error for an existing file;
    // CreateDir takes no message flag, so its errors are always shown.
    write(u"blocker"_s, "x");
    EXPECT_EQ(file.CreateDir(path(u"blocker/sub"_s)), kFalse);
    expectSysError(u"58 ' File already exists ' in Common from CreateDir"_s);

    // A denied MakeDir on the first missing level stops the whole chain, so nothing under it is
    // made either.
    FileFaults::deny(path(u"locked"_s), FileOperation::MakeDir);
    EXPECT_EQ(file.CreateDir(path(u"locked/sub"_s)), kFalse);
    expectSysError(u"75 ' Path/File access error ' in Common from CreateDir"_s);
    EXPECT_FALSE(QFileInfo::exists(path(u"locked"_s)));
}

TEST_F(Files, DeleteDirRemovesOnlyEmptyFolders)
{
    QDir(dir.path()).mkpath(u"full"_s);
    QDir(dir.path()).mkpath(u"empty"_s);
    write(u"full/a"_s, "x");
    EXPECT_EQ(file.DeleteDir(path(u"empty"_s), kFalse), kTrue);
    EXPECT_FALSE(QFileInfo::exists(path(u"empty"_s)));
    // A folder with content is never removed; the flag decides only whether the failure is
    // reported, and any non-zero value turns the report on.
    EXPECT_EQ(file.DeleteDir(path(u"full"_s), kFalse), kFalse);
    expectNoBox();
    EXPECT_EQ(file.DeleteDir(path(u"full"_s), 1), kFalse);
    expectSysError(u"75 ' Path/File access error ' in Common from DeleteDir"_s);
    EXPECT_EQ(read(u"full/a"_s), "x");
}

TEST_F(Files, DeleteFileAsksWhenToldAndDeletesOnYes)
{
    const QString name = write(u"a.mp3"_s, "x");
    // No leaves the file in place and returns kFalse.
    presenter.answer(kNo);
    EXPECT_EQ(file.DeleteFile(name, kTrue, kTrue, kFalse).toInt(), kFalse);
    expectBox(u"Select Option?"_s, u"Delete file... "_s + name, kYesNoDefaultNo);
    EXPECT_EQ(read(u"a.mp3"_s), "x");

    presenter.answer(kYes);
    // The question box for the Yes case is cleared unchecked, as it matches the one above.
    EXPECT_EQ(file.DeleteFile(name, kTrue, kTrue, kFalse).toInt(), kTrue);
    presenter.boxes.clear();
    EXPECT_FALSE(QFileInfo::exists(name));

    // Deleting a missing file fails, silently with both flags off and with a warning when they are
    // set.
    EXPECT_EQ(file.DeleteFile(name, kFalse, kFalse, kFalse).toInt(), kFalse);
    expectNoBox();
    EXPECT_EQ(file.DeleteFile(name, kTrue, kTrue, kFalse).toInt(), kFalse);
    expectBox(u"Warning!"_s, u"Invalid Path or FileName \r\r"_s + name, 48);
}

TEST_F(Files, DeleteFileClearsReadOnlyOnlyWhenTold)
{
    const QString name = write(u"a.mp3"_s, "x");
    file.SetFileAttr(name, 1);
    // A read-only file is not deleted while the last flag is kFalse, and the second flag only adds
    // the error box. Any non-zero last flag clears read-only first, and then the delete succeeds.
    EXPECT_EQ(file.DeleteFile(name, kFalse, kFalse, kFalse).toInt(), kFalse);
    expectNoBox();
    EXPECT_EQ(file.DeleteFile(name, 1, kFalse, kFalse).toInt(), kFalse);
    expectBox(u"Error!"_s, u"Cannot delete file: "_s + name, kErrorStyle);
    EXPECT_EQ(read(u"a.mp3"_s), "x");
    EXPECT_EQ(file.DeleteFile(name, kFalse, kFalse, 1).toInt(), kTrue);
    EXPECT_FALSE(QFileInfo::exists(name));
}

TEST_F(Files, DeleteFileThatCannotBeDeletedSaysSo)
{
    const QString name = write(u"a.mp3"_s, "x");
    // Denying Remove drives the failure branch on a writable file; no question is asked because
    // the third flag is kFalse.
    FileFaults::deny(name, FileOperation::Remove);
    EXPECT_EQ(file.DeleteFile(name, kTrue, kFalse, kFalse).toInt(), kFalse);
    expectBox(u"Error!"_s, u"Cannot delete file: "_s + name, kErrorStyle);
    EXPECT_EQ(read(u"a.mp3"_s), "x");
}

TEST_F(Files, RenameFileMovesAndMakesTheTargetFolder)
{
    const QString from = write(u"a.mp3"_s, "tune");
    // Missing target folders are made first, then the file is moved, so the source is gone.
    EXPECT_EQ(file.RenameFile(from, path(u"Artist/Album/b.mp3"_s), kTrue), kTrue);
    EXPECT_FALSE(QFileInfo::exists(from));
    EXPECT_EQ(read(u"Artist/Album/b.mp3"_s), "tune");
    // A rename that only changes letter case succeeds and leaves one entry spelled the new way.
    EXPECT_EQ(file.RenameFile(path(u"Artist/Album/b.mp3"_s), path(u"Artist/Album/B.mp3"_s), kTrue), kTrue);
    EXPECT_EQ(entries(u"Artist/Album"_s), QStringList{u"B.mp3"_s});
    expectNoBox();
}

TEST_F(Files, RenameFileNeverReplacesAnExistingTarget)
{
    const QString from = write(u"a.mp3"_s, "mine");
    const QString to = write(u"b.mp3"_s, "theirs");
    // An existing target is never overwritten; the third flag only turns on the error report.
    EXPECT_EQ(file.RenameFile(from, to, kFalse), kFalse);
    expectNoBox();
    EXPECT_EQ(file.RenameFile(from, to, 1), kFalse);
    expectSysError(u"58 ' File already exists ' in Common from RenameFile"_s);
    EXPECT_EQ(read(u"a.mp3"_s), "mine");
    EXPECT_EQ(read(u"b.mp3"_s), "theirs");
}

TEST_F(Files, RenameFileFailures)
{
    const QString from = write(u"a.mp3"_s, "mine");
    write(u"blocker"_s, "x");
    // When the target folder cannot be made, the CreateDir error is reported even with the flag
    // off, and the rename stops there.
    EXPECT_EQ(file.RenameFile(from, path(u"blocker/b.mp3"_s), kFalse), kFalse);
    expectSysError(u"58 ' File already exists ' in Common from CreateDir"_s);

    // A refused rename and a missing source each give their own system error, and the source
    // content is untouched.
    FileFaults::deny(from, FileOperation::Rename);
    EXPECT_EQ(file.RenameFile(from, path(u"b.mp3"_s), kTrue), kFalse);
    expectSysError(u"75 ' Path/File access error ' in Common from RenameFile"_s);
    EXPECT_EQ(file.RenameFile(path(u"none"_s), path(u"b.mp3"_s), kTrue), kFalse);
    expectSysError(u"53 ' File not found ' in Common from RenameFile"_s);
    EXPECT_EQ(read(u"a.mp3"_s), "mine");
}

// Shared end of every cannot-copy message; its lines are separated by carriage returns.
const QString kCannotCopyTail =
    u"\r\rPlease check that the files are not in use and that\rthere is no problem with the destination drive!"_s;

TEST_F(Files, CopyFileToANewPlace)
{
    const QString source = write(u"a.mp3"_s, "tune");
    // Missing destination folders are made and the source stays; with nothing to replace, no
    // question is asked.
    EXPECT_EQ(file.CopyFile(source, path(u"new/deeper/b.mp3"_s), kTrue, kTrue), kTrue);
    EXPECT_EQ(read(u"new/deeper/b.mp3"_s), "tune");
    EXPECT_EQ(read(u"a.mp3"_s), "tune");
    expectNoBox();
    EXPECT_EQ(presenter.pointersDuringBoxes.size(), 0);
}

TEST_F(Files, CopyFileComparesExactTexts)
{
    const QString source = write(u"a.mp3"_s, "tune");
    // Identical text for source and destination is refused, with the error only under the third
    // flag. The comparison is case-sensitive, so A.mp3 counts as a new file.
    EXPECT_EQ(file.CopyFile(source, source, kFalse, kFalse), kFalse);
    expectNoBox();
    EXPECT_EQ(file.CopyFile(source, source, kTrue, kFalse), kFalse);
    expectBox(u"Error!"_s, u"Source file and Destination file cannot be the same!"_s, kErrorStyle);
    EXPECT_EQ(file.CopyFile(source, path(u"A.mp3"_s), kTrue, kTrue), kTrue) << "another letter case is another file";
    EXPECT_EQ(read(u"A.mp3"_s), "tune");
    expectNoBox();
}

TEST_F(Files, CopyFileOfAMissingSource)
{
    // A missing source fails, and the warning appears only with the third flag set.
    EXPECT_EQ(file.CopyFile(path(u"none"_s), path(u"b"_s), kFalse, kFalse), kFalse);
    expectNoBox();
    EXPECT_EQ(file.CopyFile(path(u"none"_s), path(u"b"_s), kTrue, kFalse), kFalse);
    expectBox(u"Warning!"_s, u"Invalid Path or FileName \r\r"_s + path(u"none"_s), 48);
}

TEST_F(Files, CopyFileParksTheOldDestinationUnderAFreeNameAndDropsIt)
{
    const QString source = write(u"new.mp3"_s, "new");
    const QString destination = write(u"old.mp3"_s, "old");
    write(u"1copy.tmp"_s, "user 1");
    write(u"2copy.tmp"_s, "user 2");
    file.SetFileAttr(destination, 1);
    EXPECT_EQ(file.CopyFile(source, destination, kTrue, kFalse), kTrue);
    expectNoBox();
    EXPECT_EQ(read(u"old.mp3"_s), "new");
    EXPECT_EQ(read(u"1copy.tmp"_s), "user 1");
    EXPECT_EQ(read(u"2copy.tmp"_s), "user 2");
    EXPECT_FALSE(QFileInfo::exists(path(u"3copy.tmp"_s))) << "the parked old file is deleted after the copy";
}

TEST_F(Files, CopyFileAsksBeforeReplacing)
{
    const QString source = write(u"new.mp3"_s, "new");
    const QString destination = write(u"old.mp3"_s, "old");
    setTime(u"new.mp3"_s, QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));
    setTime(u"old.mp3"_s, QDateTime(QDate(2001, 2, 3), QTime(14, 15, 16)));
    // Each line shows a file's modification date in the GetFileDateTime format after a tab and
    // spaces, destination first.
    const QString question = u"Replace file ... "_s + destination + u"\r\t        03/02/2001 14:15:16\r\r"_s
                             + u"With file ...       "_s + source + u"\r\t        06/05/2024 07:08:09"_s;
    presenter.answer(kNo);
    EXPECT_EQ(file.CopyFile(source, destination, kTrue, kTrue), kFalse);
    expectBox(u"Select Option?"_s, question, kYesNoDefaultNo);
    EXPECT_EQ(read(u"old.mp3"_s), "old");

    presenter.answer(kYes);
    // The question depends only on the fourth flag, so it is asked even with messages off; Yes
    // replaces the content and leaves no parked file behind.
    EXPECT_EQ(file.CopyFile(source, destination, kFalse, kTrue), kTrue);
    expectBox(u"Select Option?"_s, question, kYesNoDefaultNo);
    EXPECT_EQ(read(u"old.mp3"_s), "new");
    EXPECT_EQ(entries(), (QStringList{u"new.mp3"_s, u"old.mp3"_s}));
}

// A copy that fails gives the old destination back under its own name and always says so.
TEST_F(Files, CopyFileFailureRestoresTheParkedDestination)
{
    const QString source = write(u"new.mp3"_s, "new");
    const QString destination = write(u"old.mp3"_s, "old");
    struct Case {
        const char* what;
        QString deniedPath;
        FileOperation operation;
    };
    // Three failures: the copy refused at the destination, the parking rename refused, and the
    // copy from the source refused. Each must give kFalse and one cannot-copy box even with both
    // flags off. The old destination must come back under its own name with no stray parked file,
    // and the busy level must return to zero.
    for (const Case& c : {Case{"copy refused", destination, FileOperation::Copy},
                          Case{"parking refused", destination, FileOperation::Rename},
                          Case{"source unreadable", source, FileOperation::Copy}}) {
        SCOPED_TRACE(c.what);
        FileFaults::deny(c.deniedPath, c.operation);
        EXPECT_EQ(file.CopyFile(source, destination, kFalse, kFalse), kFalse);
        // Cleared right after the call so the next case starts without this denial.
        FileFaults::clear();
        expectBox(u"Error!"_s, u"Cannot copy ...\r\r"_s + source + u"\r\rto ...\r\r"_s + destination + kCannotCopyTail,
                  kErrorStyle);
        EXPECT_EQ(read(u"old.mp3"_s), "old");
        EXPECT_EQ(read(u"new.mp3"_s), "new");
        EXPECT_EQ(entries(), (QStringList{u"new.mp3"_s, u"old.mp3"_s}));
        EXPECT_EQ(clsMouse::busyLevel(), 0);
    }
}

TEST_F(Files, CopyFileToAFolderThatCannotBeMade)
{
    const QString source = write(u"new.mp3"_s, "new");
    FileFaults::deny(path(u"locked"_s), FileOperation::MakeDir);
    const QString destination = path(u"locked/b.mp3"_s);
    // Opens a busy section of the test's own so the copy runs inside one; the loop at the end
    // closes every open level so that TearDown's check passes.
    clsMouse().HourGlassOn(kFalse); // the caller's own busy section
    EXPECT_EQ(file.CopyFile(source, destination, kFalse, kFalse), kFalse);
    // Two boxes in order: the CreateDir system error, then the cannot-copy message.
    ASSERT_EQ(presenter.boxes.size(), 2);
    EXPECT_EQ(presenter.boxes[0].text, u"Error : 75 ' Path/File access error ' in Common from CreateDir"_s);
    EXPECT_EQ(presenter.boxes[1].text,
              u"Cannot copy ...\r\r"_s + source + u"\r\rto ...\r\r"_s + destination + kCannotCopyTail);
    presenter.boxes.clear();
    while (clsMouse::busyLevel() > 0)
        clsMouse().HourGlassOff();
}

TEST_F(Files, ReplaceExistingFile)
{
    // A missing file needs no replacing, so the answer is kTrue with no question.
    EXPECT_EQ(file.ReplaceExistingFile(path(u"none"_s)), kTrue);
    expectNoBox();
    const QString name = write(u"a.lst"_s, "x");
    setTime(u"a.lst"_s, QDateTime(QDate(2020, 10, 11), QTime(12, 13, 14)));
    // The date follows a tab and 20 spaces.
    const QString question = u"Replace existing file ... "_s + name + u"\r\t"_s + QString(20, u' ')
                             + u"11/10/2020 12:13:14\r\r"_s;
    presenter.answer(kNo);
    EXPECT_EQ(file.ReplaceExistingFile(name), kFalse);
    expectBox(u"Select Option?"_s, question, kYesNoDefaultNo);
    EXPECT_EQ(read(u"a.lst"_s), "x");

    file.SetFileAttr(name, 1);
    presenter.answer(kYes);
    // Yes on a read-only file still fails, because the attributes are not changed before deleting.
    EXPECT_EQ(file.ReplaceExistingFile(name), kFalse) << "attributes are left alone, so a read-only file stays";
    presenter.boxes.clear();
    file.SetFileAttr(name, 0);
    presenter.answer(kYes);
    // With write allowed again, Yes deletes the file and returns kTrue.
    EXPECT_EQ(file.ReplaceExistingFile(name), kTrue);
    presenter.boxes.clear();
    EXPECT_FALSE(QFileInfo::exists(name));
}

TEST_F(Files, SaveToIncExtKeepsNumberedCopies)
{
    QDir(dir.path()).mkdir(u"Lists"_s);
    const QString name = write(u"Lists/data.ini"_s, "v1");
    // With kFalse, the file is copied to the next free numbered extension counting up from .000
    // and stays where it is.
    file.SaveToIncExt(name, kFalse);
    write(u"Lists/data.ini"_s, "v2");
    file.SaveToIncExt(name, kFalse);
    EXPECT_EQ(read(u"Lists/data.000"_s), "v1");
    EXPECT_EQ(read(u"Lists/data.001"_s), "v2");
    // A non-zero flag moves the file instead, here to .002, so the original is gone; the next call
    // finds no file and adds nothing.
    file.SaveToIncExt(name, 1);
    EXPECT_EQ(read(u"Lists/data.002"_s), "v2");
    EXPECT_FALSE(QFileInfo::exists(name));
    file.SaveToIncExt(name, 1); // nothing to save
    EXPECT_EQ(entries(u"Lists"_s), (QStringList{u"data.000"_s, u"data.001"_s, u"data.002"_s}));
    expectNoBox();
}

TEST_F(Files, SaveToIncExtWithEveryNumberTaken)
{
    const QString name = write(u"data.ini"_s, "v");
    // Takes every numbered name from .000 to .999.
    for (int k = 0; k <= 999; ++k)
        write(u"data."_s + QStringLiteral("%1").arg(k, 3, 10, QChar(u'0')), "");
    // With no free number, the file is left as it is, nothing is added and no box is shown; the
    // 1001 entries are the file plus the 1000 numbers.
    file.SaveToIncExt(name, 1);
    EXPECT_EQ(read(u"data.ini"_s), "v");
    EXPECT_EQ(entries().size(), 1001);
    expectNoBox();
}

TEST_F(Files, VolumeLabels)
{
    const QString label = file.GetVolumeLabel(dir.path());
    // A path that does not exist yet still reports the label of the volume it would be on, while a
    // relative path gives an empty label.
    EXPECT_EQ(file.GetVolumeLabel(path(u"not/there/yet.mp3"_s)), label);
    EXPECT_EQ(file.GetVolumeLabel(u"relative/a.mp3"_s), QString());

    // Labels are compared without regard to case.
    EXPECT_EQ(file.CheckVolLabel(path(u"a.mp3"_s), label.toLower(), u"Backup 1"_s, kTrue), kTrue);
    expectNoBox();
    const QString wrong = label + u"-other"_s;
    // With a wrong label and the flag at 1, the check just fails; only kTrue asks for the disk.
    EXPECT_EQ(file.CheckVolLabel(path(u"a.mp3"_s), wrong, u"Backup 1"_s, 1), kFalse);
    expectNoBox();
    // OK makes the check look again and ask once more; Cancel then ends it with kFalse, so two
    // boxes are expected.
    presenter.answer(kOk);
    presenter.answer(kCancel);
    EXPECT_EQ(file.CheckVolLabel(path(u"a.mp3"_s), wrong, u"Backup 1"_s, kTrue), kFalse);
    ASSERT_EQ(presenter.boxes.size(), 2) << "OK looks again";
    for (const auto& box : presenter.boxes) {
        EXPECT_EQ(box.title, u"Select Option?"_s);
        EXPECT_EQ(box.text, u"Incorrect disk!\r\rPlease insert disk Backup 1 and Press OK"_s);
        EXPECT_EQ(box.style, kOkCancelDefaultOk);
    }
    presenter.boxes.clear();
}

} // namespace
