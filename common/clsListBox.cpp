/*
 * List box and combo box helpers that read, find, select, add and remove entries through
 * platform::ListControl. Values packed into one string are split with clsString. The code takes
 * TextCount plus one as the number of items and fetches each with TextItem, counting from 1.
 * AddListItems builds on AddListItem, so duplicate checks apply to every item it adds.
 */
#include "common/clsListBox.h"

#include "common/clsMessage.h"
#include "common/clsString.h"
#include "platform/core/CurrentError.h"
#include "platform/core/LeadingNumber.h"
#include "platform/core/Limits.h"
#include "platform/ui/ListControl.h"
#include "platform/ui/MessagePresenter.h"

#include <exception>

using namespace Qt::StringLiterals;

namespace {

const QString kSource = u"Common"_s;

// Finds as the window system's list messages do: from the top, letter case ignored, the
// whole entry or an entry beginning with the value.
int findEntry(const platform::ListControl& list, const QString& value, bool exact)
{
    // Returns the index of the first match, or -1 when no entry matches.
    for (int index = 0; index < list.count(); ++index) {
        const QString entry = list.text(index);
        const bool found = exact ? entry.compare(value, Qt::CaseInsensitive) == 0
                                 : entry.startsWith(value, Qt::CaseInsensitive);
        if (found)
            return index;
    }
    return -1;
}

// A text is blank when TextTrim with a space leaves nothing of it.
bool isBlank(const QString& text) { return clsString().TextTrim(u" "_s, text).isEmpty(); }

} // namespace

void clsListBox::AddHorizScrollbar(QWidget* lstListBox) const
{
    platform::ListControl(lstListBox).scrollToWidestEntry();
}

void clsListBox::SetTabStops(QWidget* lst, const QString& cTabStopList) const
{
    platform::ListControl list(lst);
    const clsString strings;
    // "10|20.5" gives two items and tab stops 40 and 82, in quarters of an average character
    // width.
    const std::int16_t count = platform::checkedInt16(strings.TextCount(cTabStopList, u"|"_s) + 1, kSource);
    QList<int> quarters;
    for (std::int16_t item = 1; item <= count; ++item) {
        const double position = platform::leadingNumber(strings.TextItem(cTabStopList, u"|"_s, item));
        quarters.append(platform::roundedInt32(4.0 * position, kSource));
    }
    list.setTabStops({});
    list.setTabStops(quarters);
}

std::int16_t clsListBox::SetListItem(QWidget* lst, const QString& cValue, Flag lSetIndex, std::int16_t nDefIndex,
                                     Flag lEvent, Flag lExact) const
{
    platform::ListControl list(lst);
    // An empty list returns 0 without selecting anything, rather than -1.
    if (list.count() == 0)
        return 0;
    const int found = findEntry(list, cValue, platform::isSet(lExact));
    // -1 when nothing matches. A found index is range-checked into 16 bits.
    const std::int16_t result = found >= 0 ? platform::checkedInt16(found, kSource) : std::int16_t{-1};
    // lSetIndex is compared with kTrue exactly instead of going through isSet. When nothing
    // matches, nDefIndex is selected instead, and lEvent is passed on to select.
    if (lSetIndex == platform::kTrue)
        list.select(found >= 0 ? found : nDefIndex, platform::isSet(lEvent));
    return result;
}

QVariant clsListBox::IsExistingListItem(QWidget* lst, const QString& cSep, std::int16_t nCol, std::int16_t nStart,
                                        const QString& cValue, Flag lMsg) const
{
    const platform::ListControl list(lst);
    const clsString strings;
    // Starts at nStart and compares field nCol of each entry, split at cSep, ignoring case. With
    // cSep "|" and nCol 2, the entry "A|Red" matches "red".
    for (int index = nStart; index < list.count(); ++index) {
        if (strings.TextItem(list.text(index), cSep, nCol).compare(cValue, Qt::CaseInsensitive) == 0) {
            if (platform::isSet(lMsg))
                clsMessage().MsgInfo(u"Item already exists in list!"_s);
            // The flag is returned as an int inside the variant.
            return int{platform::kTrue};
        }
    }
    return int{platform::kFalse};
}

void clsListBox::ClearBlankListItems(QWidget* lst) const
{
    platform::ListControl list(lst);
    // Walks backwards so that removing an entry does not shift entries that are still to be
    // checked.
    for (int index = list.count() - 1; index >= 0; --index) {
        if (isBlank(list.text(index)))
            list.remove(index);
    }
}

void clsListBox::AddListItem(QWidget* lst, const QString& cValue, const QString& cAddBefore,
                             const QString& cAddAfter) const
{
    platform::ListControl list(lst);
    const clsString strings;
    for (int index = 0; index < list.count(); ++index) {
        // Compares only the first space-separated word of each entry, exactly and with case. For
        // example, "12 Apples" blocks adding "12". A duplicate beeps and nothing is added.
        if (strings.TextItem(list.text(index), u" "_s, 1) == cValue) {
            platform::messagePresenter().beep();
            return;
        }
    }
    list.add(cAddBefore + cValue + cAddAfter);
}

void clsListBox::AddListItems(QWidget* lst, const QString& cValueList, const QString& cSep, const QString& cAddBefore,
                              const QString& cAddAfter, Flag bClearFirst) const
{
    try {
        // A blank value list leaves the list untouched, even when bClearFirst is set.
        if (isBlank(cValueList))
            return;
        if (platform::isSet(bClearFirst))
            platform::ListControl(lst).clear();
        const clsString strings;
        const std::int16_t count = platform::checkedInt16(strings.TextCount(cValueList, cSep) + 1, kSource);
        for (std::int16_t item = 1; item <= count; ++item) {
            const QString value = strings.TextItem(cValueList, cSep, item);
            // Empty items are skipped. Every other item goes through AddListItem, so duplicates
            // beep and are not added.
            if (!value.isEmpty())
                AddListItem(lst, value, cAddBefore, cAddAfter);
        }
    } catch (...) {
        platform::CurrentError::setFromException(std::current_exception(), kSource);
        clsMessage().MsgSysError(u"AddListItems"_s);
    }
}
