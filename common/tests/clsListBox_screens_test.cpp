/*
 * Fills a list widget with tab-separated, three-column entries and sets two tab stops. It adds a
 * horizontal scrollbar and selects an entry by a prefix that differs in letter case. When a
 * screens folder is configured, it saves a picture of the result.
 */
#include "common/clsListBox.h"
#include "platform/testing/Screens.h"

#include <QListWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;

namespace {

TEST(ListBoxScreens, TabStopsSelectionAndHorizontalScrolling)
{
    QListWidget list;
    list.resize(300, 140);
    const clsListBox lists;
    // Items are split on "|", and the trailing kTrue clears the list first. Each item carries
    // three tab-separated columns, so the tab stops below line them up.
    lists.AddListItems(&list,
                       u"/music/rock\tRock\t-1|/music/jazz\tJazz\t0|/music/classical/recordings of the last "
                       u"century\tClassical\t-1|/music/spoken\tSpoken Word\t0"_s,
                       u"|"_s, {}, {}, kTrue);
    lists.SetTabStops(&list, u"18|32"_s);
    lists.AddHorizScrollbar(&list);
    // With lExact kFalse the match is a case-insensitive prefix, so "/music/JAZZ" finds
    // "/music/jazz\tJazz\t0" at row 1.
    lists.SetListItem(&list, u"/music/JAZZ"_s, kTrue, -1, kFalse, kFalse);
    EXPECT_EQ(list.currentRow(), 1);
    // The selection is checked before this skip, so it is tested even when no picture is saved.
    if (qEnvironmentVariableIsEmpty("JUBILOX_SCREENS_DIR"))
        GTEST_SKIP() << "no screens folder set";
    EXPECT_FALSE(platform::testing::saveScreen(list, u"listbox_tabstops"_s).isEmpty());
}

} // namespace
