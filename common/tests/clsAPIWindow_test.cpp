/*
 * Tests clsAPIWindow against the program's own forms, a scripted source of foreign windows and a
 * window that a helper thread registers. The tests cover showing, counting, finding, reading
 * titles, checking existence, closing, floating and the child-window walk. The fixture owns the
 * forms it makes and frees them when it is destroyed.
 */
#include "common/clsAPIWindow.h"
#include "platform/ui/FormLifetime.h"
#include "platform/system/ForeignWindows.h"
#include "platform/ui/WindowHandle.h"
#include "platform/testing/TestForm.h"
#include "platform/testing/WindowThread.h"

#include <QDeadlineTimer>
#include <QGroupBox>
#include <QLabel>
#include <QMutex>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;
using platform::testing::TestForm;
using platform::testing::WindowThread;

namespace {

// Windows of another program, as the layer that reaches them would list them.
class OtherProgram final : public platform::ForeignWindowSource {
public:
    // Installs itself as the foreign window source for its lifetime and puts the previous source
    // back when destroyed, so scopes nest.
    OtherProgram() : previous_(platform::foreignWindowSource()) { platform::setForeignWindowSource(this); }
    ~OtherProgram() override { platform::setForeignWindowSource(previous_); }

    QList<platform::WindowEntry> windows() override { return entries; }
    // Records each show request and always reports success with 1.
    int showWindow(std::int32_t handle, int command) override
    {
        shown.append({handle, command});
        return 1;
    }
    void closeWindow(std::int32_t handle) override { closed.append(handle); }

    // One foreign window, given by its handle, class and title.
    QList<platform::WindowEntry> entries{{0x7000001, u"ZephloMain"_s, u"Zephlo - Song 2"_s}};
    QList<std::pair<std::int32_t, int>> shown;
    QList<std::int32_t> closed;

private:
    platform::ForeignWindowSource* previous_;
};

class Windows : public ::testing::Test {
protected:
    TestForm* window(const QString& caption)
    {
        // Object names come from the count so far, giving frm0, frm1 and so on, each unique within
        // the fixture.
        made.push_back(std::make_unique<TestForm>(u"frm"_s + QString::number(made.size()), caption));
        return made.back().get();
    }
    static std::int32_t handle(QWidget* widget) { return platform::windowHandle(widget); }

    std::vector<std::unique_ptr<TestForm>> made;
    clsAPIWindow api;
};

TEST_F(Windows, ShowWindowRunsTheShowCommandsAndMinusOneShowsNormally)
{
    struct Case {
        std::int16_t style;
        bool visible;
        Qt::WindowStates states;
    };
    // Each call returns 1 or 0 for whether the window was visible before it, so the first call
    // gives 0. Each state builds on the one before, so the order of the cases matters.
    const Case cases[] = {
        {-1, true, Qt::WindowNoState},
        {1, true, Qt::WindowNoState},
        {0, false, Qt::WindowNoState},
        {6, true, Qt::WindowMinimized},
        {3, true, Qt::WindowMaximized},
        {2, true, Qt::WindowMinimized | Qt::WindowMaximized}, // minimised from maximised
        {9, true, Qt::WindowMaximized},                      // and back as it was before
        {9, true, Qt::WindowNoState},
        {5, true, Qt::WindowNoState},
    };
    TestForm* form = window(u"Main"_s);
    int wasVisible = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(api.ShowWindow(handle(form), c.style), wasVisible) << c.style;
        EXPECT_EQ(form->isVisible(), c.visible) << c.style;
        EXPECT_EQ(form->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized), c.states) << c.style;
        wasVisible = c.visible ? 1 : 0;
    }
    // Handle 0 names no window and gives 0.
    EXPECT_EQ(api.ShowWindow(0, 1), 0);
}

TEST_F(Windows, WindowCountCountsEveryWindowOrMatchingTitles)
{
    // Windows left by other tests are counted first, so only the new ones are compared.
    const std::int16_t before = api.GetWindowCount(u""_s, kFalse);
    window(u"MP3 Browser 1"_s);
    window(u"MP3 browser 2"_s);
    window(u""_s)->setWindowTitle(u""_s);
    const OtherProgram other;

    // The count rises by four: the three forms, the untitled one included, and the foreign window.
    EXPECT_EQ(api.GetWindowCount(u""_s, kFalse), before + 4);
    // With kTrue the text is a part of the title matched without regard to case, so "browser"
    // finds both MP3 forms.
    EXPECT_EQ(api.GetWindowCount(u"browser"_s, kTrue), 2);
    EXPECT_EQ(api.GetWindowCount(u"MP3 Browser 1"_s, kFalse), 1);
    // With kFalse the whole title must match, case included.
    EXPECT_EQ(api.GetWindowCount(u"mp3 browser 1"_s, kFalse), 0);
    EXPECT_EQ(api.GetWindowCount(u"SONG"_s, kTrue), 1);
}

