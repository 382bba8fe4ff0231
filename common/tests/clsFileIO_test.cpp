/*
 * Exercises clsFileIO's line reading, binary access, searching, rewriting, truncation and text-box
 * loading against real files in a temporary folder. The FileIO fixture gives each test a user
 * folder and an application folder with the program name and error log set. It also provides a
 * ScriptedPresenter that captures message boxes. FileFaults injects open or truncate failures by
 * path, and TearDown clears them and checks that no busy cursor was left on. Parameterised suites
 * derive from the fixture to share that setup. Depending on the helper, a missing or unwritable
 * file either shows an error box naming the procedure or path, or fails silently with an empty,
 * zero or kFalse result.
 */
#include "common/clsApp.h"
#include "common/clsEncrypt.h"
#include "common/clsFileIO.h"
#include "common/clsMouse.h"
#include "platform/files/FileFaults.h"
#include "platform/core/RuntimeError.h"
#include "platform/core/TextCodec.h"
#include "platform/testing/ScriptedPresenter.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using platform::FileFaults;
using platform::FileOperation;
using platform::kFalse;
using platform::kTrue;
using platform::testing::ScriptedPresenter;

namespace {

// A folder of user files, an application folder for the error log, and a presenter that
// records every box.
class FileIO : public ::testing::Test {
protected:
    // Application string 210 names the error log, and string 20 is the program name that appears
    // in the ReplaceAsciiText failure text.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid() && home.isValid());
        clsApp().LetAppPath(home.path());
        clsApp().SetAppString(20, u"Jubilox"_s);
        clsApp().SetAppString(210, u"errors.log"_s);
    }

    // Faults are kept by path across calls, so they must be cleared before the next test; a
    // nonzero busy level means a helper returned with the hourglass still on.
    void TearDown() override
    {
        FileFaults::clear();
        EXPECT_EQ(clsMouse::busyLevel(), 0);
    }

    QString path(const QString& name) const { return folder.filePath(name); }

    // Creates or overwrites the file and returns its full path; a failed open is recorded as a
    // test failure but does not stop the test.
    QString write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path(name);
    }

    QByteArray read(const QString& name) const
    {
        QFile file(path(name));
        // A file that cannot be opened reads as empty, so here a missing file looks the same as an
        // empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Hidden and system files are listed too, so any work file a helper leaves behind is seen.
    QStringList entries() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); }

    // Checks the single box a reporting helper shows: its title, the error number at the start and
    // the source at the end; some helpers name the file path there instead of a procedure.
    void expectSysError(const QString& procedure, std::int32_t number)
    {
        ASSERT_EQ(presenter.boxes.size(), 1);
        EXPECT_EQ(presenter.boxes[0].title, u"Error!"_s);
        EXPECT_TRUE(presenter.boxes[0].text.startsWith(u"Error : "_s + QString::number(number) + u" '"_s))
            << presenter.boxes[0].text.toStdString();
        EXPECT_TRUE(presenter.boxes[0].text.endsWith(u" from "_s + procedure)) << presenter.boxes[0].text.toStdString();
    }

    QTemporaryDir folder;
    QTemporaryDir home;
    ScriptedPresenter presenter;
};

// ---- Line access ----

TEST_F(FileIO, SkipTextLeavesCommentLinesUncounted)
{
    const QString file = write(u"list.txt"_s, ";comment\r\na\r\n;x\r\nb\r\n");
    const clsFileIO io;
    EXPECT_EQ(io.GetFileLine(file, 2, u";"_s), u"b"_s);
    EXPECT_EQ(io.GetFileLine(file, 1, u";"_s), u"a"_s);
    EXPECT_EQ(io.GetFileLine(file, 3, u";"_s), QString());
    EXPECT_EQ(io.GetFileLine(file, 2), u"a"_s);
    EXPECT_EQ(io.GetFileLineCount(file, u";"_s), 2);
    EXPECT_EQ(io.GetFileLineCount(file), 4);
    EXPECT_EQ(io.GetFileLine(file, 0), QString());
}

struct LineCase {
    const char* name;
    QByteArray bytes;
    QStringList lines;
};

