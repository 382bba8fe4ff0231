/*
 * Tests the list control's row and column-header collections as callers use them: finding rows by
 * position and key, refused calls and their error codes, equal texts sharing copies, sorting,
 * selection kept in step between the rows' flags and the view, column widths in twips against the
 * header's pixels, fitting columns, mouse and column-click signals and drops. The fixture gives
 * each test a list with Track, Artist and Year columns and helpers to add rows keyed k1, k2, ...
 * and to read back the key order, the view's selection and the rows' flags. Collections count rows
 * and columns from 1 while the model counts from 0, so helpers and checks convert.
 */
#include "platform/ui/ListViewControl.h"

#include "platform/ui/ControlErrors.h"
#include "platform/ui/ListSubItemCollection.h"
#include "platform/ui/MousePointer.h"
#include "platform/core/RuntimeError.h"
#include "platform/testing/ErrorOf.h"

#include <QApplication>
#include <QBrush>
#include <QDropEvent>
#include <QFont>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>
#include <QSet>
#include <QStyleOptionViewItem>

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace Qt::StringLiterals;
using platform::testing::errorOf;
using platform::ListItem;
using platform::ListViewControl;

namespace {

// A list with three columns and rows keyed "k1", "k2", ... whose texts and sub-items are given.
class ListViewControlTest : public ::testing::Test {
protected:
    // At 15 twips a pixel these widths give sections of 100, 100 and 40 pixels, as the width test
    // checks.
    void SetUp() override
    {
        list.ColumnHeaders().Add(u"Track"_s, u"Track"_s, 1500);
        list.ColumnHeaders().Add(u"Artist"_s, u"Artist"_s, 1500);
        list.ColumnHeaders().Add(u"Year"_s, u"Year"_s, 600);
        list.resize(400, 300);
    }

    // Each key is the count before the add plus one, so rows added only through here are keyed k1,
    // k2, ... in load order; the first cell is the row's text and the rest go to sub-items 1
    // onward.
    void addRows(const QList<QStringList>& rows)
    {
        for (const QStringList& cells : rows) {
            ListItem* item = list.ListItems().Add(0, u"k"_s + QString::number(list.ListItems().Count() + 1), cells[0]);
            for (int subItem = 1; subItem < cells.size(); ++subItem)
                item->setSubItems(subItem, cells[subItem]);
        }
    }

    // Reads the keys in the collection's current order, which sorting and removals rearrange.
    QStringList keysInOrder()
    {
        QStringList keys;
        for (int row = 1; row <= list.ListItems().Count(); ++row)
            keys.append(list.ListItems().Item(row)->Key());
        return keys;
    }

