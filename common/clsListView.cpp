/*
 * List view helpers over platform::ListViewControl, whose rows, sub-items and column headers count
 * from 1. Selecting, emboldening and colouring rows share changeRows, which checks the list, turns
 * a last row of 0 into the row count and then applies the change. Each of the three has an
 * overload that takes nRow2 by const reference and works on a copy, so the caller's value stays as
 * it was. Sort settings and column widths and positions are saved to, and restored from, the
 * settings section that modControlProfile gives the control, as values separated by "|". Errors
 * are either dropped or reported through clsMessage, depending on the member.
 */
#include "common/clsListView.h"

#include "common/ControlClear.h"
#include "common/clsMessage.h"
#include "common/clsMouse.h"
#include "common/clsObject.h"
#include "common/clsProfile.h"
#include "common/clsString.h"
#include "common/modControlProfile.h"
#include "platform/core/CurrentError.h"
#include "platform/core/EventLoop.h"
#include "platform/core/LeadingNumber.h"
#include "platform/core/Limits.h"
#include "platform/ui/ListSubItemCollection.h"
#include "platform/ui/ListViewControl.h"
#include "platform/core/RuntimeError.h"
#include "platform/ui/WindowHandle.h"
#include "platform/ui/WindowUpdateLock.h"

#include <cmath>

using namespace Qt::StringLiterals;
using platform::ListItem;
using platform::ListItemCollection;
using platform::ListViewControl;

namespace {

const QString kSource = u"Common"_s;

ListViewControl& need(ListViewControl* lvw)
{
    // A null list becomes the object-not-set error, so that each caller's catch block deals with
    // it.
    if (!lvw)
        platform::raiseError(platform::kErrObjectNotSet, kSource);
    return *lvw;
}

// The numeric value of a stored text, rounded to a whole number as an assignment to a
// 32-bit property rounds it: halves to the even neighbour, Overflow outside the range.
std::int32_t wholeNumber(const QString& text) { return platform::roundedInt32(platform::leadingNumber(text), kSource); }

// The same rounding and overflow rule as wholeNumber, for 16-bit properties.
std::int16_t wholeNumber16(const QString& text) { return platform::roundedInt16(platform::leadingNumber(text), kSource); }

// The steps that selecting, emboldening and colouring rows share; any error ends them silently.
template <typename Change>
void changeRows(ListViewControl* lvw, std::int32_t nRow1, std::int32_t& nRow2, platform::Flag bRefresh,
                platform::Flag bSetFocus, Change change)
{
    try {
        ListItemCollection& rows = need(lvw).ListItems();
        if (rows.Count() == 0)
            return;
        // An nRow2 of 0 means up to the last row, and the filled-in value is written back through
        // the reference. With 12 rows, a range of 3 to 0 becomes 3 to 12.
        if (nRow2 == 0)
            nRow2 = rows.Count();
        change(rows, nRow1, nRow2);
        // Focus and refresh happen only after the change has finished without an error.
        if (platform::isSet(bSetFocus))
            clsObject().SetObjFocus(lvw);
        if (platform::isSet(bRefresh))
            lvw->Refresh();
    } catch (...) {
    }
}

// Sets one look of rows nRow1 to nRow2 and of as many of their sub-items as row nRow1 has.
template <typename SetLook>
void setRowLook(ListItemCollection& rows, std::int32_t nRow1, std::int32_t nRow2, SetLook setLook)
{
    // The sub-item count is taken from row nRow1 alone and used for every row in the range.
    const int subItems = rows.Item(nRow1)->ListSubItems().Count();
    for (std::int32_t row = nRow1; row <= nRow2; ++row) {
        ListItem* item = rows.Item(row);
        setLook(*item);
        // Sub-items count from 1, and each one is set to the same look as its row.
        for (int subItem = 1; subItem <= subItems; ++subItem) {
            platform::ListSubItem cell = item->ListSubItems().Item(subItem);
            setLook(cell);
        }
    }
}

void reportFailure(const QString& procedure)
{
    // Only called from catch blocks, because it records std::current_exception.
    platform::CurrentError::setFromException(std::current_exception(), kSource);
    clsMessage().MsgSysError(procedure);
}

} // namespace

