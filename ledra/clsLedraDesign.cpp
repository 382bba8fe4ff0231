#include "ledra/clsLedraDesign.h"

#include "common/clsMessage.h"
#include "common/clsString.h"
#include "ledra/LedraRowCopy.h"
#include "ledra/LedraTableDefinition.h"
#include "ledra/LedraTableDesign.h"
#include "ledra/modLedra.h"
#include "platform/core/CurrentError.h"
#include "platform/db/DbTypes.h"
#include "platform/ui/InputBoxPresenter.h"
#include "platform/ui/MessagePresenter.h"
#include "platform/core/Limits.h"
#include "platform/db/TableDef.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;

namespace {

const QString kSource = u"Ledra"_s;

QString flagText(bool value) { return value ? u"True"_s : u"False"_s; }

// The items joined, each wrapped in double quotes when asked for.
QVariant joined(const QStringList& items, const QString& cSep, platform::Flag lQuotes)
{
    const clsString text;
    QString list;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0)
            list += cSep;
        list += lQuotes == kTrue ? text.Quote2(items[i]) : items[i];
    }
    return list;
}

bool isUserTable(const platform::TableDef& table)
{
    return (table.Attributes() & platform::DbAttribute::kSystemObject) == 0;
}

// The Yes/No question before a drop, No the default: true for Yes.
bool confirmed(const QString& question)
{
    return clsMessage().MsgYesNoCancel(question, platform::MessageResult::kNo, kFalse) == platform::MessageResult::kYes;
}

// Reports the error being handled with the system error message under a member's name.
void reportError(const QString& procedure)
{
    platform::CurrentError::setFromException(std::current_exception(), kSource);
    clsMessage().MsgSysError(procedure);
}

} // namespace

QVariant clsLedraDesign::GetIndexList(platform::Database& dbDB, const QString& cTable, std::int16_t nProperty,
                                      const QString& cSep, Flag lQuotes) const
{
    try {
        if (dbDB.TableDefs().Count() == 0)
            return {};
        const platform::Indexes indexes = dbDB.TableDefs().Item(cTable).Indexes();
        QStringList items;
        for (int i = 0; i < indexes.Count(); ++i) {
            const platform::Index index = indexes.Item(i);
            switch (nProperty) {
            case 0: items.append(index.Name()); break;
            case 1: items.append(index.Fields()); break;
            case 2: items.append(flagText(index.Primary())); break;
            case 3: items.append(flagText(index.Unique())); break;
            default: items.append(QString()); break;
            }
        }
        return joined(items, cSep, lQuotes);
    } catch (...) {
        return {};
    }
}

clsLedraDesign::Flag clsLedraDesign::IsExistingField(platform::Database& dbDB, const QString& cTable,
                                                     const QString& cField) const
{
    try {
        dbDB.TableDefs().Item(cTable).Fields().Item(cField).Name();
        return kTrue;
    } catch (...) {
        return kFalse;
    }
}

QVariant clsLedraDesign::GetTableList(platform::Database& dbDB, QString& cFieldList, const QString& cSep,
                                      Flag lQuotes) const
{
    try {
        cFieldList = modLedra::trimmedBlanks(cFieldList);
        if (cFieldList.isEmpty()) {
            cFieldList = modLedra::trimmedBlanks(platform::inputBoxPresenter().ask(
                {u"Enter field name, or names seperated by a | character."_s, u"Field Search"_s, QString()}));
        }
        if (cFieldList.isEmpty())
            return {};
        const clsString text;
        QStringList fields;
        if (cFieldList != u"*"_s) {
            const std::int16_t count = platform::checkedInt16(text.TextCount(cFieldList, u"|"_s) + 1);
            for (std::int16_t i = 1; i <= count; ++i)
                fields.append(text.TextItem(cFieldList, u"|"_s, i));
        }
        const platform::TableDefs tables = dbDB.TableDefs();
        QStringList names;
        for (int i = 0; i < tables.Count(); ++i) {
            const platform::TableDef table = tables.Item(i);
            if (!isUserTable(table))
                continue;
            const bool holdsAll = std::all_of(fields.cbegin(), fields.cend(), [&](const QString& field) {
                return IsExistingField(dbDB, table.Name(), field) == kTrue;
            });
            if (holdsAll)
                names.append(table.Name());
        }
        return joined(names, cSep, lQuotes).toString();
    } catch (...) {
        return {};
    }
}

QVariant clsLedraDesign::GetFieldList(platform::Database& dbDB, const QString& cTable, std::int16_t nProperty,
                                      const QString& cSep, Flag lQuotes) const
{
    try {
        if (dbDB.TableDefs().Count() == 0)
            return {};
        const platform::Fields fields = dbDB.TableDefs().Item(cTable).Fields();
        QStringList items;
        for (int i = 0; i < fields.Count(); ++i) {
            const platform::Field field = fields.Item(i);
            switch (nProperty) {
            case 0: items.append(field.Name()); break;
            case 1: items.append(QString::number(field.Type())); break;
            case 2: items.append(QString::number(field.Size())); break;
            case 3: items.append(QString::number(field.Attributes())); break;
            default: items.append(QString()); break;
            }
        }
        return joined(items, cSep, lQuotes);
    } catch (...) {
        return {};
    }
}