class LineEnds : public FileIO, public ::testing::WithParamInterface<LineCase> {};

// The count and every 1-based line must agree, and the line after the last must be empty.
TEST_P(LineEnds, EveryLineReadsBackAndNoneBeyond)
{
    const LineCase& c = GetParam();
    const QString file = write(u"lines.txt"_s, c.bytes);
    const clsFileIO io;
    EXPECT_EQ(io.GetFileLineCount(file), c.lines.size());
    for (qsizetype i = 0; i < c.lines.size(); ++i)
        EXPECT_EQ(io.GetFileLine(file, static_cast<std::int32_t>(i + 1)), c.lines[i]) << i + 1;
    EXPECT_EQ(io.GetFileLine(file, static_cast<std::int32_t>(c.lines.size() + 1)), QString());
}

// A final line end adds no line, LF followed by CR counts as two ends with an empty line between,
// bytes without a UTF-8 mark decode through Windows-1252, and a UTF-8 mark is dropped from the
// first line.
INSTANTIATE_TEST_SUITE_P(
    Files, LineEnds,
    ::testing::Values(LineCase{"CrLf", "a\r\nb\r\n", {u"a"_s, u"b"_s}},
                      LineCase{"LfWithoutLastEnd", "a\nb", {u"a"_s, u"b"_s}},
                      LineCase{"LoneCr", "a\rb\r", {u"a"_s, u"b"_s}},
                      LineCase{"BlankLineBetween", "a\r\n\r\nb", {u"a"_s, QString(), u"b"_s}},
                      LineCase{"LfThenCrAreTwoEnds", "a\n\rb", {u"a"_s, QString(), u"b"_s}},
                      LineCase{"OnlyALineEnd", "\r\n", {QString()}},
                      LineCase{"Empty", "", {}},
                      LineCase{"Windows1252", "Caf\xE9\r\n\x80uro \x9F", {u"Caf\u00E9"_s, u"\u20ACuro \u0178"_s}},
                      LineCase{"Utf8WithMark", "\xEF\xBB\xBF" "Caf\xC3\xA9\r\nx", {u"Caf\u00E9"_s, u"x"_s}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A folder path counts as unreadable too; none of these cases shows a box or creates a file.
TEST_F(FileIO, UnreadableFilesGiveEmptyAndZeroSilently)
{
    const clsFileIO io;
    EXPECT_EQ(io.GetFileLine(path(u"missing.txt"_s), 1), QString());
    EXPECT_EQ(io.GetFileLineCount(path(u"missing.txt"_s)), 0);
    EXPECT_EQ(io.GetFileLineCount(folder.path()), 0);
    EXPECT_TRUE(presenter.boxes.isEmpty());
    EXPECT_TRUE(entries().isEmpty());
}

TEST_F(FileIO, SearchAsciiGivesFirstLineContainingTextInAnyCase)
{
    const QString file = write(u"list.txt"_s, ";skip\nRock Live\nrock\n");
    const clsFileIO io;
    EXPECT_EQ(io.SearchAscii(file, u"ROCK"_s, kTrue), 2);
    EXPECT_EQ(io.SearchAscii(file, u"skip"_s, kTrue), 1);
    EXPECT_EQ(io.SearchAscii(file, u"jazz"_s, kTrue), 0);
    EXPECT_EQ(io.SearchAscii(path(u"missing.txt"_s), u"x"_s, kFalse), 0);
    EXPECT_TRUE(presenter.boxes.isEmpty());

    // The last flag only decides whether a missing file shows a box; the result is 0 either way,
    // and the box names the path.
    EXPECT_EQ(io.SearchAscii(path(u"missing.txt"_s), u"x"_s, kTrue), 0);
    expectSysError(path(u"missing.txt"_s), platform::kErrFileNotFound);
}

TEST_F(FileIO, FileOutputWritesUtf8LinesEndingInCrLf)
{
    const QString file = path(u"out.txt"_s);
    const clsFileIO io;
    // kFalse starts a new file and kTrue appends; each text is written as UTF-8 followed by CR LF,
    // and no side files remain.
    io.FileOutput(file, u"first \u00E9"_s, kFalse);
    io.FileOutput(file, u"second"_s, kTrue);
    EXPECT_EQ(read(u"out.txt"_s), QByteArray("first \xC3\xA9\r\nsecond\r\n"));
    io.FileOutput(file, u"fresh"_s, kFalse);
    EXPECT_EQ(read(u"out.txt"_s), QByteArray("fresh\r\n"));
    EXPECT_TRUE(presenter.boxes.isEmpty());
    EXPECT_EQ(entries(), QStringList{u"out.txt"_s});
}

TEST_F(FileIO, FileOutputThatCannotWriteKeepsTheOldContentAndReports)
{
    const QString file = write(u"out.txt"_s, "old\r\n");
    // A denied write must be reported from FileOutput with kErrPathFileAccess, and the old bytes
    // must stay.
    FileFaults::deny(file, FileOperation::OpenForWrite);
    clsFileIO().FileOutput(file, u"new"_s, kFalse);
    expectSysError(u"FileOutput"_s, platform::kErrPathFileAccess);
    EXPECT_EQ(read(u"out.txt"_s), QByteArray("old\r\n"));
    EXPECT_EQ(entries(), QStringList{u"out.txt"_s});
}

// ---- Binary access ----

TEST_F(FileIO, EveryByteRoundTripsThroughSetAndGetBinary)
{
    QByteArray all(256, Qt::Uninitialized);
    for (int code = 0; code < 256; ++code)
        all[code] = static_cast<char>(code);
    const QString file = write(u"data.bin"_s, "0123456789");
    const clsFileIO io;

    // SetBinary at 1-based position 3 writes past the end of the 10-byte file, so the file becomes
    // '01' followed by the 256 bytes, 258 bytes in all.
    EXPECT_EQ(io.SetBinary(file, 3, platform::fromWindows1252(all)), kTrue);
    EXPECT_EQ(read(u"data.bin"_s), QByteArray("01") + all);
    EXPECT_EQ(io.GetBinary(file, 3, 256), platform::fromWindows1252(all));

    // Position 0 appends at the end, and a character outside the code page is written as '?'.
    // Reading at 259 returns only the 4 appended bytes though 100 were asked, and reading past the
    // end returns empty text.
    EXPECT_EQ(io.SetBinary(file, 0, u"END\u65E5"_s), kTrue);
    EXPECT_TRUE(read(u"data.bin"_s).endsWith(QByteArray("END?")));
    EXPECT_EQ(io.GetBinary(file, 1, 2), u"01"_s);
    EXPECT_EQ(io.GetBinary(file, 259, 100), u"END?"_s);
    EXPECT_EQ(io.GetBinary(file, 1000, 5), QString());
    EXPECT_TRUE(presenter.boxes.isEmpty());
}

TEST_F(FileIO, GetBinaryOfMissingFileReportsAndCreatesNothing)
{
    const QString file = path(u"missing.bin"_s);
    EXPECT_EQ(clsFileIO().GetBinary(file, 1, 4), QString());
    // The box names the file path rather than the procedure, and no file is created.
    expectSysError(file, platform::kErrFileNotFound);
    EXPECT_TRUE(entries().isEmpty());
}

TEST_F(FileIO, SetBinaryThatCannotWriteReportsFalse)
{
    const QString file = write(u"data.bin"_s, "0123");
    FileFaults::deny(file, FileOperation::OpenForWrite);
    // A denied write returns kFalse and is reported from SetBinary, and the bytes stay as they
    // were.
    EXPECT_EQ(clsFileIO().SetBinary(file, 1, u"xx"_s), kFalse);
    expectSysError(u"SetBinary"_s, platform::kErrPathFileAccess);
    EXPECT_EQ(read(u"data.bin"_s), QByteArray("0123"));
}

// A file of dots with the given texts placed at 1-based byte positions.
QByteArray dotsWith(qsizetype size, const QList<std::pair<qsizetype, QByteArray>>& placed)
{
    // Positions are 1-based, so each text replaces bytes from index position minus 1; the size
    // stays fixed.
    QByteArray bytes(size, '.');
    for (const auto& [position, text] : placed)
        bytes.replace(position - 1, text.size(), text);
    return bytes;
}

struct BinaryCase {
    const char* name;
    QByteArray bytes;
    std::int32_t start;
    QString text;
    std::int16_t firstOnly;
    QString expected;
};

class SearchBinaryCases : public FileIO, public ::testing::WithParamInterface<BinaryCase> {};

TEST_P(SearchBinaryCases, ReportsFirstMatchOfEachWindow)
{
    const BinaryCase& c = GetParam();
    const QString file = write(u"data.bin"_s, c.bytes);
    // The result lists the 1-based match positions joined by '|', or is empty when nothing
    // matches.
    EXPECT_EQ(clsFileIO().SearchBinary(file, c.start, c.text, c.firstOnly, kTrue), c.expected);
    EXPECT_TRUE(presenter.boxes.isEmpty());
}

// At most the first match in each 1024-byte window is reported: matches at 5 and 9 give only 5.
// Each later window starts text-length bytes before the previous one ends, so with 'ab' the second
// window starts at 1023 and finds the pair at 1024. An empty text matches at each window start, 1
// and 1025. With a 1024-character text the windows cannot advance, and the expected result is
// empty. Case is ignored for code-page letters beyond ASCII too, and a start of 6 skips the match
// at 5.
INSTANTIATE_TEST_SUITE_P(
    Files, SearchBinaryCases,
    ::testing::Values(
        // The first window (bytes 1 to 1024) holds only the "a"; the second starts at 1023.
        BinaryCase{"StraddlingTwoWindows", dotsWith(2000, {{1024, "ab"}}), 1, u"ab"_s, kTrue, u"1024"_s},
        BinaryCase{"LetterCaseIgnored", dotsWith(100, {{7, "Rock"}}), 1, u"rOCK"_s, kTrue, u"7"_s},
        BinaryCase{"Windows1252LetterCaseIgnored", dotsWith(100, {{7, "\xC9T\xC9"}}), 1, u"\u00E9t\u00E9"_s, kTrue,
                   u"7"_s},
        BinaryCase{"OneMatchPerWindow", dotsWith(3000, {{5, "ab"}, {9, "ab"}, {2100, "ab"}}), 1, u"ab"_s, kFalse,
                   u"5|2100"_s},
        BinaryCase{"FirstOnly", dotsWith(3000, {{5, "ab"}, {2100, "ab"}}), 1, u"ab"_s, kTrue, u"5"_s},
        BinaryCase{"FromAStartPosition", dotsWith(3000, {{5, "ab"}, {2100, "ab"}}), 6, u"ab"_s, kTrue, u"2100"_s},
        BinaryCase{"NotThere", dotsWith(3000, {}), 1, u"ab"_s, kFalse, QString()},
        BinaryCase{"EmptyTextAtEveryWindowStart", dotsWith(2000, {}), 1, QString(), kFalse, u"1|1025"_s},
        BinaryCase{"StartBeyondTheEnd", dotsWith(10, {}), 11, u"."_s, kFalse, QString()},
        BinaryCase{"TextAsLongAsAWindowNeverEnds", QByteArray(3000, 'a'), 1, QString(1024, u'a'), kFalse, QString()}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(FileIO, SearchBinaryOfMissingFileReportsOnlyWhenAsked)
{
    const QString file = path(u"missing.bin"_s);
    // Unlike GetBinary, SearchBinary shows a box for a missing file only when its last flag is
    // kTrue.
    EXPECT_EQ(clsFileIO().SearchBinary(file, 1, u"a"_s, kTrue, kFalse), QString());
    EXPECT_TRUE(presenter.boxes.isEmpty());
    EXPECT_EQ(clsFileIO().SearchBinary(file, 1, u"a"_s, kTrue, kTrue), QString());
    expectSysError(file, platform::kErrFileNotFound);
}

// Items are split on the upper-case word AND, and every item must appear. Within an item,
// lower-case 'or' separates alternatives, while lower-case 'and' stays part of the text. Matching
// ignores case and surrounding spaces, and a missing file gives kFalse without a box.
TEST_F(FileIO, SearchFileForTextNeedsEveryAndItem)
{
    const QString both = write(u"both.txt"_s, "Recorded LIVE at the Rock club");
    const QString rockOnly = write(u"rock.txt"_s, "rock only");
    const QString phrase = write(u"phrase.txt"_s, "rock and live");
    const clsFileIO io;
    struct Case {
        QString file;
        QString search;
        platform::Flag expected;
    };
    const Case cases[] = {
        {both, u"rock AND live"_s, kTrue},
        {rockOnly, u"rock AND live"_s, kFalse},
        {both, u"  rock   AND live "_s, kTrue},
        {both, u"rock and live"_s, kFalse}, // lower-case "and" is part of one three-word item
        {phrase, u"rock and live"_s, kTrue},
        {rockOnly, u"jazz or rock"_s, kTrue},
        {rockOnly, u"jazz or blues"_s, kFalse},
        {both, u"club AND jazz or live"_s, kTrue},
        {path(u"missing.txt"_s), u"rock"_s, kFalse},
    };
    for (const Case& c : cases)
        EXPECT_EQ(io.SearchFileForText(c.file, c.search), c.expected) << c.search.toStdString();
    EXPECT_TRUE(presenter.boxes.isEmpty());
}

// ---- Rewrites ----

TEST_F(FileIO, StripAsciiLinesExactOrByCaseBlindPrefix)
{
    const QByteArray lines = "abc\r\nABC\r\nabcd\r\nx\r\n";
    const QString file = write(u"list.txt"_s, lines);
    const clsFileIO io;
    // Without the prefix flag, only lines equal to 'abc' in the same case are removed. With it,
    // every line starting with 'abc' in any case is removed, leaving only 'x'.
    EXPECT_EQ(io.StripAsciiLines(file, u"abc"_s, kFalse), kTrue);
    EXPECT_EQ(read(u"list.txt"_s), QByteArray("ABC\r\nabcd\r\nx\r\n"));
    write(u"list.txt"_s, lines);
    EXPECT_EQ(io.StripAsciiLines(file, u"abc"_s, kTrue), kTrue);
    EXPECT_EQ(read(u"list.txt"_s), QByteArray("x\r\n"));
    EXPECT_TRUE(presenter.boxes.isEmpty());
}

TEST_F(FileIO, StripAsciiLinesOfMissingFileIsFalseAndCreatesNothing)
{
    // Unlike ReplaceAsciiText, a missing file gives kFalse without any box.
    EXPECT_EQ(clsFileIO().StripAsciiLines(path(u"missing.txt"_s), u"#"_s, kTrue), kFalse);
    EXPECT_TRUE(presenter.boxes.isEmpty());
    EXPECT_TRUE(entries().isEmpty());
}

TEST_F(FileIO, ReplaceAsciiTextReplacesInEveryLineAndWritesUtf8WithCrLf)
{
    // The input mixes LF, CR and a Windows-1252 byte, with no final line end; the rewrite gives
    // UTF-8 with CR LF after every line, including the last.
    const QString file = write(u"list.txt"_s, "a-b-c\nCaf\xE9-x\r-");
    EXPECT_EQ(clsFileIO().ReplaceAsciiText(file, u"-"_s, u"--"_s), kTrue);
    EXPECT_EQ(read(u"list.txt"_s), QByteArray("a--b--c\r\nCaf\xC3\xA9--x\r\n--\r\n"));
    EXPECT_TRUE(presenter.boxes.isEmpty());
}

struct LineEditCase {
    const char* name;
    std::int32_t row;
    QString text;
    std::int16_t allowBlank;
    QByteArray expected;
};

class ReplaceLine : public FileIO, public ::testing::WithParamInterface<LineEditCase> {};

TEST_P(ReplaceLine, RewritesTheTargetRow)
{
    const LineEditCase& c = GetParam();
    const QString file = write(u"list.txt"_s, "one\r\ntwo\r\nthree\r\n");
    // With allowBlank kFalse, an empty text removes the row instead of leaving a blank line; a row
    // past the end leaves the file unchanged but still returns kTrue.
    EXPECT_EQ(clsFileIO().ReplaceAsciiLine(file, c.row, c.text, c.allowBlank), kTrue);
    EXPECT_EQ(read(u"list.txt"_s), c.expected);
    EXPECT_TRUE(presenter.boxes.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ReplaceLine,
    ::testing::Values(LineEditCase{"Replaced", 2, u"TWO"_s, kTrue, "one\r\nTWO\r\nthree\r\n"},
                      LineEditCase{"ReplacedWithoutBlanks", 2, u"TWO"_s, kFalse, "one\r\nTWO\r\nthree\r\n"},
                      LineEditCase{"BlankAllowed", 3, QString(), kTrue, "one\r\ntwo\r\n\r\n"},
                      LineEditCase{"BlankDropsTheRow", 1, QString(), kFalse, "two\r\nthree\r\n"},
                      LineEditCase{"RowBeyondTheEnd", 9, u"x"_s, kTrue, "one\r\ntwo\r\nthree\r\n"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Each rewrite with what it shows when the new file cannot be written.
struct Rewrite {
    const char* name;
    // Runs the rewrite on the given file and returns its result.
    std::function<platform::Flag(const QString&)> run;
    // Checks the box shown when the folder refuses writes, given the presenter and the file path.
    std::function<void(ScriptedPresenter&, const QString&)> expectFailureBox;
};

// ReplaceAsciiLine and StripAsciiLines report error 75 in module Common, from their own procedure
// name.
void expectProcedureBox(ScriptedPresenter& presenter, const QString& procedure)
{
    ASSERT_EQ(presenter.boxes.size(), 1);
    EXPECT_EQ(presenter.boxes[0].title, u"Error!"_s);
    EXPECT_EQ(presenter.boxes[0].text, u"Error : 75 ' Path/File access error ' in Common from "_s + procedure);
}

// ReplaceAsciiText shows its own text instead, naming the program from application string 20 and
// the file, with two CRs before the note that the original is unchanged.
const Rewrite kRewrites[] = {
    {"ReplaceAsciiText", [](const QString& file) { return clsFileIO().ReplaceAsciiText(file, u"a"_s, u"b"_s); },
     [](ScriptedPresenter& presenter, const QString& file) {
         ASSERT_EQ(presenter.boxes.size(), 1);
         EXPECT_EQ(presenter.boxes[0].title, u"Error!"_s);
         EXPECT_EQ(presenter.boxes[0].text,
                   u"Jubilox could not create new file: "_s + file + u"\r\rThe original file has been left unchanged."_s);
     }},
    {"ReplaceAsciiLine", [](const QString& file) { return clsFileIO().ReplaceAsciiLine(file, 1, u"b"_s, kTrue); },
     [](ScriptedPresenter& presenter, const QString&) { expectProcedureBox(presenter, u"ReplaceAsciiLine"_s); }},
    {"StripAsciiLines", [](const QString& file) { return clsFileIO().StripAsciiLines(file, u"a"_s, kTrue); },
     [](ScriptedPresenter& presenter, const QString&) { expectProcedureBox(presenter, u"StripAsciiLines"_s); }},
};

class Rewrites : public FileIO, public ::testing::WithParamInterface<Rewrite> {};

TEST_P(Rewrites, LeaveTheUsersOwnWorkFileNamesAlone)
{
    // Files named temp.tmp and backup.tmp belong to the user, so a rewrite must neither overwrite
    // them nor leave any further entries beside the list.
    write(u"temp.tmp"_s, "mine");
    write(u"backup.tmp"_s, "also mine");
    const QString file = write(u"list.txt"_s, "a\r\n");
    EXPECT_EQ(GetParam().run(file), kTrue);
    EXPECT_NE(read(u"list.txt"_s), QByteArray("a\r\n"));
    EXPECT_EQ(read(u"temp.tmp"_s), QByteArray("mine"));
    EXPECT_EQ(read(u"backup.tmp"_s), QByteArray("also mine"));
    EXPECT_EQ(entries(), (QStringList{u"backup.tmp"_s, u"list.txt"_s, u"temp.tmp"_s}));
    EXPECT_TRUE(presenter.boxes.isEmpty());
}

TEST_P(Rewrites, KeepTheOriginalWhenTheNewFileCannotBeWritten)
{
    const QString file = write(u"list.txt"_s, "a\r\n");
    // Denying writes on the folder path blocks creating the new file beside the original; the
    // original must keep its bytes and no work file may remain.
    FileFaults::deny(folder.path(), FileOperation::OpenForWrite);
    EXPECT_EQ(GetParam().run(file), kFalse);
    GetParam().expectFailureBox(presenter, file);
    EXPECT_EQ(read(u"list.txt"_s), QByteArray("a\r\n"));
    EXPECT_EQ(entries(), QStringList{u"list.txt"_s});
}

TEST_P(Rewrites, KeepTheFilesPermissions)
{
    const QString file = write(u"list.txt"_s, "a\r\n");
    // The mode has no group write and no bits for others, so the check shows whether the rewritten
    // file keeps the original mode.
    const auto permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(file, permissions));
    EXPECT_EQ(GetParam().run(file), kTrue);
    const auto ownerGroupOther = QFileDevice::Permissions::fromInt(0x7077); // not the bits seen by this user
    EXPECT_EQ(QFile::permissions(file) & ownerGroupOther, permissions);
}

INSTANTIATE_TEST_SUITE_P(Helpers, Rewrites, ::testing::ValuesIn(kRewrites),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(FileIO, ReplaceAsciiTextOfMissingFileReportsAndCreatesNothing)
{
    const QString file = path(u"missing.txt"_s);
    EXPECT_EQ(clsFileIO().ReplaceAsciiText(file, u"a"_s, u"b"_s), kFalse);
    ASSERT_EQ(presenter.boxes.size(), 1);
    EXPECT_EQ(presenter.boxes[0].text, u"Error : 53 ' File not found ' in Common from ReplaceAsciiText"_s);
    EXPECT_TRUE(entries().isEmpty());
}

// ---- FileCutOff ----

struct CutCase {
    const char* name;
    std::int32_t bit;
    platform::Flag expected;
    QByteArray after;
};

class CutOff : public FileIO, public ::testing::WithParamInterface<CutCase> {};

TEST_P(CutOff, KeepsTheFirstBytes)
{
    const CutCase& c = GetParam();
    const QString file = write(u"song.mp3"_s, "12345");
    // FileCutOff keeps the first bit bytes: 0 empties the file, 8 pads the 5 bytes with zero bytes
    // up to 8, and a negative size returns kFalse with the file unchanged.
    EXPECT_EQ(clsFileIO().FileCutOff(file, c.bit), c.expected);
    EXPECT_EQ(read(u"song.mp3"_s), c.after);
    EXPECT_TRUE(presenter.boxes.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Positions, CutOff,
                         ::testing::Values(CutCase{"Zero", 0, kTrue, QByteArray()},
                                           CutCase{"Inside", 3, kTrue, "123"},
                                           CutCase{"AtTheEnd", 5, kTrue, "12345"},
                                           CutCase{"BeyondTheEndExtends", 8, kTrue, QByteArray("12345\0\0\0", 8)},
                                           CutCase{"Negative", -1, kFalse, "12345"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(FileIO, FileCutOffReportsFailureAndLeavesTheFileAsItWas)
{
    const clsFileIO io;
    // FileCutOff never shows a box here: a missing file, a denied open and a denied truncate each
    // give kFalse, and the missing file must not be created.
    EXPECT_EQ(io.FileCutOff(path(u"missing.mp3"_s), 0), kFalse);
    EXPECT_TRUE(entries().isEmpty());

    const QString file = write(u"song.mp3"_s, "12345");
    FileFaults::deny(file, FileOperation::OpenForWrite);
    EXPECT_EQ(io.FileCutOff(file, 2), kFalse);
    // Clearing between the two faults makes the second call fail at truncation rather than at the
    // open.
    FileFaults::clear();
    FileFaults::deny(file, FileOperation::Truncate);
    EXPECT_EQ(io.FileCutOff(file, 2), kFalse);
    EXPECT_EQ(read(u"song.mp3"_s), QByteArray("12345"));
    EXPECT_TRUE(presenter.boxes.isEmpty());
}

// ---- FillTxtFromFile ----

TEST_F(FileIO, FillTxtFromFileLoadsUpTo30000Bytes)
{
    QPlainTextEdit edit(u"before"_s);
    // 30000 bytes is the largest file loaded; one byte more shows a style 48 'File too large to
    // View!' box and leaves the old text in place.
    const QByteArray limit(30000, 'x');
    clsFileIO().FillTxtFromFile(write(u"about.txt"_s, limit), &edit, kFalse);
    EXPECT_EQ(edit.toPlainText(), QString::fromLatin1(limit));
    EXPECT_TRUE(presenter.boxes.isEmpty());

    edit.setPlainText(u"before"_s);
    clsFileIO().FillTxtFromFile(write(u"about.txt"_s, limit + "x"), &edit, kFalse);
    ASSERT_EQ(presenter.boxes.size(), 1);
    EXPECT_EQ(presenter.boxes[0].title, u"Error!"_s);
    EXPECT_EQ(presenter.boxes[0].text, u"File too large to View!"_s);
    EXPECT_EQ(presenter.boxes[0].style, 48);
    EXPECT_EQ(edit.toPlainText(), u"before"_s);
}

TEST_F(FileIO, FillTxtFromFileSetsTheDefaultTextOfEachKindOfBox)
{
    const QString file = write(u"about.txt"_s, "Caf\xE9\r\nline\rlast");
    const QString expected = u"Caf\u00E9\nline\nlast"_s;
    QPlainTextEdit plain;
    QLabel label;
    QLineEdit line;
    // The text lands in plainText for a QPlainTextEdit and in text for a QLabel or QLineEdit; CR
    // LF and lone CR become LF, and the bytes decode through Windows-1252.
    for (QObject* box : {static_cast<QObject*>(&plain), static_cast<QObject*>(&label)}) {
        clsFileIO().FillTxtFromFile(file, box, kFalse);
        EXPECT_EQ(box->property(box == &plain ? "plainText" : "text").toString(), expected);
    }
    clsFileIO().FillTxtFromFile(write(u"one.txt"_s, "single"), &line, kFalse);
    EXPECT_EQ(line.text(), u"single"_s);
    EXPECT_TRUE(presenter.boxes.isEmpty());
}

TEST_F(FileIO, FillTxtFromFileUnscramblesLinesBetweenPlainBreaks)
{
    const clsEncrypt encrypt;
    const QString first = u"Secret \u00E9 line"_s;
    const QString second = u"second | line"_s;
    const QByteArray crLf = platform::toWindows1252(encrypt.EncryptString(first)) + "\r\n"
                            + platform::toWindows1252(encrypt.EncryptString(second)) + "\r\n";
    QByteArray lf = crLf;
    lf.replace("\r\n", "\n");
    // With the unscramble flag on, each scrambled line comes back as its plain text, including a
    // '|' inside a line. CR LF and LF files must give the same text, each line followed by a
    // newline.
    for (const QByteArray& bytes : {crLf, lf}) {
        QPlainTextEdit edit;
        clsFileIO().FillTxtFromFile(write(u"secret.txt"_s, bytes), &edit, kTrue);
        EXPECT_EQ(edit.toPlainText(), first + u'\n' + second + u'\n');
    }
    EXPECT_TRUE(presenter.boxes.isEmpty());
}

TEST_F(FileIO, FillTxtFromFileReportsMissingFileAndMissingBox)
{
    QPlainTextEdit edit(u"before"_s);
    // A missing file reports kErrFileNotFound and leaves the old text; a null box is reported as
    // kErrObjectNotSet.
    clsFileIO().FillTxtFromFile(path(u"missing.txt"_s), &edit, kFalse);
    expectSysError(u"FillTxtFromFile"_s, platform::kErrFileNotFound);
    EXPECT_EQ(edit.toPlainText(), u"before"_s);

    presenter.boxes.clear();
    clsFileIO().FillTxtFromFile(write(u"about.txt"_s, "x"), nullptr, kFalse);
    expectSysError(u"FillTxtFromFile"_s, platform::kErrObjectNotSet);
}

} // namespace
