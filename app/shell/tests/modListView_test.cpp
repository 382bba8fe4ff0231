/*
 * Checks how the track-list module builds list controls on child windows and how it picks one
 * among them. It covers the thirteen columns with their keys, captions and widths, the column
 * flags and saved layout read from the settings, which lists take drops, the double-click action,
 * and the lookups for the active list and for a form's list by name. Each test makes its child
 * windows and lists through the fixture, which also writes the settings file and records message
 * boxes in boxes_. A list reads the settings as they stand when trackList makes it, so each case
 * writes its settings first.
 */
#include "app/shell/modListView.h"

#include "TrackListTestSupport.h"
#include "platform/ui/MessagePresenter.h"

#include <QHeaderView>
#include <QLineEdit>

#include <algorithm>
#include <tuple>

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;
using platform::ListViewControl;

namespace {

class TrackLists : public tracklisttest::TrackListFixture {
protected:
    // The widths of the thirteen columns, in twips.
    static QList<double> widths(ListViewControl* lvw)
    {
        QList<double> result;
        // ColumnHeaders is 1-based, so the loop runs from 1 through Count inclusive, and entry 0
        // of the result is column 1.
        for (int column = 1; column <= lvw->ColumnHeaders().Count(); ++column)
            result.append(lvw->ColumnHeaders().Item(column)->Width());
        return result;
    }
};

TEST_F(TrackLists, ANewListHasTheThirteenColumnsAndShowsOneToEleven)
{
    auto* form = makeChild(u"frmMP3Search"_s);
    ListViewControl* lvw = trackList(form, u"lvwMP3Search"_s);

    // Lists the key, caption and base width of each column in order. The last two have no caption
    // and width 0, which is what hides them.
    const struct {
        const char16_t* key;
        const char16_t* caption;
        double width;
    } expected[] = {
        {u"Track", u"Track", 2000},         {u"Artist", u"Artist", 2000},    {u"Album", u"Album", 2000},
        {u"Year", u"Year", 700},            {u"Genre", u"Genre", 700},       {u"Comment", u"Comment", 1000},
        {u"FullName", u"FileName", 1000},   {u"PlayLength", u"PlayLength", 1000},
        {u"BitRate", u"BitRate", 1000},     {u"Frequency", u"Frequency", 1000},
        {u"No", u"No", 1000},               {u"MP3ID", u"", 0},              {u"Random", u"", 0},
    };
    ASSERT_EQ(lvw->ColumnHeaders().Count(), 13);
    for (int column = 1; column <= 13; ++column) {
        const platform::ColumnHeader* header = lvw->ColumnHeaders().Item(column);
        const auto& want = expected[column - 1];
        EXPECT_EQ(header->Key(), QString::fromUtf16(want.key)) << column;
        EXPECT_EQ(header->Text(), QString::fromUtf16(want.caption)) << column;
        // A caption wider than its column's width widens the column to show it whole.
        const double captionWidth = want.width == 0 ? 0 : lvw->header()->sectionSizeHint(column - 1) * 15.0;
        EXPECT_EQ(header->Width(), std::max(want.width, captionWidth)) << column;
        // Only the zero-width columns, the id and the shuffle key, end up hidden.
        EXPECT_EQ(lvw->header()->isSectionHidden(column - 1), want.width == 0) << column;
    }
    EXPECT_TRUE(lvw->MultiSelect());
    EXPECT_TRUE(lvw->OLEDragAutomatic());
    // Ten is the data columns Track through Frequency, so No falls outside the field count.
    EXPECT_EQ(modListView::nLVWFieldCount, 10);
}

// On Linux the captions are drawn wider than the widths the columns were given for, so a new
// list would cut "PlayLength" short; a saved layout still decides the widths it holds.
TEST_F(TrackLists, EveryShownColumnOfANewListShowsItsWholeCaption)
{
    auto* form = makeChild(u"frmMP3Search"_s);
    ListViewControl* lvw = trackList(form, u"lvwMP3Search"_s);
    // The section size and its hint are both in pixels, taken by 0-based section for columns 1 to
    // 11, the shown ones.
    for (int column = 1; column <= 11; ++column)
        EXPECT_GE(lvw->header()->sectionSize(column - 1), lvw->header()->sectionSizeHint(column - 1))
            << lvw->ColumnHeaders().Item(column)->Text().toStdString();
}

TEST_F(TrackLists, AColumnShowsOnlyWhenItsFlagIsExactlyMinusOne)
{
    // Only the exact text -1 shows a column. A 1, a 0, an empty section and text that is no number
    // all hide it.
    const struct {
        const char16_t* settings;
        bool yearShown;
    } cases[] = {
        {u"col4=-1", true}, {u"col4=1", false}, {u"col4=0", false}, {u"", false}, {u"col4=abc", false},
    };
    int made = 0;
    for (const auto& c : cases) {
        // The flags come from the browser tree's section even for a search list, so each case
        // rewrites that section before making a new window, frmTest1 to frmTest5.
        writeSettings(u"[frmMP3Browser|tvwMP3Browser]\r\n"_s + QString::fromUtf16(c.settings) + u"\r\n"_s);
        auto* form = makeChild(u"frmTest"_s + QString::number(++made));
        ListViewControl* lvw = trackList(form, u"lvwMP3Search"_s);
        EXPECT_EQ(lvw->ColumnHeaders().Item(4)->Width() > 0, c.yearShown)
            << QString::fromUtf16(c.settings).toStdString();
        // The other flags are missing: their columns are hidden too, but never the first and the eleventh.
        EXPECT_EQ(lvw->ColumnHeaders().Item(2)->Width(), 0);
        EXPECT_EQ(lvw->ColumnHeaders().Item(1)->Width(), 2000);
        EXPECT_EQ(lvw->ColumnHeaders().Item(11)->Width(), 1000);
    }
}

TEST_F(TrackLists, TheSavedLayoutComesBackButNeverShowsAHiddenColumn)
{
    // Every flag is -1 except col4, which is turned to 0, so Year is hidden and its saved 900 must
    // read back as 0.
    writeSettings(u"[frmMP3Browser|tvwMP3Browser]\r\n"_s + flags(u"-1"_s).replace(u"col4=-1"_s, u"col4=0"_s)
                  + u"[frmMP3Browser|lvwMP3Files1]\r\nSortOrder=1\r\nSortKey=2\r\n"_s
                    u"ColWidths=2500|1800|1700|900|800|0|1000|1000|1000|1000|600|900|900\r\n"_s);
    auto* form = makeChild(u"frmMP3Browser"_s);
    // Element 0 is made first, so the list under test is element 1 and reads the layout section
    // that carries its index.
    trackList(form, u"lvwMP3Files"_s, 0);
    ListViewControl* lvw = trackList(form, u"lvwMP3Files"_s, 1);

    // A width the layout leaves at 0 for a shown column keeps the new list's, wide enough for its caption.
    const double comment = std::max(1000.0, lvw->header()->sectionSizeHint(5) * 15.0);
    // Columns 12 and 13 were saved as 900 but stay at 0, and the sort order and key come straight
    // from the layout.
    EXPECT_EQ(widths(lvw), (QList<double>{2500, 1800, 1700, 0, 800, comment, 1000, 1000, 1000, 1000, 600, 0, 0}));
    EXPECT_EQ(lvw->SortOrder(), 1);
    EXPECT_EQ(lvw->SortKey(), 2);
}

TEST_F(TrackLists, OnlyPlaylistListsTakeDroppedRows)
{
    // The playlist name, matched without regard to case, is the only one that turns on manual
    // dropping. The files, search and multi-tag lists do not.
    const std::pair<const char16_t*, bool> cases[] = {
        {u"lvwMP3PlayList", true}, {u"LVWMP3PLAYLIST", true},  {u"lvwMP3Files", false},
        {u"lvwMP3Search", false},  {u"lvwMP3TagMulti", false},
    };
    auto* form = makeChild(u"frmTest"_s);
    for (const auto& [name, drops] : cases) {
        const QString listName = QString::fromUtf16(name);
        EXPECT_EQ(trackList(form, listName)->OLEDropManual(), drops) << listName.toStdString();
    }
}

TEST_F(TrackLists, TheFieldCountIsSetByTheFirstListOnly)
{
    auto* form = makeChild(u"frmTest"_s);
    // A count already set stays as it is: making the list leaves this 7 in place instead of
    // putting back 10.
    modListView::nLVWFieldCount = 7;
    trackList(form, u"lvwMP3Search"_s);
    EXPECT_EQ(modListView::nLVWFieldCount, 7);
}

TEST_F(TrackLists, ADoubleClickPlaysTheSelectionOrQueuesItAsTheSettingSays)
{
    // An absent, zero or non-numeric DblClick clears and plays. Any other number, such as 1 or 7,
    // only queues the rows.
    const struct {
        const char16_t* settings;
        platform::Flag clearAndPlay;
    } cases[] = {
        {u"", kTrue},           {u"DblClick=0", kTrue}, {u"DblClick=abc", kTrue},
        {u"DblClick=1", kFalse}, {u"DblClick=7", kFalse},
    };
    for (const auto& c : cases) {
        writeSettings(u"[Options]\r\n"_s + QString::fromUtf16(c.settings) + u"\r\n"_s);
        QList<std::tuple<platform::Flag, platform::Flag, platform::Flag, platform::Flag>> actions;
        // The hook records the four flags it is handed, so the test sees the action without it
        // running.
        shellHooks().ZephloAction = [&](platform::Flag all, platform::Flag clear, platform::Flag play,
                                        platform::Flag exportRows) { actions.append({all, clear, play, exportRows}); };
        modListView::LVWDblClickAction();
        ASSERT_EQ(actions.size(), 1);
        // The first flag is off and the last is on in every case. The middle two follow the
        // setting together.
        EXPECT_EQ(actions.front(), std::make_tuple(kFalse, c.clearAndPlay, c.clearAndPlay, kTrue))
            << QString::fromUtf16(c.settings).toStdString();
    }
}

TEST_F(TrackLists, TheActiveListIsTheTrackListLastFocusedInTheActiveChildWindow)
{
    EXPECT_EQ(modListView::GetActiveLVW(), nullptr);
    openMainWindow();
    EXPECT_EQ(modListView::GetActiveLVW(), nullptr);

    auto* browser = makeChild(u"frmMP3Browser"_s);
    // A line edit named as the browser's tree gives the window a control that can take the focus
    // but is no track list.
    auto* tree = new QLineEdit(browser);
    tree->setObjectName(u"tvwMP3Browser"_s);
    browser->layout()->addWidget(tree);
    ListViewControl* files = trackList(browser, u"lvwMP3Files"_s, 0);
    ListViewControl* playlist = trackList(browser, u"lvwMP3PlayList"_s);
    showChild(browser);
    // Nothing focused in it yet.
    focus(tree);
    EXPECT_EQ(modListView::GetActiveLVW(), nullptr);

    focus(playlist);
    EXPECT_EQ(modListView::GetActiveLVW(), playlist);
    focus(files);
    EXPECT_EQ(modListView::GetActiveLVW(), files);
    // Another control of the window taking the focus leaves the list the one the user works in.
    focus(tree);
    EXPECT_EQ(modListView::GetActiveLVW(), files);
    // A list that no longer shows is passed over for the one focused before it.
    files->hide();
    EXPECT_EQ(modListView::GetActiveLVW(), playlist);
    files->show();

    auto* search = makeChild(u"frmMP3Search"_s);
    ListViewControl* found = trackList(search, u"lvwMP3Search"_s);
    showChild(search);
    focus(found);
    EXPECT_EQ(modListView::GetActiveLVW(), found);
    // Activating the browser again brings back files, the list last focused there, not the search
    // window's list. processEvents lets the activation take effect before the check.
    modMain::frmMDIMain->mdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(browser->parentWidget()));
    QCoreApplication::processEvents();
    EXPECT_EQ(modListView::GetActiveLVW(), files);
}