TEST_F(Windows, FindsWindowsByClassOrByTitle)
{
    TestForm* main = window(u"Jubilox - Catalogue"_s);
    const OtherProgram other;
    // The class is compared without regard to case.
    EXPECT_EQ(api.GetWindowHandle(u"zephlomain"_s, u""_s, kFalse), 0x7000001);
    // An unknown class does not stop a match on the exact title.
    EXPECT_EQ(api.GetWindowHandle(u"NoSuchClass"_s, u"Jubilox - Catalogue"_s, kFalse), handle(main));
    EXPECT_EQ(api.GetWindowHandle(u""_s, u"jubilox"_s, kTrue), handle(main));
    // A partial title needs the kTrue flag.
    EXPECT_EQ(api.GetWindowHandle(u""_s, u"jubilox"_s, kFalse), 0);
    EXPECT_EQ(api.GetWindowHandle(u""_s, u""_s, kTrue), 0);
    // Empty or blank text finds nothing, whichever flag is given.
    EXPECT_EQ(api.GetWindowHandle(u""_s, u"  "_s, kFalse), 0);
}

TEST_F(Windows, FullWindowTextByHandleOrByPartOfTheTitle)
{
    TestForm* main = window(u"Jubilox - Catalogue"_s);
    const OtherProgram other;
    EXPECT_EQ(api.GetFullWindowText(handle(main), u""_s), u"Jubilox - Catalogue"_s);
    EXPECT_EQ(api.GetFullWindowText(0x7000001, u""_s), u"Zephlo - Song 2"_s);
    EXPECT_EQ(api.GetFullWindowText(0, u"zephlo"_s), u"Zephlo - Song 2"_s);
    EXPECT_EQ(api.GetFullWindowText(0, u"nothing like it"_s), u""_s);
    EXPECT_EQ(api.GetFullWindowText(0x7000005, u""_s), u""_s);

    // Titles are read up to 32000 characters; one more gives empty text rather than a cut one.
    main->setWindowTitle(QString(32001, u'x'));
    EXPECT_EQ(api.GetFullWindowText(handle(main), u""_s), u""_s);
    main->setWindowTitle(QString(32000, u'x'));
    EXPECT_EQ(api.GetFullWindowText(handle(main), u""_s).size(), 32000);
}

TEST_F(Windows, AnUnloadedWindowNoLongerExists)
{
    TestForm* form = window(u"Search"_s);
    const std::int32_t hwnd = handle(form);
    EXPECT_EQ(api.IsExistingWindow(hwnd), kTrue);
    // "SEARCH" finds "Search", so KillWindow ignores case; the form is unloaded and its handle
    // stops existing.
    api.KillWindow(u"SEARCH"_s, kFalse);
    EXPECT_EQ(api.IsExistingWindow(hwnd), kFalse);
    EXPECT_EQ(api.IsExistingWindow(0), kFalse);
}

TEST_F(Windows, KillWindowAsksOtherProgramsToClose)
{
    OtherProgram other;
    // Part of the foreign title is enough, and the request reaches the foreign source as a close.
    api.KillWindow(u"song 2"_s, kFalse);
    EXPECT_EQ(other.closed, QList<std::int32_t>{0x7000001});
}

TEST_F(Windows, WindowsThatOtherProgramsRegisterAreFoundTitledShownAndClosed)
{
    QMutex mutex;
    QList<platform::WindowMessage> received;
    // The window lives on its own thread; its handler records every message under the mutex and
    // answers 1.
    WindowThread player(u"Zephlo v1.x"_s, u"Song - Zephlo"_s, [&](const platform::WindowMessage& message) {
        const QMutexLocker lock(&mutex);
        received.append(message);
        return std::optional<std::int32_t>(1);
    });
    // Lookups only work once the thread has registered the window.
    ASSERT_TRUE(player.waitRegistered());
    const std::int32_t handle = player.handle();

    // The class registered by the thread is matched without regard to case.
    EXPECT_EQ(api.GetWindowHandle(u"zephlo v1.x"_s, u""_s, kFalse), handle);
    EXPECT_EQ(api.GetFullWindowText(handle, u""_s), u"Song - Zephlo"_s);
    EXPECT_EQ(api.GetFullWindowText(0, u"- zephlo"_s), u"Song - Zephlo"_s);
    EXPECT_EQ(api.IsExistingWindow(handle), kTrue);
    EXPECT_EQ(api.ShowWindow(handle, 9), 1);
    api.KillWindow(u"Song"_s, kTrue);
    // Two messages arrive in this order: the one from ShowWindow carrying 9, then the one from
    // KillWindow.
    const QList<platform::WindowMessage> expected = {{true, 0x18, 9, 0, {}}, {false, 0x10, 0, 0, {}}};
    const auto messages = [&] {
        const QMutexLocker lock(&mutex);
        return received;
    };
    // The close is posted: it arrives in its own time.
    const QDeadlineTimer deadline(10000);
    // Polls every 5 ms for up to ten seconds, reading the list under the mutex.
    while (messages().size() < expected.size() && !deadline.hasExpired())
        QThread::msleep(5);
    EXPECT_EQ(messages(), expected);
}

