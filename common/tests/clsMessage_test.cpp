/*
 * Checks the message-box helpers of clsMessage through a ScriptedPresenter. The presenter records
 * each box's title, text and style, counts beeps and notes the pointer in use while a box is up,
 * and answers with the default button unless told otherwise. One parameterised suite covers the
 * fixed titles, texts and style numbers of every box kind. Further tests cover the default-button
 * argument being written back and the pointer handling. They also cover MsgSysError, which reports
 * the current or a passed error, appends a record to a log file in the application folder and
 * drops one busy level of clsMouse.
 */
#include "common/clsApp.h"
#include "common/clsMessage.h"
#include "common/clsMouse.h"
#include "platform/core/Clock.h"
#include "platform/core/CurrentError.h"
#include "platform/ui/MousePointer.h"
#include "platform/testing/ScriptedPresenter.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::testing::ScriptedPresenter;

namespace {

// One row of the parameterised suite; call wraps the member under test so that members without a
// result answer 0.
struct BoxCase {
    const char* name;
    std::function<int(const clsMessage&)> call;
    QString title;
    QString text;
    int style;
    int expectedResult; // what the default button answers
};

class MessageBoxes : public ::testing::TestWithParam<BoxCase> {};

TEST_P(MessageBoxes, ShowTitleTextStyleAndBeepFirst)
{
    const BoxCase& c = GetParam();
    ScriptedPresenter presenter;
    // The presenter is created first because boxes are only recorded while it exists.
    const int result = c.call(clsMessage());
    ASSERT_EQ(presenter.boxes.size(), 1);
    EXPECT_EQ(presenter.boxes[0].title, c.title);
    EXPECT_EQ(presenter.boxes[0].text, c.text);
    EXPECT_EQ(presenter.boxes[0].style, c.style);
    EXPECT_EQ(presenter.beeps, 1);
    EXPECT_EQ(result, c.expectedResult);
}

// Read from the rows: asking for default 7 on a box without cancel adds 256 to the style, asking
// for 2 on a box with cancel adds 512, and 6 adds nothing. A value of 256 is taken as already
// being a style value, and that box still answers 7. MsgSaveChanges uses the three-button question
// style and answers 6.
INSTANTIATE_TEST_SUITE_P(
    Boxes, MessageBoxes,
    ::testing::Values(
        BoxCase{"Warning", [](const clsMessage& m) { m.MsgWarning(u"careful"_s); return 0; }, u"Warning!"_s,
                u"careful"_s, 48, 0},
        BoxCase{"Error", [](const clsMessage& m) { m.MsgError(u"broken"_s); return 0; }, u"Error!"_s, u"broken"_s, 48, 0},
        BoxCase{"Info", [](const clsMessage& m) { m.MsgInfo(u"done"_s); return 0; }, u"Information!"_s, u"done"_s, 64, 0},
        BoxCase{"YesNoDefaultNo", [](const clsMessage& m) { return m.MsgYesNoCancel(u"q"_s, 7, platform::kFalse); },
                u"Select Option?"_s, u"q"_s, 32 + 4 + 256, 7},
        BoxCase{"YesNoCancelDefaultCancel",
                [](const clsMessage& m) { return m.MsgYesNoCancel(u"q"_s, 2, platform::kTrue); }, u"Select Option?"_s,
                u"q"_s, 32 + 3 + 512, 2},
        BoxCase{"YesNoCancelDefaultYes", [](const clsMessage& m) { return m.MsgYesNoCancel(u"q"_s, 6, platform::kTrue); },
                u"Select Option?"_s, u"q"_s, 32 + 3, 6},
        BoxCase{"YesNoStyleValuePassesThrough",
                [](const clsMessage& m) { return m.MsgYesNoCancel(u"q"_s, 256, platform::kFalse); }, u"Select Option?"_s,
                u"q"_s, 32 + 4 + 256, 7},
        BoxCase{"OkCancelDefaultCancel", [](const clsMessage& m) { return m.MsgOkCancel(u"go?"_s, 2); },
                u"Select Option?"_s, u"go?"_s, 32 + 1 + 256, 2},
        BoxCase{"OkCancelDefaultOk", [](const clsMessage& m) { return m.MsgOkCancel(u"go?"_s, 1); }, u"Select Option?"_s,
                u"go?"_s, 32 + 1, 1},
        BoxCase{"SaveChanges", [](const clsMessage& m) { return m.MsgSaveChanges(); }, u"Select Option?"_s,
                u"The current record has been updated, do you want to save your changes?"_s, 32 + 3, 6},
        BoxCase{"ChangeWarning", [](const clsMessage& m) { m.MsgChangeWarning(); return 0; }, u"Warning!"_s,
                u"Any Changes currently not saved will NOT\rbe reflected in this report !"_s, 48, 0}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The default-button argument is taken by reference and replaced with the style value it stood
// for, 7 and 2 both becoming 256 here.
TEST(MessageBoxes, DefaultButtonIsWrittenBackAsStyleValue)
{
    ScriptedPresenter presenter;
    QVariant yesNo = 7;
    clsMessage().MsgYesNoCancel(u"q"_s, yesNo, platform::kFalse);
    EXPECT_EQ(yesNo.toInt(), 256);
    std::int16_t okCancel = 2;
    clsMessage().MsgOkCancel(u"q"_s, okCancel);
    EXPECT_EQ(okCancel, 256);
}

TEST(MessageBoxes, ScriptedAnswerIsReturned)
{
    ScriptedPresenter presenter;
    // A scripted answer overrides the default button's number.
    presenter.answer(2);
    EXPECT_EQ(clsMessage().MsgYesNoCancel(u"q"_s, 6, platform::kTrue), 2);
}

TEST(MessageBoxes, ShownUnderDefaultPointerAndPointerRestoredAfter)
{
    ScriptedPresenter presenter;
    // The box must be shown with the default pointer and the hourglass put back afterwards.
    platform::setScreenMousePointer(platform::MousePointer::kHourglass);
    clsMessage().MsgInfo(u"x"_s);
    EXPECT_EQ(presenter.pointersDuringBoxes.at(0), platform::MousePointer::kDefault);
    EXPECT_EQ(platform::screenMousePointer(), platform::MousePointer::kHourglass);
    // Reset so later tests do not start under the hourglass.
    platform::setScreenMousePointer(platform::MousePointer::kDefault);
}

class SysError : public ::testing::Test {
protected:
    // The log goes to the application folder under the name held in application string 210, and
    // string 10 supplies the version field; the clock is frozen so the date and time fields are
    // known.
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        clsApp().LetAppPath(home.path());
        clsApp().SetAppString(210, u"errors.log"_s);
        clsApp().SetAppString(10, u"Version 9.9"_s);
        platform::setClockNow(QDateTime(QDate(2001, 3, 5), QTime(7, 8, 9)));
    }

    // An empty date-time returns the clock to real time.
    void TearDown() override { platform::setClockNow({}); }

    // Splits the log on CRLF after dropping the final terminator, so one record gives one line; a
    // missing log gives an empty list.
    QStringList logLines() const
    {
        QFile log(home.filePath(u"errors.log"_s));
        if (!log.open(QIODevice::ReadOnly))
            return {};
        QString text = QString::fromUtf8(log.readAll());
        if (text.endsWith(u"\r\n"_s))
            text.chop(2);
        return text.split(u"\r\n"_s);
    }

    QTemporaryDir home;
    ScriptedPresenter presenter;
};

TEST_F(SysError, ShowsReportOfCurrentErrorAndLogsIt)
{
    platform::CurrentError::set(platform::ErrorInfo{53, u"File not found"_s, u"Common"_s});
    clsMessage().MsgSysError(u"LoadList"_s);

    ASSERT_EQ(presenter.boxes.size(), 1);
    EXPECT_EQ(presenter.boxes[0].title, u"Error!"_s);
    EXPECT_EQ(presenter.boxes[0].text, u"Error : 53 ' File not found ' in Common from LoadList"_s);
    EXPECT_EQ(presenter.boxes[0].style, 48);

    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 1);
    // A record is six pipe-separated fields: date as day/month/year, time, number, description,
    // the report text without its "Error : " prefix, and the version string.
    const QStringList fields = lines[0].split(u'|');
    ASSERT_EQ(fields.size(), 6);
    EXPECT_EQ(fields[0], u"05/03/2001"_s);
    EXPECT_EQ(fields[1], u"07:08:09"_s);
    EXPECT_EQ(fields[2], u"53"_s);
    EXPECT_EQ(fields[3], u"File not found"_s);
    EXPECT_EQ(fields[4], u"53 ' File not found ' in Common from LoadList"_s);
    EXPECT_EQ(fields[5], u"Version 9.9"_s);
}

TEST_F(SysError, PassedErrorObjectWinsOverCurrentErrorAndPipesStayUnescaped)
{
    platform::CurrentError::set(platform::ErrorInfo{1, u"other"_s, u"x"_s});
    const platform::ErrorInfo passed{-2147467259, u"a|b"_s, u"Ledra"_s};
    clsMessage().MsgSysError(u"Proc"_s, &passed);
    // Pipes in the description are written as they are, so the record is checked with contains
    // rather than split into fields.
    EXPECT_EQ(presenter.boxes.at(0).text, u"Error : -2147467259 ' a|b ' in Ledra from Proc"_s);
    EXPECT_TRUE(logLines().at(0).contains(u"|-2147467259|a|b|-2147467259 ' a|b ' in Ledra from Proc|"_s));
}

TEST_F(SysError, PopsOneBusyLevel)
{
    platform::CurrentError::set(platform::ErrorInfo{5, u"x"_s, u"y"_s});
    // Two busy levels are taken; MsgSysError releases one, and the last HourGlassOff restores the
    // default pointer.
    clsMouse().HourGlassOn(platform::kFalse);
    clsMouse().HourGlassOn(platform::kFalse);
    clsMessage().MsgSysError(u"P"_s);
    EXPECT_EQ(clsMouse::busyLevel(), 1);
    clsMouse().HourGlassOff();
    EXPECT_EQ(platform::screenMousePointer(), platform::MousePointer::kDefault);
}

TEST_F(SysError, UnwritableLogShowsNumberAndDescription)
{
    // A folder where the log file should be makes the append fail.
    ASSERT_TRUE(QDir(home.path()).mkdir(u"errors.log"_s));
    platform::CurrentError::set(platform::ErrorInfo{75, u"Path/File access error"_s, u"Common"_s});
    // When the append fails, a second Error! box shows the error number and description joined by
    // a comma.
    clsMessage().MsgSysError(u"P"_s);
    ASSERT_EQ(presenter.boxes.size(), 2);
    EXPECT_EQ(presenter.boxes[1].title, u"Error!"_s);
    EXPECT_EQ(presenter.boxes[1].text, u"75, Path/File access error"_s);
}

} // namespace