TEST_F(TrackLists, TheFormListIsTheFirstShownControlOfTheName)
{
    EXPECT_EQ(modListView::GetFormLVW(u"lvwMP3Files"_s, {}, kTrue, nullptr), nullptr);
    openMainWindow();
    // No child window: nothing, and nothing said.
    EXPECT_EQ(modListView::GetFormLVW(u"lvwMP3PlayList"_s, u"PlayList"_s, kTrue, nullptr), nullptr);
    EXPECT_TRUE(boxes_.boxes.isEmpty());

    auto* browser = makeChild(u"frmMP3Browser"_s);
    ListViewControl* elements[3];
    // Three lists share one name as a control array. With elements 0 and 2 hidden, element 1 is
    // the first shown.
    for (int index = 0; index < 3; ++index)
        elements[index] = trackList(browser, u"lvwMP3Files"_s, index);
    elements[0]->hide();
    elements[2]->hide();
    auto* label = new QLineEdit(browser);
    label->setObjectName(u"lvwMP3Clip"_s);
    showChild(browser);

    EXPECT_EQ(modListView::GetFormLVW(u"lvwMP3Files"_s, {}, kFalse, nullptr), elements[1]);
    // The name matches without regard to case, and whether the form is given as nullptr or as the
    // browser, the same element is found.
    EXPECT_EQ(modListView::GetFormLVW(u"LVWMP3FILES"_s, {}, kFalse, browser), elements[1]);
    // A control of the name that is no track list.
    EXPECT_EQ(modListView::GetFormLVW(u"lvwMP3Clip"_s, u"Clip"_s, kTrue, browser), nullptr);
    EXPECT_TRUE(boxes_.boxes.isEmpty());

    // With the third argument off, a miss stays silent. With it on, the miss shows one information
    // box built around the caption passed in.
    EXPECT_EQ(modListView::GetFormLVW(u"lvwMP3PlayList"_s, u"PlayList"_s, kFalse, nullptr), nullptr);
    EXPECT_TRUE(boxes_.boxes.isEmpty());
    EXPECT_EQ(modListView::GetFormLVW(u"lvwMP3PlayList"_s, u"PlayList"_s, kTrue, nullptr), nullptr);
    ASSERT_EQ(boxes_.boxes.size(), 1);
    EXPECT_EQ(boxes_.boxes[0].title, u"Information!"_s);
    EXPECT_EQ(boxes_.boxes[0].text,
              u"There is no active PlayList!, please select a window that has a PlayList."_s);
    EXPECT_EQ(boxes_.boxes[0].icon(), platform::MessageStyle::kInformation);
}

} // namespace