TEST_F(Windows, FloatTopKeepsThePlaceAndFloatParentSetsTheOwner)
{
    TestForm* owner = window(u"Main"_s);
    TestForm* splash = window(u"Splash"_s);
    splash->setGeometry(40, 50, 200, 100);
    splash->show();
    const QRect place = splash->geometry();

    // Changing window flags hides a Qt widget, so visibility and position are checked after the
    // change.
    api.FloatTop(handle(splash), kTrue);
    EXPECT_TRUE(splash->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(splash->geometry(), place);
    api.FloatTop(handle(splash), kFalse);
    EXPECT_FALSE(splash->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    // The owner is shown so it has a native window to act as the transient parent.
    owner->show();
    api.FloatParent(handle(splash), handle(owner));
    EXPECT_EQ(splash->windowHandle()->transientParent(), owner->windowHandle());
    // Without the owner argument, the owner is cleared.
    api.FloatParent(handle(splash));
    EXPECT_EQ(splash->windowHandle()->transientParent(), nullptr);
}

class ChildWindows : public Windows {
protected:
    // From front to back the children are the blank widget, the Save button and the group box,
    // with Album in front of Artist inside the group.
    ChildWindows()
    {
        // Front to back: the last child made is in front.
        auto* group = new QGroupBox(u"Tag Fields"_s, form);
        new QLabel(u"Artist"_s, group);
        new QLabel(u"Album"_s, group);
        new QPushButton(u"Save"_s, form);
        blank = new QWidget(form);
    }
    TestForm* form = window(u"Tag Editor"_s);
    QWidget* blank = nullptr;
};

TEST_F(ChildWindows, CountsEveryTitledChildOrAlsoTheBlankOnes)
{
    platform::Flag blanks = kFalse;
    // The titled children are the group, its two labels and the button, 4 in all; counting blanks
    // adds the bare widget for 5.
    EXPECT_EQ(api.IterateChildWindows(u""_s, kFalse, handle(form), blanks, kFalse, kTrue), u"4"_s);
    blanks = kTrue;
    EXPECT_EQ(api.IterateChildWindows(u""_s, kFalse, handle(form), blanks, kFalse, kTrue), u"5"_s);
    // Without a reset the count goes on.
    EXPECT_EQ(api.IterateChildWindows(u"al"_s, kTrue, handle(form), blanks, kFalse, kFalse), u"6"_s);
    EXPECT_EQ(blanks, kFalse);
    // "album" with kFalse still matches "Album", so whole-title matching here ignores case.
    EXPECT_EQ(api.IterateChildWindows(u"album"_s, kFalse, handle(form), blanks, kFalse, kTrue), u"1"_s);
}

TEST_F(ChildWindows, QuitFirstGivesTheFirstMatchAndStopsUntilReset)
{
    platform::Flag blanks = kFalse;
    // The blank widget in front is skipped, so the first titled child is "Save".
    EXPECT_EQ(api.IterateChildWindows(u""_s, kFalse, handle(form), blanks, kTrue, kTrue), u"Save"_s);
    // After a quit, the walk stays stopped until a reset and gives empty text.
    EXPECT_EQ(api.IterateChildWindows(u"fi"_s, kTrue, handle(form), blanks, kTrue, kFalse), u""_s);
    EXPECT_EQ(api.IterateChildWindows(u"fi"_s, kTrue, handle(form), blanks, kTrue, kTrue), u"Tag Fields"_s);
    // The walk reaches the labels inside the group box.
    EXPECT_EQ(api.IterateChildWindows(u"artist"_s, kFalse, handle(form), blanks, kTrue, kTrue), u"Artist"_s);
}

TEST_F(ChildWindows, AWindowThatGoesAwayDuringTheWalkEndsIt)
{
    new QPushButton(u"Close"_s, form);
    // Behind the new front button is the blank control; it goes while the walk yields after the button.
    QTimer::singleShot(0, form, [this] { delete blank; });
    platform::Flag blanks = kTrue;
    // Only the Close button is counted before the deleted control ends the walk.
    EXPECT_EQ(api.IterateChildWindows(u""_s, kFalse, handle(form), blanks, kFalse, kTrue), u"1"_s);
}

} // namespace
