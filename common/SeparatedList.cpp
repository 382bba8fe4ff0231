/*
 * Splits a separated list into strings, either trimmed through clsString's item functions or
 * exactly as QString::split leaves them; both raise Overflow in `source` when the item count does
 * not fit a 16-bit count.
 */
#include "common/SeparatedList.h"

#include "common/clsString.h"
#include "platform/core/Limits.h"

QStringList separatedItems(const QString& list, const QString& sep, const QString& source)
{
    const clsString strings;
    // The count is checked before any item is read, so an overflowing list fails at once.
    const std::int16_t count = platform::checkedInt16(strings.TextCount(list, sep) + 1, source);
    QStringList items;
    items.reserve(count);
    for (std::int16_t item = 1; item <= count; ++item)
        items.append(strings.TextItem(list, sep, item));
    return items;
}

QStringList separatedItemsAsTheyStand(const QString& list, const QString& sep, const QString& source)
{
    // An empty separator occurs nowhere, as in the list functions.
    const QStringList items = sep.isEmpty() ? QStringList{list} : list.split(sep);
    platform::checkedInt16(items.size(), source);
    return items;
}