    // Runs events first so the view has taken in flags set in code, adds one to match the
    // collection's numbering, and sorts because selectedRows keeps no set order.
    QList<int> viewSelectedRows()
    {
        QCoreApplication::processEvents();
        QList<int> rows;
        for (const QModelIndex& index : list.selectionModel()->selectedRows())
            rows.append(index.row() + 1);
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    // Reads the rows' Selected flags without running events, so it shows what the collection holds
    // at once.
    QList<int> flaggedRows()
    {
        QList<int> rows;
        for (int row = 1; row <= list.ListItems().Count(); ++row) {
            if (list.ListItems().Item(row)->Selected())
                rows.append(row);
        }
        return rows;
    }

    ListViewControl list;
};

TEST_F(ListViewControlTest, RowsAreFoundByPositionAndKeyAndFollowInsertsAndRemovals)
{
    addRows({{u"a"_s}, {u"b"_s}, {u"c"_s}});
    ListItem* c = list.ListItems().Item(u"k3"_s);
    EXPECT_EQ(c->Text(), u"c"_s);
    EXPECT_EQ(c->Index(), 3);

    // Adding at position 1 inserts before every row, so c moves from 3 to 4: Index follows the
    // row, not the slot.
    list.ListItems().Add(1, u"first"_s, u"z"_s);
    EXPECT_EQ(c->Index(), 4);
    EXPECT_EQ(list.ListItems().Item(1)->Key(), u"first"_s);

    // Order is first, k1, k2, k3; removing k1 by key and then position 1, which is now "first",
    // leaves k2 and k3.
    list.ListItems().Remove(u"k1"_s);
    list.ListItems().Remove(1);
    EXPECT_EQ(keysInOrder(), (QStringList{u"k2"_s, u"k3"_s}));
    EXPECT_EQ(c->Index(), 2);
    // A removed key is no longer found and reports element-not-found.
    EXPECT_EQ(errorOf([&] { list.ListItems().Item(u"k1"_s); }), platform::kErrElementNotFound);
}

TEST_F(ListViewControlTest, RefusedCallsNameTheirErrorAndChangeNothing)
{
    addRows({{u"a"_s, u"x"_s}});
    ListItem* row = list.ListItems().Item(1);
    // Sub-items are numbered 1 to one less than the column count, so 3 is past three columns;
    // ListSubItems().Item refuses a sub-item not yet set, while SubItems reads it as empty.
    const struct {
        const char* name;
        std::function<void()> call;
        int error;
    } cases[] = {
        {"duplicate key", [&] { list.ListItems().Add(0, u"k1"_s, u"again"_s); }, platform::kErrDuplicateKey},
        {"row 0", [&] { list.ListItems().Item(0); }, platform::kErrIndexOutOfBounds},
        {"row past the end", [&] { list.ListItems().Item(2); }, platform::kErrIndexOutOfBounds},
        {"add past the end", [&] { list.ListItems().Add(3, u"n"_s, u"n"_s); }, platform::kErrIndexOutOfBounds},
        {"empty key names no row", [&] { list.ListItems().Item(QString()); }, platform::kErrElementNotFound},
        {"sub-item 0", [&] { row->setSubItems(0, u"x"_s); }, platform::kErrInvalidPropertyValue},
        {"sub-item past the columns", [&] { row->SubItems(3); }, platform::kErrInvalidPropertyValue},
        {"sub-item not yet set", [&] { row->ListSubItems().Item(2); }, platform::kErrIndexOutOfBounds},
        {"duplicate column key", [&] { list.ColumnHeaders().Add(u"Year"_s, u"Y"_s, 10); }, platform::kErrDuplicateKey},
        {"column position 0", [&] { list.ColumnHeaders().Item(1)->setPosition(0); },
         platform::kErrInvalidPropertyValue},
        {"column position past the end", [&] { list.ColumnHeaders().Item(1)->setPosition(4); },
         platform::kErrInvalidPropertyValue},
        {"negative width", [&] { list.ColumnHeaders().Item(1)->setWidth(-1); }, platform::kErrInvalidPropertyValue},
        {"sort order 2", [&] { list.setSortOrder(2); }, platform::kErrInvalidPropertyValue},
        {"sort key -1", [&] { list.setSortKey(-1); }, platform::kErrInvalidPropertyValue},
    };
    // Each refused call must leave one row and three columns behind.
    for (const auto& c : cases) {
        EXPECT_EQ(errorOf(c.call), c.error) << c.name;
        EXPECT_EQ(list.ListItems().Count(), 1) << c.name;
        EXPECT_EQ(list.ColumnHeaders().Count(), 3) << c.name;
    }
    // The refused sort order and key leave both at their starting 0.
    EXPECT_EQ(list.SortOrder(), 0);
    EXPECT_EQ(list.SortKey(), 0);
}

TEST_F(ListViewControlTest, EmptyKeysGiveRowsWithoutKeys)
{
    // An empty key is not a key, so two rows without one are not duplicates.
    list.ListItems().Add(0, QString(), u"a"_s);
    list.ListItems().Add(0, QString(), u"b"_s);
    EXPECT_EQ(list.ListItems().Count(), 2);
    EXPECT_EQ(list.ListItems().Item(2)->Text(), u"b"_s);
}

// A long list repeats its artists and years thousands of times; it holds few copies of each,
// not one a row, and a text set again is what it says, whatever it shared.
TEST_F(ListViewControlTest, EqualTextsOfAColumnShareTheirCopies)
{
    // Three thousand rows repeat 40 artists and 60 years.
    constexpr int kRows = 3000;
    for (int n = 0; n < kRows; ++n)
        addRows({{u"Title "_s + QString::number(n), u"Artist "_s + QString::number(n % 40),
                  QString::number(1960 + n % 60)}});
    // The texts asked for are kept alive, so that no two copies can have the same address.
    QList<QString> asked;
    // Counts the distinct data addresses among one column's texts; rows sharing a copy give one
    // address, so the bounds allow far fewer copies than rows.
    const auto copies = [&](int subItem) {
        QSet<const QChar*> held;
        for (int row = 1; row <= kRows; ++row) {
            asked.append(list.ListItems().Item(row)->ListSubItems().Item(subItem).Text());
            held.insert(asked.constLast().constData());
        }
        return held.size();
    };
    EXPECT_LT(copies(1), 200);
    EXPECT_LT(copies(2), 300);
    // Row 1 had "Artist 0"; giving it "Artist 1" leaves row 41, which shared "Artist 0",
    // unchanged, and row 2 still reads "Artist 1".
    list.ListItems().Item(1)->setSubItems(1, u"Artist 1"_s);
    EXPECT_EQ(list.ListItems().Item(1)->SubItems(1), u"Artist 1"_s);
    EXPECT_EQ(list.ListItems().Item(41)->SubItems(1), u"Artist 0"_s);
    EXPECT_EQ(list.ListItems().Item(2)->SubItems(1), u"Artist 1"_s);
    // The last row is n = 2999, so its year is 1960 + 59 = 2019.
    EXPECT_EQ(list.ListItems().Item(kRows)->SubItems(2), QString::number(1960 + (kRows - 1) % 60));
}

// Keys are found through a table that moves entries when one is removed: every removal, in any
// order, leaves every other key found, and a removed key free to be used again.
TEST_F(ListViewControlTest, KeysFollowManyRemovalsInAnyOrder)
{
    constexpr int kRows = 5000;
    for (int n = 1; n <= kRows; ++n)
        list.ListItems().Add(0, u"Track"_s + QString::number(n), QString::number(n));
    QSet<int> removed;
    for (int n = 1; n <= kRows; n += 3) {
        // Scatters removals over the keys: n = 1 gives 1 + 7920 mod 5000 = 2921, n = 4 gives 1 +
        // 31676 mod 5000 = 1677.
        const int gone = 1 + static_cast<int>((static_cast<std::int64_t>(n) * 7919) % kRows);
        // A key already removed is skipped, so removed holds each key once and the count check
        // below holds.
        if (removed.contains(gone))
            continue;
        list.ListItems().Remove(u"Track"_s + QString::number(gone));
        removed.insert(gone);
    }
    EXPECT_EQ(list.ListItems().Count(), kRows - removed.size());
    int wrong = 0;
    for (int n = 1; n <= kRows; ++n) {
        const QString key = u"Track"_s + QString::number(n);
        if (removed.contains(n))
            wrong += errorOf([&] { list.ListItems().Item(key); }) != platform::kErrElementNotFound;
        else
            wrong += list.ListItems().Item(key)->Text() != QString::number(n);
    }
    EXPECT_EQ(wrong, 0);
    // Any removed key must be free again: adding it must not report a duplicate.
    const int again = *removed.cbegin();
    list.ListItems().Add(0, u"Track"_s + QString::number(again), u"again"_s);
    EXPECT_EQ(list.ListItems().Item(u"Track"_s + QString::number(again))->Text(), u"again"_s);
}

TEST_F(ListViewControlTest, SubItemsCountAsFarAsTheHighestSet)
{
    addRows({{u"a"_s}});
    ListItem* row = list.ListItems().Item(1);
    // No sub-item set gives a count of 0, and reading one then gives an empty text.
    EXPECT_EQ(row->ListSubItems().Count(), 0);
    EXPECT_EQ(row->SubItems(2), QString());
    row->setSubItems(2, u"1999"_s);
    // Setting sub-item 2 makes the count 2, with sub-item 1 read as empty.
    EXPECT_EQ(row->ListSubItems().Count(), 2);
    EXPECT_EQ(row->SubItems(1), QString());
    EXPECT_EQ(row->ListSubItems().Item(2).Text(), u"1999"_s);
}

// key is the column sorted on, 0 being the row's text; order is 0 ascending, 1 descending;
// expectedKeys is the key order once sorted.
struct SortCase {
    const char* name;
    QList<QStringList> rows;
    std::int16_t key;
    std::int16_t order;
    QStringList expectedKeys;
};

class ListViewSorting : public ListViewControlTest, public ::testing::WithParamInterface<SortCase> {};

TEST_P(ListViewSorting, SortsByTheColumnTextIgnoringCaseAndKeepsEqualRowsInOrder)
{
    const SortCase& c = GetParam();
    addRows(c.rows);
    list.setSortKey(c.key);
    list.setSortOrder(c.order);
    QStringList loadOrder;
    for (int row = 1; row <= c.rows.size(); ++row)
        loadOrder.append(u"k"_s + QString::number(row));
    // Setting the key and order alone must not move any row.
    EXPECT_EQ(keysInOrder(), loadOrder) << "nothing sorts before Sorted is set";
    list.setSorted(true);
    EXPECT_EQ(keysInOrder(), c.expectedKeys);
    QCoreApplication::processEvents();
    // Once events run, the view's rows must show the collection's sorted order.
    for (int row = 0; row < c.rows.size(); ++row)
        EXPECT_EQ(list.model()->index(row, 0).data().toString(), list.ListItems().Item(row + 1)->Text());
}

// Case is ignored and equal rows keep load order both ways: beta, Alpha, alpha, Gamma ascend as
// k2, k3, k1, k4 and descend as k4, k1, k2, k3. An unset sub-item is empty and sorts first.
// Numbers sort as text, so "010" < "10" < "9" gives k3, k2, k1, and "03", "01", "02" descending
// give k1, k3, k2. Key 12 names no column, so every row compares equal and load order stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListViewSorting,
    ::testing::Values(
        SortCase{"TextAscending", {{u"beta"_s}, {u"Alpha"_s}, {u"alpha"_s}, {u"Gamma"_s}}, 0, 0,
                 {u"k2"_s, u"k3"_s, u"k1"_s, u"k4"_s}},
        SortCase{"TextDescendingKeepsEqualRowsInOrder", {{u"beta"_s}, {u"Alpha"_s}, {u"alpha"_s}, {u"Gamma"_s}}, 0,
                 1, {u"k4"_s, u"k1"_s, u"k2"_s, u"k3"_s}},
        SortCase{"SubItemColumn", {{u"a"_s, u"Zed"_s}, {u"b"_s, u"abba"_s}, {u"c"_s}}, 1, 0,
                 {u"k3"_s, u"k2"_s, u"k1"_s}},
        SortCase{"NumbersSortAsText", {{u"a"_s, u""_s, u"9"_s}, {u"b"_s, u""_s, u"10"_s}, {u"c"_s, u""_s, u"010"_s}},
                 2, 0, {u"k3"_s, u"k2"_s, u"k1"_s}},
        SortCase{"ZeroPaddedNumbersKeepLoadOrder", {{u"x"_s, u""_s, u"03"_s}, {u"y"_s, u""_s, u"01"_s},
                 {u"z"_s, u""_s, u"02"_s}}, 2, 1, {u"k1"_s, u"k3"_s, u"k2"_s}},
        SortCase{"KeyBeyondTheColumnsSortsAllEqual", {{u"b"_s}, {u"a"_s}}, 12, 0, {u"k1"_s, u"k2"_s}}),
    [](const ::testing::TestParamInfo<SortCase>& param) { return std::string(param.param.name); });

TEST_F(ListViewControlTest, ASortedListResortsOnANewKeyOrOrderAndPlacesNewRows)
{
    // Rows are b/2 (k1), d/1 (k2) and a/3 (k3); sorted by text they read a, b, d.
    addRows({{u"b"_s, u"2"_s}, {u"d"_s, u"1"_s}, {u"a"_s, u"3"_s}});
    list.setSorted(true);
    EXPECT_EQ(keysInOrder(), (QStringList{u"k3"_s, u"k1"_s, u"k2"_s}));
    list.setSortKey(1);
    // A new key re-sorts at once: sub-items 1, 2, 3 give k2, k1, k3.
    EXPECT_EQ(keysInOrder(), (QStringList{u"k2"_s, u"k1"_s, u"k3"_s}));
    list.setSortKey(0);
    list.setSortOrder(1);
    EXPECT_EQ(keysInOrder(), (QStringList{u"k2"_s, u"k1"_s, u"k3"_s}));
    list.ListItems().Add(0, u"new"_s, u"C"_s);
    // A row added to a sorted list takes its place by text ignoring case: "C" goes between d and
    // b.
    EXPECT_EQ(keysInOrder(), (QStringList{u"k2"_s, u"new"_s, u"k1"_s, u"k3"_s}));
    list.setSorted(false);
    // With sorting off again a new row goes at the end.
    list.ListItems().Add(0, u"last"_s, u"zz"_s);
    EXPECT_EQ(keysInOrder().last(), u"last"_s);
}

TEST_F(ListViewControlTest, SelectionFlagsAndTheViewFollowEachOther)
{
    list.setMultiSelect(true);
    addRows({{u"a"_s}, {u"b"_s}, {u"c"_s}, {u"d"_s}, {u"e"_s}});
    list.ListItems().Item(2)->setSelected(true);
    list.ListItems().Item(3)->setSelected(true);
    list.ListItems().Item(5)->setSelected(true);
    EXPECT_EQ(viewSelectedRows(), (QList<int>{2, 3, 5}));

    // What the user selects comes back into the flags at once.
    list.selectionModel()->select(list.model()->index(0, 0),
                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // A selection made in the view clears the flags of rows 2, 3 and 5 and sets row 1 at once,
    // without events running.
    EXPECT_EQ(flaggedRows(), (QList<int>{1}));

    list.ListItems().Item(4)->setSelected(true);
    list.setSortOrder(1);
    list.setSorted(true);
    EXPECT_EQ(keysInOrder(), (QStringList{u"k5"_s, u"k4"_s, u"k3"_s, u"k2"_s, u"k1"_s}));
    // Rows k1 and k4 are flagged; descending order puts k4 at 2 and k1 at 5, and the flags move
    // with their rows.
    EXPECT_EQ(flaggedRows(), (QList<int>{2, 5}));
    EXPECT_EQ(viewSelectedRows(), (QList<int>{2, 5}));

    list.ListItems().Remove(2);
    // Removing row 2, which is k4, leaves k1 flagged, now at 4.
    EXPECT_EQ(flaggedRows(), (QList<int>{4}));
    EXPECT_EQ(viewSelectedRows(), (QList<int>{4}));
}

TEST_F(ListViewControlTest, ASingleSelectListKeepsOneRowSelected)
{
    addRows({{u"a"_s}, {u"b"_s}, {u"c"_s}});
    // Without multi-select, selecting row 3 clears row 1.
    list.ListItems().Item(1)->setSelected(true);
    list.ListItems().Item(3)->setSelected(true);
    EXPECT_EQ(flaggedRows(), (QList<int>{3}));
    EXPECT_EQ(viewSelectedRows(), (QList<int>{3}));
}

TEST_F(ListViewControlTest, ColumnWidthsInTwipsDriveTheHeaderAndComeBackFromIt)
{
    QHeaderView* header = list.header();
    // 1500 twips at 15 a pixel is 100 pixels, 600 is 40.
    EXPECT_EQ(header->sectionSize(0), 100);
    EXPECT_EQ(header->sectionSize(2), 40);

    list.ColumnHeaders().Item(u"Artist"_s)->setWidth(0);
    EXPECT_TRUE(header->isSectionHidden(1));
    // Item 2 is the Artist column; 960.6 twips is 64.04 pixels, drawn as 64, while Width still
    // gives back the exact 960.6 set.
    list.ColumnHeaders().Item(2)->setWidth(960.6);
    EXPECT_FALSE(header->isSectionHidden(1));
    EXPECT_EQ(header->sectionSize(1), 64);
    EXPECT_DOUBLE_EQ(list.ColumnHeaders().Item(2)->Width(), 960.6);

    // A section resized in the view writes back to its column: 70 pixels is 1050 twips.
    header->resizeSection(0, 70);
    EXPECT_DOUBLE_EQ(list.ColumnHeaders().Item(1)->Width(), 1050);
}

TEST_F(ListViewControlTest, ColumnPositionsMoveTheSections)
{
    // Moving column 3 to position 1 shifts the others up one, and the header's first visual
    // section becomes logical section 2.
    list.ColumnHeaders().Item(3)->setPosition(1);
    EXPECT_EQ(list.ColumnHeaders().Item(3)->Position(), 1);
    EXPECT_EQ(list.ColumnHeaders().Item(1)->Position(), 2);
    EXPECT_EQ(list.ColumnHeaders().Item(2)->Position(), 3);
    EXPECT_EQ(list.header()->logicalIndex(0), 2);
}

TEST_F(ListViewControlTest, BoldAndColourReachTheCellsTheyWereSetOn)
{
    addRows({{u"a"_s, u"x"_s}});
    ListItem* row = list.ListItems().Item(1);
    row->setBold(true);
    // 255 reads back as red and 0xFF0000 as blue: red sits in the low byte of these colour values.
    row->setForeColor(255);
    row->ListSubItems().Item(1).setForeColor(0xFF0000);
    QCoreApplication::processEvents();
    const QModelIndex text = list.model()->index(0, 0);
    const QModelIndex subItem = list.model()->index(0, 1);
    EXPECT_TRUE(text.data(Qt::FontRole).value<QFont>().bold());
    // Bold set on the row reaches only its text cell.
    EXPECT_FALSE(subItem.data(Qt::FontRole).isValid());
    EXPECT_EQ(text.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(255, 0, 0));
    EXPECT_EQ(subItem.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(0, 0, 255));
    // The window-text colour sets no foreground at all, so the view draws its default colour.
    row->setForeColor(platform::kColorWindowText);
    EXPECT_FALSE(text.data(Qt::ForegroundRole).isValid());
}

TEST_F(ListViewControlTest, AutoSizeFitsTheTextsAndOptionallyTheCaption)
{
    list.ColumnHeaders().Item(3)->setText(u"A rather long caption"_s);
    addRows({{u"a"_s, u"b"_s, u"1999"_s}, {u"a"_s, u"b"_s, u"2001 remaster"_s}});
    const int textWidth = list.fontMetrics().horizontalAdvance(u"2001 remaster"_s);
    const int captionWidth = list.header()->fontMetrics().horizontalAdvance(u"A rather long caption"_s);
    // The check below needs the caption wider than the widest text.
    ASSERT_GT(captionWidth, textWidth);

    // False fits the texts only, so the width lies between the widest text and the caption,
    // compared in twips.
    list.autoSizeColumn(2, false);
    const double textsOnly = list.ColumnHeaders().Item(3)->Width();
    EXPECT_GE(textsOnly, textWidth * platform::kTwipsPerPixel);
    EXPECT_LT(textsOnly, captionWidth * platform::kTwipsPerPixel);

    // Wide enough for the view to draw every text whole, margins and all.
    QStyleOptionViewItem cell;
    cell.initFrom(list.viewport());
    for (int row = 0; row < 2; ++row) {
        const QModelIndex index = list.model()->index(row, 2);
        EXPECT_GE(list.header()->sectionSize(2), list.itemDelegateForIndex(index)->sizeHint(cell, index).width())
            << row;
    }

    list.autoSizeColumn(2, true);
    EXPECT_GE(list.ColumnHeaders().Item(3)->Width(), captionWidth * platform::kTwipsPerPixel);
    // The section takes the new width in whole pixels, width divided by 15 and cut down.
    EXPECT_EQ(list.header()->sectionSize(2), static_cast<int>(list.ColumnHeaders().Item(3)->Width() / 15));
}

// The view draws every text whole once its column is fitted: the widest text counts, whichever
// row holds it, in the first column as in the others.
TEST_F(ListViewControlTest, AFittedColumnDrawsEveryTextWhole)
{
    addRows({{u"Waterloo"_s, u"Abba"_s, u"Gold"_s}, {u"Innuendo"_s, u"Queen"_s, u"Innuendo"_s}});
    list.show();
    QCoreApplication::processEvents();
    QStyleOptionViewItem cell;
    cell.initFrom(list.viewport());
    for (int column = 0; column < 3; ++column) {
        list.autoSizeColumn(column, false);
        for (int row = 0; row < 2; ++row) {
            const QModelIndex index = list.model()->index(row, column);
            EXPECT_GE(list.header()->sectionSize(column),
                      list.itemDelegateForIndex(index)->sizeHint(cell, index).width())
                << column << " " << row;
        }
    }
}

TEST_F(ListViewControlTest, FittingToTheCaptionOnlyEverWidensAShownColumn)
{
    const int longCaption = list.header()->fontMetrics().horizontalAdvance(u"A rather long caption"_s);
    const struct {
        const char16_t* caption;
        double width;
        bool widened;
    } cases[] = {
        {u"A rather long caption", 600, true},
        {u"Yr", 3000, false},
        {u"A rather long caption", 0, false},
    };
    for (const auto& c : cases) {
        platform::ColumnHeader* header = list.ColumnHeaders().Item(3);
        header->setText(QString::fromUtf16(c.caption));
        header->setWidth(c.width);
        list.fitColumnToCaption(2);
        const std::string what = QString::fromUtf16(c.caption).toStdString() + " " + std::to_string(c.width);
        if (c.widened) {
            EXPECT_GE(header->Width(), longCaption * platform::kTwipsPerPixel) << what;
            EXPECT_EQ(list.header()->sectionSize(2), static_cast<int>(header->Width() / platform::kTwipsPerPixel));
        } else {
            EXPECT_EQ(header->Width(), c.width) << what;
        }
    }
    // The last case leaves the hidden section hidden.
    EXPECT_TRUE(list.header()->isSectionHidden(2));
}

TEST_F(ListViewControlTest, AHundredThousandRowsFillFindAndSort)
{
    constexpr int kRows = 100000;
    for (int n = 1; n <= kRows; ++n) {
        const QString title = u"Title "_s + QString::number(n % 977);
        ListItem* item = list.ListItems().Add(0, u"Track"_s + QString::number(n), title);
        item->setTag(u"/music/"_s + QString::number(n) + u".mp3"_s);
        item->setSubItems(1, u"Artist "_s + QString::number(n % 101));
        // Sub-item 2 holds 100000 minus n padded to six digits, so its text order is the reverse
        // of load order.
        item->setSubItems(2, QString::number(kRows - n).rightJustified(6, u'0'));
    }
    EXPECT_EQ(list.ListItems().Count(), kRows);
    // The view's row count stays 0 until events run, even after 100000 adds.
    EXPECT_EQ(list.model()->rowCount(), 0) << "the view learns of the new rows in one batch";
    QCoreApplication::processEvents();
    EXPECT_EQ(list.model()->rowCount(), kRows);
    EXPECT_EQ(list.ListItems().Item(u"Track54321"_s)->Tag(), u"/music/54321.mp3"_s);

    list.setSortKey(2);
    list.setSorted(true);
    EXPECT_EQ(list.ListItems().Item(1)->Key(), u"Track100000"_s);
    EXPECT_EQ(list.ListItems().Item(kRows)->Key(), u"Track1"_s);
    // Reversed, Track54321 sits at 100000 - 54321 + 1 = 45680.
    EXPECT_EQ(list.ListItems().Item(u"Track54321"_s)->Index(), kRows - 54321 + 1);
}

TEST_F(ListViewControlTest, EnsureVisibleScrollsTheRowIntoView)
{
    for (int n = 1; n <= 500; ++n)
        list.ListItems().Add(0, u"r"_s + QString::number(n), QString::number(n));
    list.show();
    list.ListItems().Item(400)->EnsureVisible();
    QCoreApplication::processEvents();
    // Row 400 is model row 399; its cell must overlap the viewport once scrolled.
    EXPECT_TRUE(list.viewport()->rect().intersects(list.visualRect(list.model()->index(399, 0))));
}

TEST_F(ListViewControlTest, MouseEventsCarryButtonsInWindowCodesAndSelectRows)
{
    list.setMultiSelect(true);
    addRows({{u"a"_s}, {u"b"_s}});
    list.show();
    QCoreApplication::processEvents();
    QList<int> downs;
    QList<int> ups;
    QObject::connect(&list, &ListViewControl::MouseDown, &list,
                     [&](int button, int, int, int) { downs.append(button); });
    QObject::connect(&list, &ListViewControl::MouseUp, &list, [&](int button, int, int, int) { ups.append(button); });
    const QPointF at = list.visualRect(list.model()->index(1, 0)).center();
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        QMouseEvent press(QEvent::MouseButtonPress, at, list.viewport()->mapToGlobal(at), button, button,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, list.viewport()->mapToGlobal(at), button, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &press);
        QApplication::sendEvent(list.viewport(), &release);
    }
    // The left button comes out as 1 and the right as 2, in press and release alike.
    EXPECT_EQ(downs, (QList<int>{1, 2}));
    EXPECT_EQ(ups, (QList<int>{1, 2}));
    // Both clicks land on the second row, which ends the only one flagged and the selected item.
    EXPECT_EQ(flaggedRows(), (QList<int>{2}));
    EXPECT_EQ(list.SelectedItem()->Key(), u"k2"_s);
}

TEST_F(ListViewControlTest, ColumnClicksNameTheColumn)
{
    QStringList clicked;
    QObject::connect(&list, &ListViewControl::ColumnClick, &list,
            [&](platform::ColumnHeader* column) { clicked.append(column->Key()); });
    // Section 1 is the Artist column, so the signal passes the column header with that key.
    emit list.header()->sectionClicked(1);
    EXPECT_EQ(clicked, (QStringList{u"Artist"_s}));
}

TEST_F(ListViewControlTest, OnlyAManualDropTargetTakesDroppedRows)
{
    int drops = 0;
    QObject::connect(&list, &ListViewControl::OLEDragDrop, &list, [&] { ++drops; });
    QMimeData rows;
    rows.setData(QString::fromLatin1(ListViewControl::kRowsMimeType), QByteArray());
    QMimeData text;
    text.setText(u"not rows"_s);
    // A drop reaches the widget that accepted the drag's entry.
    const auto drop = [&](const QMimeData& data) {
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent event(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &event);
        return event.isAccepted();
    };
    // Without a manual drop target even rows are refused.
    EXPECT_FALSE(drop(rows));
    list.setOLEDropManual(true);
    EXPECT_FALSE(drop(text));
    // Only data carrying the rows format is taken, and the drop fires OLEDragDrop once.
    EXPECT_TRUE(drop(rows));
    EXPECT_EQ(drops, 1);
}

} // namespace
