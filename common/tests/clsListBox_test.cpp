/*
 * Runs clsListBox members against both QListWidget and QComboBox through a Control wrapper that
 * counts selection-change signals. A ScriptedPresenter records the message boxes and beeps that
 * members produce instead of showing them. The cases cover finding and selecting entries,
 * column-wise duplicate checks, removal of blank entries, and adding single or split items. They
 * also cover how errors are reported or thrown, tab-stop conversion and horizontal scrolling.
 * Fixtures that reach the error path first point clsApp at a temporary folder.
 */
#include "common/clsApp.h"
#include "common/clsListBox.h"
#include "platform/ui/ListControl.h"
#include "platform/core/RuntimeError.h"
#include "platform/testing/ScriptedPresenter.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;
using platform::testing::ScriptedPresenter;

namespace {

// Picks the widget Control builds, and parametrised suites run every case on both kinds.
enum class Kind { ListBox, ComboBox };

// A list or combo box holding the entries, counting its click signals.
struct Control {
    Control(Kind kind, const QStringList& entries)
    {
        if (kind == Kind::ListBox) {
            auto* list = new QListWidget;
            list->addItems(entries);
            // Clearing the selection after adding leaves each case starting with no current entry,
            // so the expected -1 results mean "nothing selected".
            list->setCurrentRow(-1);
            // Connected only after the reset, so building the control never counts as a click;
            // each later change of the current row adds one.
            QObject::connect(list, &QListWidget::currentRowChanged, [this] { ++clicks; });
            widget.reset(list);
        } else {
            auto* combo = new QComboBox;
            combo->addItems(entries);
            combo->setCurrentIndex(-1);
            QObject::connect(combo, &QComboBox::currentIndexChanged, [this] { ++clicks; });
            widget.reset(combo);
        }
    }

    // Reads texts through platform::ListControl, so one loop serves either widget type and shows
    // that members left the entries unchanged.
    QStringList entries() const
    {
        const platform::ListControl list(widget.get());
        QStringList texts;
        for (int i = 0; i < list.count(); ++i)
            texts.append(list.text(i));
        return texts;
    }

    int current() const
    {
        if (auto* list = qobject_cast<QListWidget*>(widget.get()))
            return list->currentRow();
        // Any widget that is not a QListWidget is taken to be the combo box built in the
        // constructor.
        return qobject_cast<QComboBox*>(widget.get())->currentIndex();
    }