void clsListView::FillLVWFromLVW(ListViewControl* lvw1, ListViewControl* lvw2, Flag bAll, Flag bAppend,
                                 Flag bLockWindow) const
{
    // Only a lock this call took is released: another window's lock stays its owner's.
    bool locked = false;
    try {
        clsMouse().HourGlassOn(platform::kTrue);
        ListViewControl& target = need(lvw2);
        ListViewControl& source = need(lvw1);
        // Without bAppend the target is emptied first. With it, the target's existing rows stay.
        if (!platform::isSet(bAppend))
            target.ListItems().Clear();
        platform::yieldToEventLoop();
        // locked becomes true only when lockWindowUpdate reports that it took the lock.
        if (platform::isSet(bLockWindow))
            locked = platform::lockWindowUpdate(target.hWnd());
        const std::int32_t rows = source.ListItems().Count();
        for (std::int32_t row = 1; row <= rows; ++row) {
            // With bAll off, only selected source rows are copied.
            if (!platform::isSet(bAll) && !source.ListItems().Item(row)->Selected())
                continue;
            platform::yieldToEventLoop();
            // Rows are found by key on both sides, so a row without a key cannot be copied.
            const QString key = source.ListItems().Item(row)->Key();
            const ListItem* from = source.ListItems().Item(key);
            ListItem* to = target.ListItems().Add(0, key, from->Text());
            to->setTag(from->Tag());
            // Copies sub-items 1 to one less than the source's column count, one per column after
            // the first. For example, 4 columns copy sub-items 1 to 3.
            for (int subItem = 1; subItem <= source.ColumnHeaders().Count() - 1; ++subItem)
                to->setSubItems(subItem, from->SubItems(subItem));
        }
        // The target's columns 1 to its column count minus one are then sized, with lSizeToHeader
        // on.
        AutoSizeColumnHeader(target.hWnd(), 1, platform::checkedInt16(target.ColumnHeaders().Count() - 1, kSource),
                             platform::kTrue);
        if (locked)
            platform::lockWindowUpdate(0);
        clsMouse().HourGlassOff();
    } catch (...) {
        // The lock this call took is also released on failure, so the target does not stay frozen.
        if (locked)
            platform::lockWindowUpdate(0);
        reportFailure(u"FillLVWFromLVW"_s);
    }
}

void clsListView::AutoSizeColumnHeader(std::int32_t LViewHWnd, std::int16_t nColumn1, std::int16_t nColumn2,
                                       Flag lSizeToHeader) const
{
    // The list's own column sizing stands in for the size message to its window; a handle
    // that names no list, and columns it does not have, are passed over as the message would be.
    try {
        // qobject_cast returns null when the handle's widget is not a list view, and the call then
        // does nothing.
        auto* lvw = qobject_cast<ListViewControl*>(platform::widgetForHandle(LViewHWnd));
        if (!lvw)
            return;
        for (int column = nColumn1; column <= nColumn2; ++column) {
            // Column numbers count from 1 here and are converted to the widget's index from 0.
            // Numbers outside the header count are skipped.
            if (column >= 1 && column <= lvw->ColumnHeaders().Count())
                lvw->autoSizeColumn(column - 1, platform::isSet(lSizeToHeader));
        }
    } catch (...) {
    }
}

void clsListView::SetLVWProfile(ListViewControl* lvw) const
{
    try {
        const QString section = modControlProfile::ProfileSection(&need(lvw));
        const clsProfile profile;
        profile.SetINIString(QString(), section, u"SortOrder"_s, QString::number(lvw->SortOrder()));
        profile.SetINIString(QString(), section, u"SortKey"_s, QString::number(lvw->SortKey()));
        QString widths;
        QString positions;
        for (int column = 1; column <= lvw->ColumnHeaders().Count(); ++column) {
            const platform::ColumnHeader* header = lvw->ColumnHeaders().Item(column);
            // Widths are floored to whole numbers, so 1440.7 is stored as 1440. Three columns
            // build "1440|2000|900|" before StripRight is applied.
            widths += QString::number(static_cast<long long>(std::floor(header->Width()))) + u'|';
            positions += QString::number(header->Position()) + u'|';
        }
        const clsString strings;
        profile.SetINIString(QString(), section, u"ColWidths"_s, strings.StripRight(widths, 1));
        profile.SetINIString(QString(), section, u"ColPositions"_s, strings.StripRight(positions, 1));
    } catch (...) {
        reportFailure(u"SetLVWProfile"_s);
    }
}

void clsListView::GetLVWProfile(ListViewControl* lvw) const
{
    try {
        const QString section = modControlProfile::ProfileSection(&need(lvw));
        const clsProfile profile;
        // A stored value outside 16 bits raises overflow and ends the restore, which is reported
        // under GetLVWProfile.
        lvw->setSortOrder(wholeNumber16(profile.GetINIString(QString(), section, u"SortOrder"_s)));
        lvw->setSortKey(wholeNumber16(profile.GetINIString(QString(), section, u"SortKey"_s)));
        const QString widths = profile.GetINIString(QString(), section, u"ColWidths"_s);
        const QString positions = profile.GetINIString(QString(), section, u"ColPositions"_s);
        const clsString strings;
        for (int column = 1; column <= lvw->ColumnHeaders().Count(); ++column) {
            platform::ColumnHeader* header = lvw->ColumnHeaders().Item(column);
            const auto item = platform::checkedInt16(column, kSource);
            const std::int32_t width = wholeNumber(strings.TextItem(widths, u"|"_s, item));
            // Only positive stored widths and positions are applied, so a zero or negative item
            // leaves the column as it is.
            if (width > 0)
                header->setWidth(width);
            const std::int16_t position = wholeNumber16(strings.TextItem(positions, u"|"_s, item));
            if (position > 0)
                header->setPosition(position);
        }
    } catch (...) {
        reportFailure(u"GetLVWProfile "_s);
    }
}

