/*
 * Runs clsListView members against ListViewControl lists placed on a named form, with list layouts
 * saved to a real INI file in a temporary application home. The fixture builds two three-column
 * lists whose columns all start 1000 wide, so restored or fitted widths stand out. The cases cover
 * profile sections, saving and restoring widths, positions and sort, and column sorting. They also
 * cover selecting, bolding, colouring, removing, copying and clearing rows, and auto-sizing
 * columns. Each test checks that errors surface as presenter boxes, that window-update locks are
 * released, and that the clsMouse busy level ends where it began.
 */
#include "common/clsListView.h"

#include "common/clsApp.h"
#include "common/clsMouse.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/ListSubItemCollection.h"
#include "platform/ui/ListViewControl.h"
#include "platform/ui/WindowHandle.h"
#include "platform/ui/WindowUpdateLock.h"
#include "platform/testing/ApplicationHome.h"
#include "platform/testing/ScriptedPresenter.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;
using platform::ListItem;
using platform::ListViewControl;

namespace {

// A browser-like form with two track lists whose layouts go to a real settings file.
class clsListViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        clsApp().LetAppPath(home.path());
        // App string 200 names the settings file that settings() and writeSettings() read and
        // write, and 210 names the error log.
        clsApp().SetAppString(200, u"Jubilox.ini"_s);
        clsApp().SetAppString(210, u"errors.log"_s);
        // Profile sections begin with this form name, so the expected section texts depend on it.
        form.setObjectName(u"frmMP3Browser"_s);
        source = makeList(u"lvwMP3Files"_s);
        target = makeList(u"lvwMP3PlayList"_s);
        // Recorded so TearDown can require every member to leave the busy level it found.
        busyBefore = clsMouse::busyLevel();
    }

    void TearDown() override { EXPECT_EQ(clsMouse::busyLevel(), busyBefore) << "a busy level was left behind"; }

    QString settingsFile() const { return home.filePath(u"Jubilox.ini"_s); }

    QByteArray settings() const
    {
        QFile file(settingsFile());
        // A missing file reads as empty, so an unwritten profile compares as no bytes.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void writeSettings(const QByteArray& bytes) const
    {
        QFile file(settingsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    ListViewControl* makeList(const QString& name, int columns = 3)
    {
        // Parented to the form so its profile section can be built from the form's name.
        auto* list = new ListViewControl(&form);
        list->setObjectName(name);
        list->setMultiSelect(true);
        for (int column = 1; column <= columns; ++column)
            list->ColumnHeaders().Add(u"c"_s + QString::number(column), u"Column "_s + QString::number(column), 1000);
        return list;
    }

    static void fill(ListViewControl* list, int rows, const QString& prefix = u"Track"_s)
    {
        for (int n = 1; n <= rows; ++n) {
            // Rows get key "Track<n>", text "Title <n>", a path tag, and sub-items "s<k>-<n>" for
            // every column after the first.
            ListItem* item = list->ListItems().Add(0, prefix + QString::number(n), u"Title "_s + QString::number(n));
            item->setTag(u"/music/"_s + QString::number(n) + u".mp3"_s);
            for (int subItem = 1; subItem < list->ColumnHeaders().Count(); ++subItem)
                item->setSubItems(subItem, u"s"_s + QString::number(subItem) + u"-"_s + QString::number(n));
        }
    }

    static QStringList keys(ListViewControl* list)
    {
        QStringList result;
        // Rows are numbered from 1, and the keys come back in display order.
        for (int row = 1; row <= list->ListItems().Count(); ++row)
            result.append(list->ListItems().Item(row)->Key());
        return result;
    }

    static void select(ListViewControl* list, std::initializer_list<int> rows)
    {
        for (int row : rows)
            list->ListItems().Item(row)->setSelected(true);
    }

    platform::testing::ApplicationHome home;
    QWidget form;
    ListViewControl* source = nullptr;
    ListViewControl* target = nullptr;
    platform::testing::ScriptedPresenter presenter;
    int busyBefore = 0;
};

// The section is "form|list", with the control array index appended (lvwMP3Files2). A list inside
// a pane takes the name of the top-level form, not the pane. With no columns, ColWidths and
// ColPositions are written empty, and lines end in CRLF.
TEST_F(clsListViewTest, SectionsAreFormAndListJoinedByABarWithTheArrayIndexBehind)
{
    ListViewControl* element = makeList(u"lvwMP3Files"_s, 0);
    platform::setControlArrayIndex(element, 2);
    QWidget playlistForm;
    playlistForm.setObjectName(u"frmMP3PlayList"_s);
    auto* pane = new QWidget(&playlistForm);
    auto* playlist = new ListViewControl(pane);
    playlist->setObjectName(u"lvwMP3PlayList"_s);

    clsListView().SetLVWProfile(element);
    clsListView().SetLVWProfile(playlist);

    const QByteArray written = settings();
    EXPECT_TRUE(written.contains(
        "[frmMP3Browser|lvwMP3Files2]\r\nSortOrder=0\r\nSortKey=0\r\nColWidths=\r\nColPositions=\r\n"))
        << written.toStdString();
    EXPECT_TRUE(written.contains("[frmMP3PlayList|lvwMP3PlayList]\r\n")) << written.toStdString();
}

// Widths are cut down, so 960.6 is written as 960. Moving column 3 to position 1 shifts the others
// right, giving ColPositions 2|3|1.
TEST_F(clsListViewTest, SavingWritesSortAndWidthsRoundedDownAndPositions)
{
    source->ColumnHeaders().Item(1)->setWidth(960.6);
    source->ColumnHeaders().Item(2)->setWidth(800);
    source->ColumnHeaders().Item(3)->setWidth(450);
    source->ColumnHeaders().Item(3)->setPosition(1);
    source->setSortKey(2);
    source->setSortOrder(1);

    clsListView().SetLVWProfile(source);

    EXPECT_EQ(settings(), "[frmMP3Browser|lvwMP3Files]\r\nSortOrder=1\r\nSortKey=2\r\nColWidths=960|800|450\r\n"
                          "ColPositions=2|3|1\r\n");
}

// A saved width of 0 is skipped on restore, so column 2 keeps the fresh list's 1000, while
// positions and sort come back as saved.
TEST_F(clsListViewTest, ALayoutRoundTripsThroughTheSettingsFile)
{
    source->ColumnHeaders().Item(1)->setWidth(2000);
    source->ColumnHeaders().Item(2)->setWidth(0);
    source->ColumnHeaders().Item(3)->setWidth(705);
    source->ColumnHeaders().Item(2)->setPosition(3);
    source->setSortKey(2);
    source->setSortOrder(1);
    clsListView().SetLVWProfile(source);

    ListViewControl* reopened = makeList(u"lvwMP3Files"_s);
    clsListView().GetLVWProfile(reopened);

    EXPECT_EQ(reopened->SortKey(), 2);
    EXPECT_EQ(reopened->SortOrder(), 1);
    EXPECT_FALSE(reopened->Sorted()) << "whether the list sorts is not the profile's matter";
    EXPECT_DOUBLE_EQ(reopened->ColumnHeaders().Item(1)->Width(), 2000);
    EXPECT_DOUBLE_EQ(reopened->ColumnHeaders().Item(2)->Width(), 1000) << "a saved width of 0 is not restored";
    EXPECT_DOUBLE_EQ(reopened->ColumnHeaders().Item(3)->Width(), 705);
    for (int column = 1; column <= 3; ++column)
        EXPECT_EQ(reopened->ColumnHeaders().Item(column)->Position(), source->ColumnHeaders().Item(column)->Position());
}

// Traces: 960.5 rounds to 960 and 961.5 to 962, while 0.4 leaves the default. An empty item, "abc"
// and -5 are skipped, 1.2e3 reads as 1200, and columns past the saved items keep 1000.
TEST_F(clsListViewTest, RestoringAppliesOnlyItemsAboveZeroRoundedHalfToEven)
{
    const struct {
        QByteArray widths;
        double expected[3];
    } cases[] = {
        {"960||0", {960, 1000, 1000}},
        {"960.5|961.5|0.4", {960, 962, 1000}},
        {"abc|-5|1.2e3", {1000, 1000, 1200}},
        {"300", {300, 1000, 1000}},
    };
    for (const auto& c : cases) {
        // Each case overwrites the whole file, so only its own section exists.
        writeSettings("[frmMP3Browser|lvwMP3Files]\r\nColWidths=" + c.widths + "\r\n");
        ListViewControl* list = makeList(u"lvwMP3Files"_s);
        clsListView().GetLVWProfile(list);
        for (int column = 1; column <= 3; ++column)
            EXPECT_DOUBLE_EQ(list->ColumnHeaders().Item(column)->Width(), c.expected[column - 1])
                << c.widths.toStdString() << " column " << column;
    }
}

// With no section, SortKey and SortOrder fall back to 0, while Sorted and the column widths and
// positions stay as they were.
TEST_F(clsListViewTest, RestoringWithoutASavedSectionResetsSortAndLeavesColumns)
{
    source->setSortKey(2);
    source->setSortOrder(1);
    source->setSorted(true);
    source->ColumnHeaders().Item(1)->setWidth(1234);

    clsListView().GetLVWProfile(source);

    EXPECT_EQ(source->SortKey(), 0);
    EXPECT_EQ(source->SortOrder(), 0);
    EXPECT_TRUE(source->Sorted());
    EXPECT_DOUBLE_EQ(source->ColumnHeaders().Item(1)->Width(), 1234);
    EXPECT_EQ(source->ColumnHeaders().Item(1)->Position(), 1);
}

TEST_F(clsListViewTest, AProfileTheListRefusesEndsInTheSystemErrorMessage)
{
    // SortOrder 7 is refused with error 380. The width of 500 is then not applied, so column 1
    // stays at 1000.
    writeSettings("[frmMP3Browser|lvwMP3Files]\r\nSortOrder=7\r\nColWidths=500\r\n");
    clsListView().GetLVWProfile(source);
    ASSERT_EQ(presenter.boxes.size(), 1);
    EXPECT_EQ(presenter.boxes[0].text, u"Error : 380 ' Invalid property value ' in ListView from GetLVWProfile "_s);
    EXPECT_DOUBLE_EQ(source->ColumnHeaders().Item(1)->Width(), 1000);
    presenter.boxes.clear();

    // A list with no parent form has no section; the failure is reported as error 91 under Common.
    // It has no owner, so it is deleted by hand.
    auto* loose = new ListViewControl;
    clsListView().SetLVWProfile(loose);
    ASSERT_EQ(presenter.boxes.size(), 1) << "a list on no form has no section";
    EXPECT_EQ(presenter.boxes[0].text, u"Error : 91 ' Object variable not set ' in Common from SetLVWProfile"_s);
    delete loose;
}

// Column numbers start at 1, and SortKey is that number minus 1. Starting from order 0, each call
// flips the order, so the first call sorts descending. Text compares ignoring case: "a" < "b" <
// "C".
TEST_F(clsListViewTest, SortingAColumnFlipsTheOrderAtEveryCall)
{
    source->ListItems().Add(0, u"k1"_s, u"x"_s)->setSubItems(1, u"b"_s);
    source->ListItems().Add(0, u"k2"_s, u"y"_s)->setSubItems(1, u"a"_s);
    source->ListItems().Add(0, u"k3"_s, u"z"_s)->setSubItems(1, u"C"_s);
    const QStringList descending{u"k3"_s, u"k1"_s, u"k2"_s};
    const QStringList ascending{u"k2"_s, u"k1"_s, u"k3"_s};
    const struct {
        int order;
        QStringList keys;
    } calls[] = {{1, descending}, {0, ascending}, {1, descending}};
    for (const auto& call : calls) {
        clsListView().SortLVWColumn(source, 2);
        EXPECT_EQ(source->SortKey(), 1);
        EXPECT_EQ(source->SortOrder(), call.order);
        EXPECT_TRUE(source->Sorted());
        EXPECT_EQ(keys(source), call.keys);
    }
    // Column 0 returns without changing the sort, and a null list returns without throwing.
    clsListView().SortLVWColumn(source, 0);
    EXPECT_EQ(source->SortKey(), 1) << "column 0 ends silently";
    clsListView().SortLVWColumn(nullptr, 1);
}

// A last row of 0 is replaced by the row count, 25. Mode 1 selected rows 20 to 25 (6 rows) and
// mode 2 cleared 24 and 25. Mode 3 over 1 to 21 inverted those rows, leaving 1 to 19 plus the
// untouched 22 and 23. GetLVWItemCount counts selected rows with kTrue and all rows with kFalse,
// and 0 for a null list.
TEST_F(clsListViewTest, SelectingRowsByModeWithTheLastRowWrittenBack)
{
    fill(source, 25);
    std::int32_t last = 0;
    clsListView().SelectLVWRows(source, 20, last, 1, kTrue, kFalse);
    EXPECT_EQ(last, 25);
    EXPECT_EQ(clsListView().GetLVWItemCount(source, kTrue), 6);

    clsListView().SelectLVWRows(source, 24, 25, 2, kFalse, kFalse);
    clsListView().SelectLVWRows(source, 1, 21, 3, kFalse, kFalse);
    QStringList selected;
    for (int row = 1; row <= 25; ++row) {
        if (source->ListItems().Item(row)->Selected())
            selected.append(QString::number(row));
    }
    EXPECT_EQ(selected.join(u','), u"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,22,23"_s);
    EXPECT_EQ(clsListView().GetLVWItemCount(source, kFalse), 25);
    EXPECT_EQ(clsListView().GetLVWItemCount(nullptr, kFalse), 0);
}

TEST_F(clsListViewTest, AnEmptyListReturnsAtOnceAndAnUnknownModeStillFocuses)
{
    // The form must be shown for focusWidget to reflect where focus went.
    form.show();
    std::int32_t last = 0;
    clsListView().SelectLVWRows(target, 1, last, 1, kTrue, kTrue);
    // An empty list returns before writing back the last row or taking focus.
    EXPECT_EQ(last, 0);
    EXPECT_NE(form.focusWidget(), target);

    fill(target, 3);
    // Unknown mode 4 selects nothing yet still writes back the row count and moves focus to the
    // list.
    clsListView().SelectLVWRows(target, 1, last, 4, kTrue, kTrue);
    EXPECT_EQ(last, 3);
    EXPECT_EQ(clsListView().GetLVWItemCount(target, kTrue), 0);
    EXPECT_EQ(form.focusWidget(), target);
}

TEST_F(clsListViewTest, BoldAndColourCoverTheRowsAndTheSubItemsOfTheFirst)
{
    fill(source, 4);
    std::int32_t last = 0;
    // A last row of 0 runs to the end, so rows 3 and 4 turn bold; only row 2 takes colour 255.
    clsListView().BoldLVWRows(source, 3, last, kTrue, kFalse, kFalse);
    clsListView().ColourLVWRows(source, 2, 2, 255, kTrue, kFalse);
    // Sub-items follow their row's bold and colour, and untouched rows keep kColorWindowText.
    for (int row = 1; row <= 4; ++row) {
        ListItem* item = source->ListItems().Item(row);
        const bool bold = row >= 3;
        const std::int32_t colour = row == 2 ? 255 : platform::kColorWindowText;
        EXPECT_EQ(item->Bold(), bold) << row;
        EXPECT_EQ(item->ForeColor(), colour) << row;
        for (int subItem = 1; subItem <= 2; ++subItem) {
            EXPECT_EQ(item->ListSubItems().Item(subItem).Bold(), bold) << row;
            EXPECT_EQ(item->ListSubItems().Item(subItem).ForeColor(), colour) << row;
        }
    }
}

TEST_F(clsListViewTest, RemovingTheSelectedRowsOrAll)
{
    fill(source, 6);
    select(source, {1, 4, 6});
    clsListView().LVWRemoveItems(source, kTrue);
    // Indices are renumbered after removal, so Track5 moves from row 5 to row 3.
    EXPECT_EQ(keys(source), (QStringList{u"Track2"_s, u"Track3"_s, u"Track5"_s}));
    EXPECT_EQ(source->ListItems().Item(u"Track5"_s)->Index(), 3);
    clsListView().LVWRemoveItems(source, kFalse);
    EXPECT_EQ(source->ListItems().Count(), 0);
}

TEST_F(clsListViewTest, CopyingRowsWithTagsAndSubItems)
{
    fill(source, 5);
    select(source, {2, 4});
    const double widthBefore = target->ColumnHeaders().Item(1)->Width();

    // Rows 2 and 4 were selected and only they arrive, with text, tag and sub-items.
    clsListView().FillLVWFromLVW(source, target, kFalse, kFalse, kTrue);
    EXPECT_EQ(keys(target), (QStringList{u"Track2"_s, u"Track4"_s}));
    const ListItem* copied = target->ListItems().Item(u"Track4"_s);
    EXPECT_EQ(copied->Text(), u"Title 4"_s);
    EXPECT_EQ(copied->Tag(), u"/music/4.mp3"_s);
    EXPECT_EQ(copied->SubItems(2), u"s2-4"_s);
    // Every column but the last is sized to its texts, while the last keeps 1000.
    EXPECT_NE(target->ColumnHeaders().Item(1)->Width(), widthBefore) << "columns are sized to their texts";
    EXPECT_DOUBLE_EQ(target->ColumnHeaders().Item(3)->Width(), 1000) << "the last column keeps its width";
    // Locking the form succeeds only if the copy released its own lock; the lock is then released
    // again.
    EXPECT_TRUE(platform::lockWindowUpdate(platform::windowHandle(&form))) << "the lock was released";
    platform::lockWindowUpdate(0);

    clsListView().FillLVWFromLVW(source, target, kTrue, kFalse, kFalse);
    EXPECT_EQ(target->ListItems().Count(), 5) << "replacing empties the target first";
    EXPECT_TRUE(presenter.boxes.isEmpty());
}

TEST_F(clsListViewTest, AKeyTheTargetHoldsEndsTheCopyWithTheRowsBeforeIt)
{
    fill(source, 4);
    target->ListItems().Add(0, u"Track3"_s, u"already here"_s);
    // The busy level is raised by hand first, so the check can show the error box undoing only the
    // copy's own raise.
    clsMouse().HourGlassOn(kFalse);
    clsListView().FillLVWFromLVW(source, target, kTrue, kTrue, kTrue);
    EXPECT_EQ(clsMouse::busyLevel(), busyBefore + 1) << "the error message takes back the copy's busy level";
    clsMouse().HourGlassOff();

    // The copy stops at the duplicate "Track3" with error 457. The rows copied before it stay,
    // after the row the target already held.
    EXPECT_EQ(keys(target), (QStringList{u"Track3"_s, u"Track1"_s, u"Track2"_s}));
    ASSERT_EQ(presenter.boxes.size(), 1);
    EXPECT_EQ(presenter.boxes[0].text,
              u"Error : 457 ' This key is already associated with an element of this collection ' in ListView from "
              u"FillLVWFromLVW"_s);
    EXPECT_TRUE(platform::lockWindowUpdate(platform::windowHandle(&form))) << "the lock was released";
    platform::lockWindowUpdate(0);
}

TEST_F(clsListViewTest, ARowWithoutAKeyCannotBeCopied)
{
    // A row with an empty key gives error 35601, and nothing reaches the target.
    source->ListItems().Add(0, QString(), u"no key"_s);
    clsListView().FillLVWFromLVW(source, target, kTrue, kFalse, kFalse);
    EXPECT_EQ(target->ListItems().Count(), 0);
    ASSERT_EQ(presenter.boxes.size(), 1);
    EXPECT_EQ(presenter.boxes[0].text, u"Error : 35601 ' Element not found ' in ListView from FillLVWFromLVW"_s);
}

TEST_F(clsListViewTest, ClearingRemovesEveryRowAndReleasesWhatItTook)
{
    fill(source, 50);
    // Clearing 50 rows with both flags set must leave the list's updates enabled again.
    clsListView().LVWClear(source, kTrue, kTrue);
    EXPECT_EQ(source->ListItems().Count(), 0);
    EXPECT_TRUE(source->updatesEnabled());

    // A lock another window holds stays with it.
    fill(source, 3);
    QWidget other;
    ASSERT_TRUE(platform::lockWindowUpdate(platform::windowHandle(&other)));
    clsListView().LVWClear(source, kFalse, kTrue);
    EXPECT_EQ(source->ListItems().Count(), 0);
    // The other window's updates stay disabled, showing that the clear left a lock it did not take
    // in place.
    EXPECT_FALSE(other.updatesEnabled());
    platform::lockWindowUpdate(0);
}

TEST_F(clsListViewTest, AutoSizingWalksTheColumnsAskedFor)
{
    fill(source, 3);
    const std::int32_t handle = source->hWnd();
    // A start column above the end column sizes nothing.
    clsListView().AutoSizeColumnHeader(handle, 2, 1, kTrue);
    for (int column = 1; column <= 3; ++column)
        EXPECT_DOUBLE_EQ(source->ColumnHeaders().Item(column)->Width(), 1000) << "nothing is sized";

    // An end of 9 runs past the last column, so columns 2 and 3 are sized and column 1 is left
    // alone.
    clsListView().AutoSizeColumnHeader(handle, 2, 9, kFalse);
    EXPECT_DOUBLE_EQ(source->ColumnHeaders().Item(1)->Width(), 1000);
    // Fitted width is the pixel advance of the widest text, "s2-3", times 15; the check allows up
    // to 20 times 15 more for margins.
    const double fitted = source->fontMetrics().horizontalAdvance(u"s2-3"_s) * 15.0;
    EXPECT_GE(source->ColumnHeaders().Item(3)->Width(), fitted);
    EXPECT_LT(source->ColumnHeaders().Item(3)->Width(), fitted + 20 * 15);
    // A form handle that is not a list view and a zero handle only have to return.
    clsListView().AutoSizeColumnHeader(platform::windowHandle(&form), 1, 3, kTrue);
    clsListView().AutoSizeColumnHeader(0, 1, 3, kTrue);
}

} // namespace
