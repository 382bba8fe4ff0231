/*
 * Checks clsMenu::ShowPopUpMenu against a ScriptedPopupPresenter, which records every popup it is
 * asked to show and answers with a scripted entry number. Each case scripts the choice and calls
 * ShowPopUpMenu with a pipe-separated caption list and an owner handle. It then compares the
 * returned number, and the entries, owner and position the presenter recorded. The scripted choice
 * counts every shown entry, while the returned number skips separators.
 */
#include "common/clsMenu.h"
#include "platform/ui/WindowHandle.h"
#include "platform/testing/ScriptedPopupPresenter.h"

#include <QCursor>
#include <QWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::testing::ScriptedPopupPresenter;

namespace {

class PopUpMenu : public ::testing::Test {
protected:
    QWidget owner;
    // Members initialise in declaration order, so owner is built before its handle is taken here.
    const std::int32_t hwnd = platform::windowHandle(&owner);
    ScriptedPopupPresenter presenter;
};

TEST_F(PopUpMenu, ReturnsTheNumberOfTheChosenCaptionWithoutSeparators)
{
    struct Case {
        const char* name;
        QString captions;
        int choose; // entry shown, separators counted; 0 dismisses
        QStringList shown;
        std::int16_t result;
    };
    // Worked case: for "Open|-|Close" the presenter picks its third entry, Close; the lone dash is
    // not counted, so the result is 2. An empty caption between two pipes stays a countable entry,
    // and a list holding only a separator yields 0.
    const Case cases[] = {
        {"First", u"Select All|Invert Selection"_s, 1, {u"Select All"_s, u"Invert Selection"_s}, 1},
        {"Second", u"Select All|Invert Selection"_s, 2, {u"Select All"_s, u"Invert Selection"_s}, 2},
        {"AfterASeparator", u"Open|-|Close"_s, 3, {u"Open"_s, u"-"_s, u"Close"_s}, 2},
        {"SeparatorOnly", u"-"_s, 1, {u"-"_s}, 0},
        {"EmptyCaptionIsAnEntry", u"A||B"_s, 3, {u"A"_s, u""_s, u"B"_s}, 3},
        {"EmptyCaptionCanBeChosen", u"A||B"_s, 2, {u"A"_s, u""_s, u"B"_s}, 2},
        {"CaptionsAreTrimmed", u" a | - |b "_s, 3, {u"a"_s, u"-"_s, u"b"_s}, 2},
        {"OnlyALoneDashIsASeparator", u"--|-x"_s, 2, {u"--"_s, u"-x"_s}, 2},
        {"Dismissed", u"A|B"_s, 0, {u"A"_s, u"B"_s}, 0},
        {"EmptyList", u""_s, 1, {u""_s}, 1},
    };
    for (const Case& c : cases) {
        presenter.answer(c.choose);
        EXPECT_EQ(clsMenu().ShowPopUpMenu(hwnd, c.captions, 10, 20), c.result) << c.name;
        // ASSERT stops the case before last() is called on an empty list.
        ASSERT_FALSE(presenter.popups.isEmpty()) << c.name;
        EXPECT_EQ(presenter.popups.last().entries, c.shown) << c.name;
        EXPECT_EQ(presenter.popups.last().owner, &owner) << c.name;
    }
}

TEST_F(PopUpMenu, OpensAtTheGivenPlaceOnlyWhenBothCoordinatesAreGiven)
{
    QCursor::setPos(123, 45);
    // The position is read back rather than taken as (123, 45), since the windowing system may not
    // place the cursor exactly there.
    const QPoint cursor = QCursor::pos();
    struct Case {
        const char* name;
        std::optional<std::int32_t> x;
        std::optional<std::int32_t> y;
        QPoint at;
    };
    // A zero or missing coordinate means not given, so the popup falls back to the cursor;
    // negative values are still honoured as a place.
    const Case cases[] = {
        {"Both", 300, 200, QPoint(300, 200)},
        {"YZero", 300, 0, cursor},
        {"XZero", 0, 200, cursor},
        {"NoY", 300, std::nullopt, cursor},
        {"Neither", std::nullopt, std::nullopt, cursor},
        {"Negative", -5, -7, QPoint(-5, -7)},
    };
    for (const Case& c : cases) {
        clsMenu().ShowPopUpMenu(hwnd, u"A"_s, c.x, c.y);
        ASSERT_FALSE(presenter.popups.isEmpty()) << c.name;
        EXPECT_EQ(presenter.popups.last().at, c.at) << c.name;
    }
}

TEST_F(PopUpMenu, NeedsAnOwnerWindow)
{
    presenter.answer(1);
    // Handle 0 names no window, so nothing is shown and 0 is returned even though an answer is
    // scripted.
    EXPECT_EQ(clsMenu().ShowPopUpMenu(0, u"A|B"_s), 0);
    // The handle of a widget that has been deleted is refused in the same way.
    QWidget* gone = new QWidget;
    const std::int32_t goneHandle = platform::windowHandle(gone);
    delete gone;
    EXPECT_EQ(clsMenu().ShowPopUpMenu(goneHandle, u"A|B"_s), 0);
    EXPECT_TRUE(presenter.popups.isEmpty());
}

} // namespace
