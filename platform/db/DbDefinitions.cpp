/*
 * Answers lookups on a table's definitions and converts index column lists to and from their key
 * text. It also gives each type's size and attribute defaults for fields defined without them.
 * Name lookups ignore letter case, so "ID" and "id" match. The key text round-trips: {Name
 * ascending, Date descending} gives "+Name;-Date", which parses back to the same list.
 */
#include "platform/db/DbDefinitions.h"

#include "platform/core/CaseFold.h"
#include "platform/db/DbTypes.h"

namespace platform {

namespace {

template <typename Items>
int positionByName(const Items& items, QStringView name)
{
    for (int i = 0; i < items.size(); ++i) {
        // The first match wins, so when names are duplicated only the earlier position is
        // returned.
        if (equalsCaseFolded(items[i].name, name))
            return i;
    }
    return -1;
}

} // namespace

int DbTableSchema::fieldPosition(QStringView field) const { return positionByName(fields, field); }

int DbTableSchema::indexPosition(QStringView index) const { return positionByName(indexes, index); }

int DbTableSchema::counterPosition() const
{
    for (int i = 0; i < fields.size(); ++i) {
        // Only the first field carrying the auto-increment bit counts as the counter.
        if (fields[i].attributes & DbAttribute::kAutoIncrField)
            return i;
    }
    return -1;
}

QString indexKeyText(const QList<DbIndexColumn>& columns)
{
    QString text;
    for (const DbIndexColumn& column : columns) {
        if (!text.isEmpty())
            text += u';';
        text += (column.descending ? u'-' : u'+') + column.field;
    }
    return text;
}

QList<DbIndexColumn> parseIndexKeyText(const QString& text)
{
    QList<DbIndexColumn> columns;
    for (const QString& item : text.split(u';')) {
        QString name = item.trimmed();
        bool descending = false;
        // The sign is stripped along with any blanks after it, so " - Date " becomes Date,
        // descending.
        if (name.startsWith(u'+') || name.startsWith(u'-')) {
            descending = name.startsWith(u'-');
            name = name.mid(1).trimmed();
        }
        // An item that is blank or only a sign, such as the one after a trailing ";", adds
        // nothing.
        if (!name.isEmpty())
            columns.append({name, descending});
    }
    return columns;
}

std::int32_t fixedFieldSize(std::int16_t type)
{
    switch (type) {
    case DbType::kBoolean:
    case DbType::kByte: return 1;
    case DbType::kInteger: return 2;
    case DbType::kLong:
    case DbType::kSingle: return 4;
    case DbType::kCurrency:
    case DbType::kDouble:
    case DbType::kDate: return 8;
    case DbType::kGuid: return 16;
    default: return 0;
    }
}

std::int32_t defaultFieldSize(std::int16_t type)
{
    switch (type) {
    case DbType::kText: return 50;
    case DbType::kBinary: return 255;
    default: return fixedFieldSize(type);
    }
}

std::int32_t defaultFieldAttributes(std::int16_t type)
{
    switch (type) {
    case DbType::kText:
    case DbType::kMemo:
    case DbType::kBinary:
    case DbType::kLongBinary: return DbAttribute::kVariableField;
    default: return DbAttribute::kFixedField;
    }
}

bool isTextType(std::int16_t type) { return type == DbType::kText || type == DbType::kMemo; }

bool isValidObjectName(QStringView name)
{
    // The size counts UTF-16 units, so the 64 limit is in QChar units.
    if (name.isEmpty() || name.size() > 64 || name.front() == u' ')
        return false;
    for (const QChar c : name) {
        if (c.unicode() < 32 || c == u'.' || c == u'!' || c == u'`' || c == u'[' || c == u']')
            return false;
    }
    return true;
}

bool isKnownFieldType(std::int16_t type)
{
    // Accepts every code from Boolean through Memo, and Guid.
    return (type >= DbType::kBoolean && type <= DbType::kMemo) || type == DbType::kGuid;
}

} // namespace platform
