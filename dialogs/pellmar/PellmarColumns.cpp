/*
 * Maps between stored records and list rows for the list editor. The constructor fixes the fields
 * per record and the shown fields. rowOf picks the shown fields out of a record, and recordOf
 * merges an edited row back into the record it came from.
 */
#include "dialogs/pellmar/PellmarColumns.h"

#include "common/clsString.h"
#include "platform/core/LeadingNumber.h"
#include "platform/core/Limits.h"

using namespace Qt::StringLiterals;

PellmarColumns::PellmarColumns(const QString& cColList, std::int16_t fieldCount)
    : recordFields_(fieldCount)
{
    if (cColList.isEmpty())
        return;
    const clsString strings;
    // Example: "5|1,3" gives 5 fields per record and shown_ ",1,3,". The commas let ",1," match
    // without also matching 11, and a listed " 3" names no field.
    recordFields_ =
        platform::roundedInt16(platform::leadingNumber(strings.TextItem(cColList, u"|"_s, 1)), u"Pellmar"_s);
    shown_ = u',' + strings.TextItem(cColList, u"|"_s, 2) + u',';
}

bool PellmarColumns::isShown(int field) const
{
    return shown_.isEmpty() || shown_.contains(u',' + QString::number(field) + u',');
}

QString PellmarColumns::rowOf(const QString& record, const QString& sep) const
{
    const clsString strings;
    QString row;
    bool first = true;
    // With that example, the record "a;b;c;d;e" and sep ";" give the row "a\tc".
    for (std::int16_t field = 1; field <= recordFields_; ++field) {
        if (!isShown(field))
            continue;
        if (!first)
            row += u'\t';
        row += strings.TextItem(record, sep, field);
        first = false;
    }
    return row;
}

QString PellmarColumns::recordOf(const QString& row, const QString& stored, const QString& sep) const
{
    const clsString strings;
    QString record;
    std::int16_t rowItem = 0;
    for (std::int16_t field = 1; field <= recordFields_; ++field) {
        if (field > 1)
            record += sep;
        // The row "A\tC" over stored "a;b;c;d;e" gives "A;b;C;d;e": shown fields come from the row
        // in turn, the rest from their own place in stored.
        record += isShown(field) ? strings.TextItem(row, u"\t"_s, ++rowItem) : strings.TextItem(stored, sep, field);
    }
    return record;
}