clsLedraDesign::Flag clsLedraDesign::DeleteTable(platform::Database& dbDelete, const QString& cTable, Flag lMsg) const
{
    if (lMsg != 0 && !confirmed(u"Delete table: "_s + cTable))
        return kFalse;
    try {
        dbDelete.TableDefs().Delete(cTable);
        return kTrue;
    } catch (...) {
        return kFalse;
    }
}

clsLedraDesign::Flag clsLedraDesign::DeleteIndex(platform::Database& dbDelete, const QString& cTable,
                                                 const QString& cIndex, Flag lMsg) const
{
    if (lMsg != 0 && !confirmed(u"Delete Index: "_s + cIndex))
        return kFalse;
    try {
        dbDelete.TableDefs().Item(cTable).Indexes().Delete(cIndex);
        return kTrue;
    } catch (...) {
        return kFalse;
    }
}

clsLedraDesign::Flag clsLedraDesign::IsExistingIndex(platform::Database& dbDB, const QString& cTable,
                                                     const QString& cIndex) const
{
    try {
        dbDB.TableDefs().Item(cTable).Indexes().Item(cIndex).Name();
        return kTrue;
    } catch (...) {
        return kFalse;
    }
}

void clsLedraDesign::CopyTableStructure(platform::Database& dbSource, platform::Database& dbTarget,
                                        const QString& cSourceTable, const QString& cTargetTable) const
{
    try {
        const LedraTableDesign design = LedraTableDesign::of(dbSource, cSourceTable);
        platform::TableDef td(cTargetTable);
        for (const LedraFieldDesign& field : design.fields)
            appendField(td, field);
        for (const LedraIndexDesign& index : design.indexes)
            appendIndex(td, index);
        dbTarget.TableDefs().Append(td);
    } catch (...) {
        reportError(u"CopyTableStructure"_s);
    }
}

QString clsLedraDesign::CopyTableData(platform::Database& dbSource, platform::Database& dbTarget,
                                      const QString& cSourceTable, const QString& cTargetTable, Flag lCreateTable) const
{
    const std::optional<LedraRowCopy> copy = copyTableRows(dbSource, dbTarget, cSourceTable, cTargetTable, lCreateTable != 0);
    return copy ? copy->report : QString();
}

clsLedraDesign::Flag clsLedraDesign::IsExistingTable(platform::Database& dbDB, const QString& cTable) const
{
    try {
        dbDB.TableDefs().Item(cTable).Name();
        return kTrue;
    } catch (...) {
        return kFalse;
    }
}

clsLedraDesign::Flag clsLedraDesign::CreateTable(platform::Database& dbDB, const QString& cTable,
                                                 const QString& cFieldNameList, const QString& cFieldTypeList,
                                                 const QString& cFieldSizeList, const QString& cFieldAttrList,
                                                 const QString& cIndexNameList, const QString& cIndexFieldList,
                                                 const QString& cIndexPrimaryList,
                                                 const QString& cIndexUniqueList) const
{
    if (IsExistingTable(dbDB, cTable) == kTrue)
        return kFalse;
    try {
        const LedraTableDefinition definition{cFieldNameList,  cFieldTypeList,  cFieldSizeList,    cFieldAttrList,
                                              cIndexNameList,  cIndexFieldList, cIndexPrimaryList, cIndexUniqueList};
        makeTable(dbDB, cTable, definition.design());
        return kTrue;
    } catch (...) {
        reportError(u"CreateTable"_s);
        return kFalse;
    }
}

void clsLedraDesign::CreateIndex(platform::TableDef& td, const QString& cIndexName, const QString& cIndexFields,
                                 Flag lIndexPrimary, Flag lIndexUnique) const
{
    try {
        appendIndex(td, {cIndexName, cIndexFields, lIndexPrimary != 0, lIndexUnique != 0});
    } catch (...) {
        reportError(u"CreateIndex"_s);
    }
}

void clsLedraDesign::CreateField(platform::TableDef& td, const QString& cFieldName, std::int16_t nFieldType,
                                 std::int16_t nFieldSize, std::int16_t nFieldAttr) const
{
    try {
        appendField(td, {cFieldName, nFieldType, nFieldSize, nFieldAttr});
    } catch (...) {
        reportError(u"CreateField"_s);
    }
}

void clsLedraDesign::makeTable(platform::Database& dbDB, const QString& cTable, const LedraTableDesign& design) const
{
    platform::TableDef td(cTable);
    for (const LedraFieldDesign& field : design.fields)
        CreateField(td, field.name, field.type, field.size, field.attributes);
    for (const LedraIndexDesign& index : design.indexes)
        CreateIndex(td, index.name, index.fields, platform::toFlag(index.primary), platform::toFlag(index.unique));
    dbDB.TableDefs().Append(td);
}
