#include "common/SeparatedList.h"

#include "common/clsString.h"
#include "platform/core/Limits.h"

QStringList separatedItems(const QString& list, const QString& sep, const QString& source)
{
    const clsString strings;
    const std::int16_t count = platform::checkedInt16(strings.TextCount(list, sep) + 1, source);
    QStringList items;
    items.reserve(count);
    for (std::int16_t item = 1; item <= count; ++item)
        items.append(strings.TextItem(list, sep, item));
    return items;
}