    std::unique_ptr<QWidget> widget;
    int clicks = 0;
};

// "Abc" and "abd" share the prefix "ab" in different letter case, which separates first-match,
// prefix and exact behaviour.
const QStringList kEntries{u"Abc"_s, u"abd"_s, u"Rock music"_s, u"x"_s};

struct FindCase {
    const char* name;
    QString value;
    platform::Flag lSetIndex;
    std::int16_t nDefIndex;
    platform::Flag lExact;
    std::int16_t result;
    // current is the row selected after the call; result is what SetListItem returned.
    int current; // -1: none
};

class SetListItemTest : public ::testing::TestWithParam<Kind> {};

TEST_P(SetListItemTest, FindsAndSelectsAsTheListMessagesDo)
{
    // Traces: "ab" as a prefix stops at "Abc" (0); "ABD" exact hits "abd" (1); "zz" returns -1 but
    // still selects default 0. A default of 9 is past the list and selects nothing. A flag of 1,
    // unlike kTrue, finds "x" at 3 without selecting it.
    const FindCase cases[] = {
        {"PrefixIgnoresCase", u"ab"_s, kTrue, -1, kFalse, 0, 0},
        {"ExactIgnoresCase", u"ABD"_s, kTrue, -1, kTrue, 1, 1},
        {"ExactNeedsTheWholeEntry", u"ab"_s, kTrue, -1, kTrue, -1, -1},
        {"MissingSelectsTheDefault", u"zz"_s, kTrue, 0, kFalse, -1, 0},
        {"MissingWithoutDefaultSelectsNothing", u"zz"_s, kTrue, -1, kTrue, -1, -1},
        {"DefaultBeyondTheListSelectsNothing", u"zz"_s, kTrue, 9, kTrue, -1, -1},
        {"EmptyValueFindsTheFirstPrefix", u""_s, kTrue, -1, kFalse, 0, 0},
        {"OnlyTrueSelects", u"x"_s, 1, -1, kTrue, 3, -1},
        {"FindOnly", u"x"_s, kFalse, -1, kTrue, 3, -1},
    };
    for (const FindCase& c : cases) {
        // A fresh control per case keeps one case's selection from affecting the next.
        Control control(GetParam(), kEntries);
        EXPECT_EQ(clsListBox().SetListItem(control.widget.get(), c.value, c.lSetIndex, c.nDefIndex, kFalse, c.lExact),
                  c.result)
            << c.name;
        EXPECT_EQ(control.current(), c.current) << c.name;
        // Finding never adds, removes or reorders entries, whatever the flags.
        EXPECT_EQ(control.entries(), kEntries) << c.name;
    }
}

TEST_P(SetListItemTest, ClickFiresOnlyWhenAskedFor)
{
    // Any non-zero lEvent, kTrue or 1, must raise exactly one change signal, zero must raise none,
    // and signals must be unblocked afterwards in every case.
    for (const platform::Flag lEvent : {kTrue, platform::Flag{1}, kFalse}) {
        Control control(GetParam(), kEntries);
        clsListBox().SetListItem(control.widget.get(), u"rock MUSIC"_s, kTrue, -1, lEvent, kTrue);
        EXPECT_EQ(control.current(), 2) << lEvent;
        EXPECT_EQ(control.clicks, lEvent != 0 ? 1 : 0) << lEvent;
        EXPECT_FALSE(control.widget->signalsBlocked()) << lEvent;
    }
}

TEST_P(SetListItemTest, EmptyListGivesZeroAndSelectsNothing)
{
    Control control(GetParam(), {});
    // An empty list returns 0, not -1, and selects nothing even with default index 0 and lEvent
    // set.
    EXPECT_EQ(clsListBox().SetListItem(control.widget.get(), u"a"_s, kTrue, 0, kTrue, kTrue), 0);
    EXPECT_EQ(control.current(), -1);
    EXPECT_EQ(control.clicks, 0);
}

INSTANTIATE_TEST_SUITE_P(Controls, SetListItemTest, ::testing::Values(Kind::ListBox, Kind::ComboBox),
                         [](const auto& param) { return param.param == Kind::ListBox ? "ListBox" : "ComboBox"; });

// Columns count from 1 and 0 means the last one; nStart is the first entry index searched. " mp3 "
// is trimmed before comparing. Column 4 of a two- or three-column entry reads as empty, so ""
// matches.
TEST(IsExistingListItem, ComparesOneColumnFromTheStartIndexIgnoringCase)
{
    struct Case {
        const char* name;
        std::int16_t nCol;
        std::int16_t nStart;
        QString value;
        bool found;
    };
    const Case cases[] = {
        {"FirstColumn", 1, 0, u"ROCK"_s, true},
        {"ColumnIsTrimmed", 2, 0, u"mp3"_s, true},
        {"StartPassesTheEntry", 1, 1, u"rock"_s, false},
        {"StartBeyondTheLastEntry", 1, 5, u"pop"_s, false},
        {"LastColumnForZero", 0, 0, u"wav"_s, true},
        {"ColumnBeyondGivesEmpty", 4, 0, u""_s, true},
        {"Missing", 1, 0, u"jazz"_s, false},
    };
    Control control(Kind::ListBox, {u"Rock\t mp3 \tx"_s, u"Pop\twav"_s});
    // Installed so the last check can prove that no box appears when the tell flag is kFalse.
    ScriptedPresenter presenter;
    for (const Case& c : cases) {
        const QVariant result =
            clsListBox().IsExistingListItem(control.widget.get(), u"\t"_s, c.nCol, c.nStart, c.value, kFalse);
        // The result is a QVariant holding kTrue or kFalse rather than a bool, hence toInt.
        EXPECT_EQ(result.toInt(), c.found ? kTrue : kFalse) << c.name;
    }
    EXPECT_TRUE(presenter.boxes.isEmpty());
}

TEST(IsExistingListItem, TellsTheUserWhenAskedAndTheItemExists)
{
    Control control(Kind::ListBox, {u"Rock|x"_s});
    ScriptedPresenter presenter;
    // A miss shows nothing even when the user is to be told.
    clsListBox().IsExistingListItem(control.widget.get(), u"|"_s, 1, 0, u"jazz"_s, kTrue);
    EXPECT_TRUE(presenter.boxes.isEmpty());
    EXPECT_EQ(clsListBox().IsExistingListItem(control.widget.get(), u"|"_s, 1, 0, u"rock"_s, kTrue).toInt(), kTrue);
    ASSERT_EQ(presenter.boxes.size(), 1);
    EXPECT_EQ(presenter.boxes[0].title, u"Information!"_s);
    EXPECT_EQ(presenter.boxes[0].text, u"Item already exists in list!"_s);
    // An empty list never matches, even an empty value.
    const Control empty(Kind::ListBox, {});
    EXPECT_EQ(clsListBox().IsExistingListItem(empty.widget.get(), u"|"_s, 1, 0, u""_s, kTrue).toInt(), kFalse);
}

TEST(ClearBlankListItems, RemovesEmptyAndSpaceOnlyEntries)
{
    for (const Kind kind : {Kind::ListBox, Kind::ComboBox}) {
        // Only entries that are empty or hold nothing but spaces go; a tab-only entry and " b "
        // with surrounding spaces stay, in their original order.
        Control control(kind, {u""_s, u"a"_s, u"   "_s, u""_s, u"\t"_s, u" b "_s, u" "_s});
        clsListBox().ClearBlankListItems(control.widget.get());
        EXPECT_EQ(control.entries(), (QStringList{u"a"_s, u"\t"_s, u" b "_s}));
    }
}

// The first word is the text before the first space, compared case-sensitively. "  Pop" therefore
// has an empty first word and "Pop" is added. An added value is wrapped as prefix + value +
// suffix, and a refused one beeps once with no box.
TEST(AddListItem, AddsUnlessTheFirstWordOfAnEntryEqualsTheValue)
{
    struct Case {
        const char* name;
        QString value;
        bool added;
    };
    const Case cases[] = {
        {"FirstWordMatches", u"Rock"_s, false},
        {"LetterCaseCounts", u"rock"_s, true},
        {"OnlyTheFirstWordCounts", u"music"_s, true},
        {"LeadingBlanksMakeAnEmptyFirstWord", u"Pop"_s, true},
    };
    for (const Case& c : cases) {
        Control control(Kind::ListBox, {u"Rock music"_s, u"  Pop"_s});
        ScriptedPresenter presenter;
        clsListBox().AddListItem(control.widget.get(), c.value, u"<"_s, u">"_s);
        const QStringList expected = c.added ? QStringList{u"Rock music"_s, u"  Pop"_s, u"<"_s + c.value + u">"_s}
                                             : QStringList{u"Rock music"_s, u"  Pop"_s};
        EXPECT_EQ(control.entries(), expected) << c.name;
        EXPECT_EQ(presenter.beeps, c.added ? 0 : 1) << c.name;
        EXPECT_TRUE(presenter.boxes.isEmpty()) << c.name;
    }
}

class AddListItemsTest : public ::testing::Test {
protected:
    // Each test gets a temporary application folder, with app string 210 set to the log file name.
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        clsApp().LetAppPath(home.path());
        clsApp().SetAppString(210, u"errors.log"_s);
    }