void clsListView::SelectLVWRows(ListViewControl* lvw, std::int32_t nRow1, std::int32_t& nRow2,
                                std::int16_t n1On2Off3Toggle, Flag bRefresh, Flag bSetFocus) const
{
    const auto select = [&](ListItemCollection& rows, std::int32_t first, std::int32_t last) {
        for (std::int32_t row = first; row <= last; ++row) {
            ListItem* item = rows.Item(row);
            // A mode other than 1, 2 or 3 leaves every row unchanged, but focus and refresh still
            // follow.
            switch (n1On2Off3Toggle) {
            case 1: item->setSelected(true); break;
            case 2: item->setSelected(false); break;
            case 3: item->setSelected(!item->Selected()); break;
            default: break;
            }
        }
    };
    changeRows(lvw, nRow1, nRow2, bRefresh, bSetFocus, select);
}

void clsListView::BoldLVWRows(ListViewControl* lvw, std::int32_t nRow1, std::int32_t& nRow2, Flag bOn, Flag bRefresh,
                              Flag bSetFocus) const
{
    const auto embolden = [&](ListItemCollection& rows, std::int32_t first, std::int32_t last) {
        setRowLook(rows, first, last, [&](auto& cell) { cell.setBold(platform::isSet(bOn)); });
    };
    changeRows(lvw, nRow1, nRow2, bRefresh, bSetFocus, embolden);
}

void clsListView::ColourLVWRows(ListViewControl* lvw, std::int32_t nRow1, std::int32_t& nRow2, std::int32_t nColour,
                                Flag bRefresh, Flag bSetFocus) const
{
    const auto colour = [&](ListItemCollection& rows, std::int32_t first, std::int32_t last) {
        setRowLook(rows, first, last, [&](auto& cell) { cell.setForeColor(nColour); });
    };
    changeRows(lvw, nRow1, nRow2, bRefresh, bSetFocus, colour);
}

void clsListView::SelectLVWRows(ListViewControl* lvw, std::int32_t nRow1, const std::int32_t& nRow2,
                                std::int16_t n1On2Off3Toggle, Flag bRefresh, Flag bSetFocus) const
{
    // The copy lets changeRows fill in a default of 0 without writing to the caller's const value.
    std::int32_t last = nRow2;
    SelectLVWRows(lvw, nRow1, last, n1On2Off3Toggle, bRefresh, bSetFocus);
}

void clsListView::BoldLVWRows(ListViewControl* lvw, std::int32_t nRow1, const std::int32_t& nRow2, Flag bOn,
                              Flag bRefresh, Flag bSetFocus) const
{
    std::int32_t last = nRow2;
    BoldLVWRows(lvw, nRow1, last, bOn, bRefresh, bSetFocus);
}

void clsListView::ColourLVWRows(ListViewControl* lvw, std::int32_t nRow1, const std::int32_t& nRow2,
                                std::int32_t nColour, Flag bRefresh, Flag bSetFocus) const
{
    std::int32_t last = nRow2;
    ColourLVWRows(lvw, nRow1, last, nColour, bRefresh, bSetFocus);
}

std::int32_t clsListView::GetLVWItemCount(ListViewControl* lvw, Flag bSelected) const
{
    try {
        ListItemCollection& rows = need(lvw).ListItems();
        if (!platform::isSet(bSelected))
            return rows.Count();
        std::int32_t selected = 0;
        // Counts selected rows by testing every row from 1 to the row count.
        for (std::int32_t row = 1; row <= rows.Count(); ++row) {
            if (rows.Item(row)->Selected())
                ++selected;
        }
        return selected;
    } catch (...) {
        return 0;
    }
}

void clsListView::LVWRemoveItems(ListViewControl* lvw, Flag bSelected) const
{
    try {
        ListItemCollection& rows = need(lvw).ListItems();
        if (!platform::isSet(bSelected)) {
            rows.Clear();
            return;
        }
        // Removes from the last row back, so the indexes still to be visited stay valid.
        for (std::int32_t row = rows.Count(); row >= 1; --row) {
            if (rows.Item(row)->Selected())
                rows.Remove(row);
        }
    } catch (...) {
    }
}

void clsListView::SortLVWColumn(ListViewControl* lvw, std::int16_t nIndex) const
{
    try {
        ListViewControl& list = need(lvw);
        // nIndex is a column number counting from 1 and the sort key counts from 0, so column 3
        // sorts on key 2.
        list.setSortKey(platform::checkedInt16(nIndex - 1, kSource));
        // Each call flips the order: 0 becomes 1, and any other value becomes 0.
        list.setSortOrder(list.SortOrder() == 0 ? 1 : 0);
        list.setSorted(true);
    } catch (...) {
    }
}

void clsListView::LVWClear(ListViewControl* lvw, Flag bHourglass, Flag bLockUpdate) const
{
    // clearControl reaches the list's rows through this lambda.
    const auto rowsOf = [](ListViewControl& control) -> ListItemCollection& { return control.ListItems(); };
    try {
        clearControl(lvw, rowsOf, bHourglass, bLockUpdate, kSource);
    } catch (...) {
        reportFailure(u"LVWClear"_s);
    }
}
