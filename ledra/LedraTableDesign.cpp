/*
 * Moves a table's fields and indexes between the database layer and LedraTableDesign values. of()
 * reads a TableDef through the database. appendField and appendIndex each build one layer object
 * from a design item and append it to a TableDef. uses() scans an index's key text for a field.
 */
#include "ledra/LedraTableDesign.h"

#include "platform/core/CaseFold.h"
#include "platform/core/Limits.h"

using namespace Qt::StringLiterals;

namespace {
const QString kSource = u"Ledra"_s;
}

bool LedraIndexDesign::uses(const QString& field) const
{
    // The key text is split on ";", so "+A;-B" gives the parts "A" and "B" once trimmed and
    // unsigned.
    for (const QString& key : fields.split(u';')) {
        const QString trimmed = key.trimmed();
        // Only one leading "+" or "-" is dropped, which is the direction mark of the key part.
        const QString keyField = trimmed.startsWith(u'+') || trimmed.startsWith(u'-') ? trimmed.mid(1) : trimmed;
        if (platform::equalsCaseFolded(keyField, field))
            return true;
    }
    return false;
}

LedraTableDesign LedraTableDesign::of(platform::Database& db, const QString& table)
{
    const platform::TableDef tableDef = db.TableDefs().Item(table);
    LedraTableDesign design;
    const platform::Fields fields = tableDef.Fields();
    for (int i = 0; i < fields.Count(); ++i) {
        const platform::Field field = fields.Item(i);
        // Size and attributes are narrowed by checkedInt16, which raises under kSource when a
        // value does not fit 16 bits. The type is taken as it stands.
        design.fields.append({field.Name(), field.Type(), platform::checkedInt16(field.Size(), kSource),
                              platform::checkedInt16(field.Attributes(), kSource)});
    }
    const platform::Indexes indexes = tableDef.Indexes();
    for (int i = 0; i < indexes.Count(); ++i) {
        const platform::Index index = indexes.Item(i);
        design.indexes.append({index.Name(), index.Fields(), index.Primary(), index.Unique()});
    }
    return design;
}

void appendField(platform::TableDef& td, const LedraFieldDesign& field)
{
    platform::Field made;
    made.setName(field.name);
    // A 0 type, size or attribute value leaves the property unset, so the new field keeps the
    // engine's default.
    if (field.type != 0)
        made.setType(field.type);
    if (field.size != 0)
        made.setSize(field.size);
    if (field.attributes != 0)
        made.setAttributes(field.attributes);
    // The field is appended only after all its properties are set.
    td.Fields().Append(made);
}

void appendIndex(platform::TableDef& td, const LedraIndexDesign& index)
{
    platform::Index made;
    made.setName(index.name);
    made.setFields(index.fields);
    made.setPrimary(index.primary);
    made.setUnique(index.unique);
    td.Indexes().Append(made);
}