    QTemporaryDir home;
    ScriptedPresenter presenter;
};

TEST_F(AddListItemsTest, AddsEveryNonEmptyItemOnce)
{
    struct Case {
        const char* name;
        QString list;
        QString sep;
        platform::Flag clearFirst;
        QStringList expected;
        int beeps;
    };
    // A blank or empty list leaves the box untouched even with clearFirst. Items are trimmed and
    // empty ones skipped, so "a| b ||c" gives a, b, c. In "old|new|new" the first "new" is added,
    // and the existing "old" and the repeat each beep, giving 2.
    const Case cases[] = {
        {"BlankListKeepsTheBoxEvenWhenClearing", u"   "_s, u"|"_s, kTrue, {u"old"_s}, 0},
        {"EmptyListKeepsTheBox", u""_s, u"|"_s, kTrue, {u"old"_s}, 0},
        {"ClearsFirst", u"a| b ||c"_s, u"|"_s, kTrue, {u"a"_s, u"b"_s, u"c"_s}, 0},
        {"AppendsWithoutClearing", u"a"_s, u"|"_s, kFalse, {u"old"_s, u"a"_s}, 0},
        {"SeparatorOfSeveralCharacters", u"a\r\nb"_s, u"\r\n"_s, kTrue, {u"a"_s, u"b"_s}, 0},
        {"PresentItemsBeep", u"old|new|new"_s, u"|"_s, kFalse, {u"old"_s, u"new"_s}, 2},
    };
    for (const Case& c : cases) {
        Control control(Kind::ListBox, {u"old"_s});
        // The presenter is shared by all cases, so beeps are counted as the difference from the
        // start of each case.
        const int beepsBefore = presenter.beeps;
        clsListBox().AddListItems(control.widget.get(), c.list, c.sep, {}, {}, c.clearFirst);
        EXPECT_EQ(control.entries(), c.expected) << c.name;
        EXPECT_EQ(presenter.beeps - beepsBefore, c.beeps) << c.name;
    }
    EXPECT_TRUE(presenter.boxes.isEmpty());
}

