/*
 * Copies every row of a source table into a target table; when the target already holds rows with
 * the same key values, those rows are deleted first, so the copy replaces them. KeyedCopy is built
 * once for a table pair: it splits the key list and maps each source field the target also has to
 * the target's name and type. copyRow then converts the current source row, and deletes the keyed
 * target rows and adds the new row in one transaction. copyKeyedRows walks the source recordset,
 * calling copyRow once a row, and steps the progress dialog.
 */
#include "ledra/LedraKeyedCopy.h"

#include "common/SeparatedList.h"
#include "dialogs/progress/clsProgress.h"
#include "ledra/clsLedraDesign.h"
#include "ledra/clsLedraRecordSet.h"
#include "ledra/clsLedraSQL.h"
#include "ledra/modLedra.h"
#include "platform/core/DateText.h"
#include "platform/core/DateVariant.h"
#include "platform/core/LeadingNumber.h"
#include "platform/core/VariantText.h"
#include "platform/db/DbTransaction.h"
#include "platform/db/DbTypes.h"

#include <optional>

using namespace Qt::StringLiterals;
using modLedra::bracketed;
using platform::Recordset;
namespace DbType = platform::DbType;

namespace {

const QString kSource = u"Ledra"_s;

// The value a target field of the type gets; nothing for a text that should be a date and
// does not read as one.
std::optional<QVariant> valueFor(std::int16_t type, const QVariant& value)
{
    switch (type) {
    case DbType::kText:
    // Text and memo fields get the value's text; numeric types get leadingNumber of that text; any
    // other type gets the value unchanged.
    case DbType::kMemo: return platform::variantText(value);
    case DbType::kDate: {
        const std::optional<double> date = platform::readDateText(platform::variantText(value));
        return date ? std::optional<QVariant>(platform::dateVariant(*date)) : std::nullopt;
    }
    case DbType::kInteger:
    case DbType::kLong:
    case DbType::kCurrency:
    case DbType::kSingle:
    case DbType::kDouble: return platform::leadingNumber(platform::variantText(value));
    default: return value;
    }
}

// A source field that the target has, under the target's name and type.
struct CopiedField {
    // The index of the field in the source recordset, with the field's name and type as the
    // target's field gives them.
    int source;
    QString target;
    std::int16_t type;
};

class KeyedCopy {
public:
    KeyedCopy(platform::Database& dbTarget, const QString& cTargetTable, Recordset& source, Recordset& target,
              const QString& cKeyFieldList);

    void copyRow();

private:
    QString keyCondition() const;

    platform::Database& dbTarget_;
    // This refers to the caller's string, so that string must outlive the copy.
    const QString& targetTable_;
    Recordset& source_;
    Recordset& target_;
    QStringList keys_;
    QList<CopiedField> fields_;
};

KeyedCopy::KeyedCopy(platform::Database& dbTarget, const QString& cTargetTable, Recordset& source, Recordset& target,
                     const QString& cKeyFieldList)
    : dbTarget_(dbTarget), targetTable_(cTargetTable), source_(source), target_(target)
{
    // A blank key list leaves keys_ empty: nothing is deleted, and each row is only appended.
    if (!modLedra::trimmedBlanks(cKeyFieldList).isEmpty())
        keys_ = separatedItems(cKeyFieldList, u"|"_s, kSource);
    const clsLedraDesign design;
    const platform::Fields fields = source.Fields();
    for (int i = 0; i < fields.Count(); ++i) {
        const QString name = fields.Item(i).Name();
        if (design.IsExistingField(dbTarget, cTargetTable, name) == platform::kTrue) {
            const platform::Field field = target.Fields(name);
            fields_.append({i, field.Name(), field.Type()});
        }
    }
}

// The target rows with the source row's key values, each value whole in its own term: a
// value is never taken apart at a "|" it holds.
QString KeyedCopy::keyCondition() const
{
    const clsLedraSQL sql;
    // Each key literal is formatted for the target field's type.
    const platform::Fields fields = dbTarget_.TableDefs().Item(targetTable_).Fields();
    QStringList terms;
    for (const QString& key : keys_) {
        const QString literal = sql.FormatForSQL(fields.Item(key), platform::variantText(source_.Fields(key).Value()));
        // A "NULL" literal is written with IS, since "= NULL" would match no row; the terms are
        // joined with AND.
        terms.append(bracketed(key) + (literal == u"NULL"_s ? u" IS "_s : u" = "_s) + literal);
    }
    return terms.join(u" AND "_s);
}

void KeyedCopy::copyRow()
{
    // The new row is built whole before anything changes.
    QList<std::pair<QString, QVariant>> values;
    // Every value is converted before the transaction starts, so a conversion that throws leaves
    // the target untouched.
    for (const CopiedField& field : std::as_const(fields_)) {
        // A date field whose text does not read as a date is left out, and the new row keeps
        // whatever AddNew gives it.
        if (const std::optional<QVariant> value = valueFor(field.type, source_.Fields(field.source).Value()))
            values.append({field.target, *value});
    }
    // The delete and the new row are committed together at Commit.
    platform::DbTransaction row(dbTarget_);
    if (!keys_.isEmpty())
        dbTarget_.Execute(u"DELETE FROM "_s + bracketed(targetTable_) + u" WHERE "_s + keyCondition());
    // With no shared field no row is added, and only the delete of the keyed rows takes effect.
    if (!fields_.isEmpty()) {
        target_.AddNew();
        for (const auto& [name, value] : std::as_const(values))
            target_.Fields(name).setValue(value);
        target_.Update();
    }
    row.Commit();
}

} // namespace

void copyKeyedRows(platform::Database& dbSource, platform::Database& dbTarget, const QString& cSourceTable,
                   const QString& cTargetTable, const QString& cKeyFieldList)
{
    const clsLedraRecordSet sets;
    Recordset source = dbSource.OpenRecordset(bracketed(cSourceTable), platform::DbOpen::kTable);
    Recordset target = dbTarget.OpenRecordset(bracketed(cTargetTable), platform::DbOpen::kTable);
    // An empty source copies nothing, but both recordsets are still closed below.
    if (sets.IsRSEmpty(source) == platform::kFalse) {
        KeyedCopy copy(dbTarget, cTargetTable, source, target, cKeyFieldList);
        const std::int32_t count = sets.RSCount(source);
        clsProgress progress;
        while (!source.Eof()) {
            // Cancel stops before the next row; rows copied before it are already committed.
            if (modLedra::stepCancelled(progress, count))
                break;
            copy.copyRow();
            source.MoveNext();
        }
    }
    sets.RSClose(source);
    sets.RSClose(target);
}
