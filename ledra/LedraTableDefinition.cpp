/*
 * Turns the eight "|"-separated property lists into a LedraTableDesign and compares two
 * definitions item by item. read() fills the lists from the database through clsLedraDesign.
 * design() splits each list and pairs items by position. covers() compares items by name, so the
 * order of fields or indexes does not matter. Every split goes through separatedItems with kBar
 * and kSource.
 */
#include "ledra/LedraTableDefinition.h"

#include "common/SeparatedList.h"
#include "ledra/clsLedraDesign.h"
#include "ledra/modLedra.h"
#include "platform/core/LeadingNumber.h"
#include "platform/core/Limits.h"

using namespace Qt::StringLiterals;

namespace {

const QString kSource = u"Ledra"_s;
const QString kBar = u"|"_s;

// The number the item starts with, rounded to 16 bits by roundedInt16, which reports under
// kSource. An empty item gives 0.
std::int16_t number(const QString& item) { return platform::roundedInt16(platform::leadingNumber(item), kSource); }

// Only the exact text "True" counts as a word; any other text is true only when it starts with a
// number other than 0, so "False", "" and "abc" all give false.
bool flag(const QString& item) { return item == u"True"_s || platform::leadingNumber(item) != 0; }

// The items of a name list and of the lists that describe each name.
struct Items {
    // One item per field or index, in list order.
    QStringList names;
    // One list per property, each split like names; properties[p][i] belongs to names[i].
    QList<QStringList> properties;

    Items(const QString& nameList, const QStringList& propertyLists)
        : names(separatedItems(nameList, kBar, kSource))
    {
        for (const QString& list : propertyLists)
            properties.append(separatedItems(list, kBar, kSource));
    }

    // Every name here must be found in other, with each property item equal at the positions the
    // two names hold. For example, names "A|B" with types "4|10" are covered by names "B|A|C" with
    // types "10|4|4": A is found at 1, where "4" equals "4", and B at 0, where "10" equals "10".
    bool coveredBy(const Items& other) const
    {
        for (qsizetype i = 0; i < names.size(); ++i) {
            // indexOf gives the first equal name, so a repeated name in other is compared only at
            // its first place.
            const qsizetype k = other.names.indexOf(names[i]);
            if (k < 0)
                return false;
            for (qsizetype p = 0; p < properties.size(); ++p) {
                // value() gives an empty string past a list's end, so a missing item equals only a
                // missing or empty item.
                if (properties[p].value(i) != other.properties[p].value(k))
                    return false;
            }
        }
        return true;
    }
};

} // namespace

LedraTableDefinition LedraTableDefinition::read(platform::Database& dbDB, const QString& cTable)
{
    const clsLedraDesign design;
    const QString sep = u"|"_s;
    // Property codes 0 to 3 fill, in order, the name, type, size and attribute lists of the
    // fields, and the same codes fill the four index lists.
    const auto fields = [&](std::int16_t property) {
        return design.GetFieldList(dbDB, cTable, property, sep, platform::kFalse).toString();
    };
    const auto indexes = [&](std::int16_t property) {
        return design.GetIndexList(dbDB, cTable, property, sep, platform::kFalse).toString();
    };
    // The eight strings go in the order of the struct's members: the four field lists, then the
    // four index lists.
    return {fields(0), fields(1), fields(2), fields(3), indexes(0), indexes(1), indexes(2), indexes(3)};
}

LedraTableDesign LedraTableDefinition::design() const
{
    LedraTableDesign design;
    const QStringList names = separatedItems(cFieldNameList, kBar, kSource);
    const QStringList types = separatedItems(cFieldTypeList, kBar, kSource);
    const QStringList sizes = separatedItems(cFieldSizeList, kBar, kSource);
    const QStringList attributes = separatedItems(cFieldAttrList, kBar, kSource);
    // One field per name item; a missing type, size or attribute item becomes 0 through number().
    for (qsizetype i = 0; i < names.size(); ++i)
        design.fields.append({names[i], number(types.value(i)), number(sizes.value(i)), number(attributes.value(i))});
    // A blank index name list means no indexes, whatever the other three index lists hold.
    if (modLedra::trimmedBlanks(cIndexNameList).isEmpty())
        return design;
    const QStringList indexes = separatedItems(cIndexNameList, kBar, kSource);
    const QStringList keys = separatedItems(cIndexFieldList, kBar, kSource);
    const QStringList primary = separatedItems(cIndexPrimaryList, kBar, kSource);
    const QStringList unique = separatedItems(cIndexUniqueList, kBar, kSource);
    for (qsizetype j = 0; j < indexes.size(); ++j)
        design.indexes.append({indexes[j], keys.value(j), flag(primary.value(j)), flag(unique.value(j))});
    return design;
}

bool LedraTableDefinition::covers(const LedraTableDefinition& other) const
{
    const auto fields = [](const LedraTableDefinition& d) {
        return Items(d.cFieldNameList, {d.cFieldTypeList, d.cFieldSizeList, d.cFieldAttrList});
    };
    const auto indexes = [](const LedraTableDefinition& d) {
        return Items(d.cIndexNameList, {d.cIndexFieldList, d.cIndexPrimaryList, d.cIndexUniqueList});
    };
    return fields(*this).coveredBy(fields(other)) && indexes(*this).coveredBy(indexes(other));
}