TEST_F(AddListItemsTest, WrapsEachItem)
{
    Control control(Kind::ComboBox, {});
    // Prefix and suffix wrap every item: "mp3" becomes "*.mp3 files".
    clsListBox().AddListItems(control.widget.get(), u"mp3|wav"_s, u"|"_s, u"*."_s, u" files"_s, kTrue);
    EXPECT_EQ(control.entries(), (QStringList{u"*.mp3 files"_s, u"*.wav files"_s}));
}

TEST_F(AddListItemsTest, ReportsAFailureAsASystemError)
{
    // Unlike the members below, AddListItems does not throw; it shows error 91 in a message box
    // naming ListControl and AddListItems.
    clsListBox().AddListItems(nullptr, u"a|b"_s, u"|"_s, {}, {}, kFalse);
    ASSERT_EQ(presenter.boxes.size(), 1);
    EXPECT_EQ(presenter.boxes[0].text, u"Error : 91 ' Object variable not set ' in ListControl from AddListItems"_s);
}

// These members pass errors up as platform::RuntimeError. A null control gives kErrObjectNotSet,
// and a widget that is neither list nor combo gives 438.
TEST(ListBoxMembers, PassTheirErrorsToTheCaller)
{
    QLabel notAList;
    const std::function<void(QWidget*)> members[] = {
        [](QWidget* w) { clsListBox().AddHorizScrollbar(w); },
        [](QWidget* w) { clsListBox().SetTabStops(w, u"4"_s); },
        [](QWidget* w) { clsListBox().SetListItem(w, u"a"_s, kTrue, 0, kFalse, kFalse); },
        [](QWidget* w) { clsListBox().IsExistingListItem(w, u"|"_s, 1, 0, u"a"_s, kFalse); },
        [](QWidget* w) { clsListBox().ClearBlankListItems(w); },
        [](QWidget* w) { clsListBox().AddListItem(w, u"a"_s, {}, {}); },
    };
    for (std::size_t i = 0; i < std::size(members); ++i) {
        try {
            members[i](nullptr);
            ADD_FAILURE() << "member " << i << " accepted no control";
        } catch (const platform::RuntimeError& error) {
            EXPECT_EQ(error.number(), platform::kErrObjectNotSet) << i;
        }
        try {
            members[i](&notAList);
            ADD_FAILURE() << "member " << i << " accepted a label";
        } catch (const platform::RuntimeError& error) {
            EXPECT_EQ(error.number(), 438) << i;
        }
    }
}

// Each stop is characters times 4, rounded half to even: 2.5 gives 10, 7.4 gives 29.6 and then 30,
// 0.125 gives 0.5 and then 0, and 0.375 gives 1.5 and then 2. Surrounding spaces are ignored,
// "abc" counts as 0 and "3x" as 3, giving 12.
TEST(SetTabStops, GivesQuartersOfCharacterWidths)
{
    struct Case {
        QString list;
        QList<int> quarters;
    };
    const Case cases[] = {
        {u"10|20"_s, {40, 80}},
        {u" 2.5 | 7.4 "_s, {10, 30}},
        {u"0.125|0.375"_s, {0, 2}}, // halves round to even
        {u"5"_s, {20}},
        {u"abc|3x"_s, {0, 12}},
    };
    for (const Case& c : cases) {
        QListWidget list;
        clsListBox().SetTabStops(&list, c.list);
        EXPECT_EQ(platform::ListControl(&list).tabStops(), c.quarters) << c.list.toStdString();
    }
}

TEST(SetTabStops, EntriesWithTabsWidenToTheStops)
{
    QListWidget list;
    list.addItem(u"a\tb"_s);
    // Average character width is the unit that the stops are measured in.
    const int character = QFontMetrics(list.font()).averageCharWidth();

    // With one stop at 30 characters, "b" starts past 30 widths, so the column hint lies between
    // 30 and 34 widths.
    clsListBox().SetTabStops(&list, u"30"_s); // a stop every 30 characters
    const int wide = list.sizeHintForColumn(0);
    EXPECT_GE(wide, 30 * character);
    EXPECT_LT(wide, 34 * character);
    // Adding a stop at 2 characters puts "b" at the first stop, so the hint shrinks below 8
    // widths.
    clsListBox().SetTabStops(&list, u"2|30"_s); // stops at 2 and 30 characters
    EXPECT_LT(list.sizeHintForColumn(0), 8 * character);
}

TEST(SetTabStops, LeavesAComboBoxAlone)
{
    QComboBox combo;
    clsListBox().SetTabStops(&combo, u"10|20"_s);
    // A combo box is accepted without error but gets no tab stops.
    EXPECT_TRUE(platform::ListControl(&combo).tabStops().isEmpty());
}

TEST(AddHorizScrollbar, LetsTheWidestEntryScrollIntoView)
{
    QListWidget list;
    // Starting from AlwaysOff proves that the member itself switches the policy to AsNeeded.
    list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list.resize(80, 100);
    list.addItem(u"an entry far wider than the eighty pixels of its list box"_s);
    clsListBox().AddHorizScrollbar(&list);
    list.show();
    // Events are processed after showing so the scroll range reflects the laid-out entry; a
    // maximum above 0 means the wide entry can scroll into view.
    QCoreApplication::processEvents();
    EXPECT_EQ(list.horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    EXPECT_GT(list.horizontalScrollBar()->maximum(), 0);

    QComboBox combo;
    // On a combo box the call must simply not throw.
    EXPECT_NO_THROW(clsListBox().AddHorizScrollbar(&combo));
}

} // namespace
