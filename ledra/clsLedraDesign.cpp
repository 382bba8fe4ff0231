/*
 * Implements clsLedraDesign mostly as thin wrappers that hand the work to helpers for
 * dictionaries, comparison, transfer, row copies and table rebuilds, catching exceptions and
 * either reporting them under the member's name or turning them into False or an empty result. The
 * Control members pass two file names and a command object to runDatabaseCommand. Structural edits
 * (ModifyTable, DeleteField, UpdateTable) take a design of the current table, change it in memory
 * and rebuild the table through rebuildTable. There, makeTable builds the new TableDef field by
 * field and index by index through CreateField and CreateIndex, and no member keeps state.
 */
#include "ledra/clsLedraDesign.h"

#include "common/SeparatedList.h"
#include "common/clsMessage.h"
#include "common/clsMouse.h"
#include "common/clsString.h"
#include "dialogs/askivo/clsAskivo.h"
#include "dialogs/progress/clsProgress.h"
#include "ledra/LedraDataDictionary.h"
#include "ledra/LedraDataTransfer.h"
#include "ledra/LedraDatabaseCommands.h"
#include "ledra/LedraDatabaseComparison.h"
#include "ledra/LedraKeyedCopy.h"
#include "ledra/LedraRowCopy.h"
#include "ledra/LedraTableDefinition.h"
#include "ledra/LedraTableDesign.h"
#include "ledra/LedraTableRebuild.h"
#include "ledra/modLedra.h"
#include "platform/core/CaseFold.h"
#include "platform/core/CurrentError.h"
#include "platform/core/LeadingNumber.h"
#include "platform/ui/InputBoxPresenter.h"
#include "platform/core/Limits.h"
#include "platform/db/TableDef.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;

namespace {

// Source name for recorded errors and for the list-splitting and number-rounding helpers.
const QString kSource = u"Ledra"_s;
// Separator of the field, size and type lists used by ModifyTable and ModifyFieldSize.
const QString kBar = u"|"_s;

// Text stored for the Primary and Unique properties in GetIndexList.
QString flagText(bool value) { return value ? u"True"_s : u"False"_s; }

// The items joined, each wrapped in double quotes when asked for.
QVariant joined(const QStringList& items, const QString& cSep, platform::Flag lQuotes)
{
    const clsString text;
    QString list;
    // The separator goes only between items, so {"A","B"} with ";" and no quotes gives "A;B". An
    // empty list gives a variant holding an empty string, not the empty variant the callers return
    // on error.
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0)
            list += cSep;
        list += lQuotes == kTrue ? text.Quote2(items[i]) : items[i];
    }
    return list;
}

// Reports the error being handled with the system error message under a member's name.
void reportError(const QString& procedure)
{
    // Must run inside a catch block: std::current_exception only yields the exception being
    // handled there.
    platform::CurrentError::setFromException(std::current_exception(), kSource);
    clsMessage().MsgSysError(procedure);
}

} // namespace

QVariant clsLedraDesign::GetIndexList(platform::Database& dbDB, const QString& cTable, std::int16_t nProperty,
                                      const QString& cSep, Flag lQuotes) const
{
    try {
        // A database without tables gives the empty variant before Item(cTable) is tried; a
        // missing table also ends up there, through the exception Item raises.
        if (dbDB.TableDefs().Count() == 0)
            return {};
        const platform::Indexes indexes = dbDB.TableDefs().Item(cTable).Indexes();
        QStringList items;
        for (int i = 0; i < indexes.Count(); ++i) {
            const platform::Index index = indexes.Item(i);
            // An unknown property still appends one empty item per index, so three indexes with
            // property 9 and separator "," give ",,".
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

void clsLedraDesign::CompareDBDB(const QString& cDatabase1, const QString& cDatabase2) const
{
    try {
        compareDatabases(cDatabase1, cDatabase2);
    } catch (...) {
        reportError(u"CompareDB"_s);
    }
}

void clsLedraDesign::CompareDBDBControl(std::int32_t hwnd, const QString& cDB1, const QString& cDB2) const
{
    runDatabaseCommand(hwnd, cDB1, cDB2, LedraDatabaseCommands::compareDB());
}

clsLedraDesign::Flag clsLedraDesign::IsExistingField(platform::Database& dbDB, const QString& cTable,
                                                     const QString& cField) const
{
    try {
        // Reading the name is the probe; a missing table and a missing field both raise and give
        // False.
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
        // The trimmed list is written back to the caller's variable, and so is a list typed into
        // the input box below.
        cFieldList = modLedra::trimmedBlanks(cFieldList);
        if (cFieldList.isEmpty()) {
            cFieldList = modLedra::trimmedBlanks(platform::inputBoxPresenter().ask(
                {u"Enter field name, or names seperated by a | character."_s, u"Field Search"_s, QString()}));
        }
        if (cFieldList.isEmpty())
            return {};
        const clsString text;
        QStringList fields;
        // For "*" the field list stays empty, and std::all_of over an empty range is true, so
        // every user table is listed.
        if (cFieldList != u"*"_s) {
            // The item count is the number of separators plus one: "A|B|C" has two bars, so three
            // items are read with 1-based indexes.
            const std::int16_t count = platform::checkedInt16(text.TextCount(cFieldList, u"|"_s) + 1);
            for (std::int16_t i = 1; i <= count; ++i)
                fields.append(text.TextItem(cFieldList, u"|"_s, i));
        }
        QStringList names;
        for (const QString& table : modLedra::userTables(dbDB)) {
            const bool holdsAll = std::all_of(fields.cbegin(), fields.cend(), [&](const QString& field) {
                // IsExistingField swallows its own errors, so a table lacking any listed field is
                // simply left out.
                return IsExistingField(dbDB, table, field) == kTrue;
            });
            if (holdsAll)
                names.append(table);
        }
        // The result is a string variant, empty when no user table holds all the fields.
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
            // Type, Size and Attributes are written as decimal numbers; an unknown property again
            // gives an empty item per field.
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
    // Any nonzero flag asks first; declining gives False and the table stays. The question is
    // asked outside the try block.
    if (lMsg != 0 && !modLedra::confirmed(u"Delete table: "_s + cTable))
        return kFalse;
    try {
        // A table that does not exist makes Delete raise, which gives False without a message.
        dbDelete.TableDefs().Delete(cTable);
        return kTrue;
    } catch (...) {
        return kFalse;
    }
}

clsLedraDesign::Flag clsLedraDesign::DeleteIndex(platform::Database& dbDelete, const QString& cTable,
                                                 const QString& cIndex, Flag lMsg) const
{
    // As in DeleteTable, declining or a missing index gives False with no message.
    if (lMsg != 0 && !modLedra::confirmed(u"Delete Index: "_s + cIndex))
        return kFalse;
    try {
        dbDelete.TableDefs().Item(cTable).Indexes().Delete(cIndex);
        return kTrue;
    } catch (...) {
        return kFalse;
    }
}

clsLedraDesign::Flag clsLedraDesign::CompareTable(platform::Database& dbDB, const QString& cTable,
                                                  const QString& cFieldNameList, const QString& cFieldTypeList,
                                                  const QString& cFieldSizeList, const QString& cFieldAttrList,
                                                  const QString& cIndexNameList, const QString& cIndexFieldList,
                                                  const QString& cIndexPrimaryList,
                                                  const QString& cIndexUniqueList) const
{
    // A missing table is False without a message, before anything is parsed.
    if (IsExistingTable(dbDB, cTable) == kFalse)
        return kFalse;
    try {
        const LedraTableDefinition given{cFieldNameList,  cFieldTypeList,  cFieldSizeList,    cFieldAttrList,
                                         cIndexNameList,  cIndexFieldList, cIndexPrimaryList, cIndexUniqueList};
        const LedraTableDefinition current = LedraTableDefinition::read(dbDB, cTable);
        // Each definition must cover the other, not only the lists the table, before the table
        // counts as matching.
        return platform::toFlag(given.covers(current) && current.covers(given));
    } catch (...) {
        reportError(u"CompareTable"_s);
        return kFalse;
    }
}

void clsLedraDesign::UpdateDBFromDD(const QString& cDatabase, const QString& cDDFileName) const
{
    try {
        updateDatabaseFromDictionary(cDatabase, cDDFileName);
    } catch (...) {
        reportError(u"UpdateDB"_s);
    }
}

void clsLedraDesign::UpdateDBControl(std::int32_t hwnd, const QString& cDB, const QString& cDD) const
{
    // The dictionary is passed as the first file and the database as the second, the reverse of
    // this member's parameter order.
    runDatabaseCommand(hwnd, cDD, cDB, LedraDatabaseCommands::updateDB());
}

void clsLedraDesign::TransferDataControl(std::int32_t hwnd, const QString& cDB1, const QString& cDB2) const
{
    runDatabaseCommand(hwnd, cDB1, cDB2, LedraDatabaseCommands::transfer());
}

void clsLedraDesign::TransferData(const QString& cSourceDB, const QString& cTargetDB, Flag lCreateTables) const
{
    // Any nonzero flag counts as true.
    transferData(cSourceDB, cTargetDB, lCreateTables != 0);
}

clsLedraDesign::Flag clsLedraDesign::ModifyTable(platform::Database& dbDB, const QString& cTable,
                                                 const QString& cFieldNameList, const QString& cNewFieldSizeList,
                                                 const QString& cNewFieldTypeList) const
{
    // The hourglass is turned on before the try block and turned off again after the rebuild on
    // the normal path.
    clsMouse().HourGlassOn(kTrue);
    try {
        LedraTableDesign design = LedraTableDesign::of(dbDB, cTable);
        const QStringList names = separatedItems(cFieldNameList, kBar, kSource);
        const QStringList sizes = separatedItems(cNewFieldSizeList, kBar, kSource);
        const QStringList types = separatedItems(cNewFieldTypeList, kBar, kSource);
        // Each size or type item is turned into a number by its leading numeric part, rounded into
        // a 16-bit value.
        const auto number = [](const QString& item) {
            return platform::roundedInt16(platform::leadingNumber(item), kSource);
        };
        for (LedraFieldDesign& field : design.fields) {
            // Names match exactly, letter case counting; table fields not named keep their values,
            // and names with no such field are ignored.
            const qsizetype k = names.indexOf(field.name);
            if (k < 0)
                continue;
            // QStringList::value gives an empty string past the end, so with names "A|B" and sizes
            // "10" field B keeps its size.
            if (!sizes.value(k).isEmpty())
                field.size = number(sizes.value(k));
            if (!types.value(k).isEmpty())
                field.type = number(types.value(k));
        }
        const bool rebuilt = rebuildTo(dbDB, cTable, design);
        clsMouse().HourGlassOff();
        return platform::toFlag(rebuilt);
    } catch (...) {
        reportError(u"ModifyTable"_s);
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

void clsLedraDesign::ModifyFieldSize(platform::Database& dbDB, QString& cField, std::int16_t& nSize) const
{
    try {
        // One input helper serves both prompts; its validity is checked only after the name
        // prompt.
        clsAskivo input;
        if (cField.isEmpty()) {
            cField = modLedra::trimmedBlanks(input.ShowAskivo(u"Field Name"_s, u"Enter field name to modify"_s, 255,
                                                              QString(), QString(), kFalse, kFalse, kFalse, QString(),
                                                              kFalse, kFalse));
            if (input.IsInputValid() == kFalse)
                return;
        }
        // The field name is used as the field list, so only user tables holding it are returned.
        // GetTableList also trims cField in place, and an empty result ends the member.
        const QString tables = GetTableList(dbDB, cField, kBar, kFalse).toString();
        if (tables.isEmpty())
            return;
        // A zero length is asked for and written back to the caller's variable before it is
        // checked.
        if (nSize == 0) {
            nSize = platform::roundedInt16(
                platform::leadingNumber(input.ShowAskivo(u"Field Length"_s, u"Enter new field length (1 - 255)"_s, 3,
                                                         QString(), QString(), kFalse, kFalse, kFalse, QString(),
                                                         kFalse, kFalse)),
                kSource);
        }
        // A length outside 1 to 255 ends the member with no table changed, even though the
        // caller's variable already holds the value entered.
        if (nSize < 1 || nSize > 255)
            return;
        // Each table is rebuilt on its own. ModifyTable reports its own failures and its result is
        // ignored, so one failure does not stop the rest.
        for (const QString& table : separatedItems(tables, kBar, kSource))
            ModifyTable(dbDB, table, cField, QString::number(nSize), QString());
    } catch (...) {
        reportError(u"ModifyFieldSize"_s);
    }
    // Reached after the loop or a reported error; the early returns above skip it.
    clsProgress().KillProgressBar();
}

void clsLedraDesign::CreateDDFromDB(const QString& cDatabase, const QString& cDDFileName, Flag lProgress) const
{
    try {
        writeDataDictionary(cDatabase, cDDFileName, lProgress != 0);
    } catch (...) {
        reportError(u"CreateDD"_s);
    }
}

void clsLedraDesign::CreateDDControl(std::int32_t hwnd, const QString& cDB, const QString& cDD) const
{
    // The database is passed first and the dictionary second, unlike CreateDBControl and
    // UpdateDBControl.
    runDatabaseCommand(hwnd, cDB, cDD, LedraDatabaseCommands::createDD());
}

void clsLedraDesign::CreateDBFromDD(const QString& cDatabase, const QString& cDDFileName, Flag lProgress) const
{
    try {
        createDatabaseFromDictionary(cDatabase, cDDFileName, lProgress != 0);
    } catch (...) {
        reportError(u"CreateDB"_s);
    }
}

void clsLedraDesign::CreateDBControl(std::int32_t hwnd, const QString& cDB, const QString& cDD) const
{
    // The dictionary is passed first and the database second.
    runDatabaseCommand(hwnd, cDD, cDB, LedraDatabaseCommands::createDB());
}

void clsLedraDesign::CopyTableStructure(platform::Database& dbSource, platform::Database& dbTarget,
                                        const QString& cSourceTable, const QString& cTargetTable) const
{
    try {
        const LedraTableDesign design = LedraTableDesign::of(dbSource, cSourceTable);
        platform::TableDef td(cTargetTable);
        // appendField and appendIndex are called directly rather than through CreateField and
        // CreateIndex, so any failure jumps to the handler and the table is never appended.
        for (const LedraFieldDesign& field : design.fields)
            appendField(td, field);
        for (const LedraIndexDesign& index : design.indexes)
            appendIndex(td, index);
        dbTarget.TableDefs().Append(td);
    } catch (...) {
        reportError(u"CopyTableStructure"_s);
    }
}

void clsLedraDesign::CopyTableData2(platform::Database& dbSource, platform::Database& dbTarget,
                                    const QString& cSourceTable, const QString& cTargetTable,
                                    const QString& cKeyFieldList) const
{
    try {
        copyKeyedRows(dbSource, dbTarget, cSourceTable, cTargetTable, cKeyFieldList);
    } catch (...) {
        reportError(u"CopyTableData2"_s);
    }
}

QString clsLedraDesign::CopyTableData(platform::Database& dbSource, platform::Database& dbTarget,
                                      const QString& cSourceTable, const QString& cTargetTable, Flag lCreateTable) const
{
    const std::optional<LedraRowCopy> copy =
        copyTableRows(dbSource, dbTarget, cSourceTable, cTargetTable, lCreateTable != 0);
    // An empty optional stands for a failed copy and gives an empty string.
    return copy ? copy->report : QString();
}

clsLedraDesign::Flag clsLedraDesign::UpdateTable(platform::Database& dbDB, const QString& cTable,
                                                 const QString& cFieldNameList, const QString& cFieldTypeList,
                                                 const QString& cFieldSizeList, const QString& cFieldAttrList,
                                                 const QString& cIndexNameList, const QString& cIndexFieldList,
                                                 const QString& cIndexPrimaryList,
                                                 const QString& cIndexUniqueList) const
{
    try {
        // A missing table counts as success: True with nothing created.
        if (IsExistingTable(dbDB, cTable) == kFalse)
            return kTrue;
        // A table already matching the lists is left untouched, without a rebuild.
        if (CompareTable(dbDB, cTable, cFieldNameList, cFieldTypeList, cFieldSizeList, cFieldAttrList, cIndexNameList,
                         cIndexFieldList, cIndexPrimaryList, cIndexUniqueList)
            == kTrue)
            return kTrue;
        // rebuildTable calls this with the name of the table to create. CreateTable gives False
        // for a name that already exists, and that false goes back to rebuildTable.
        const auto makeTable = [&](const QString& name) {
            return CreateTable(dbDB, name, cFieldNameList, cFieldTypeList, cFieldSizeList, cFieldAttrList,
                               cIndexNameList, cIndexFieldList, cIndexPrimaryList, cIndexUniqueList)
                   == kTrue;
        };
        return platform::toFlag(rebuildTable(dbDB, cTable, makeTable));
    } catch (...) {
        reportError(u"UpdateTable"_s);
        return kFalse;
    }
}

clsLedraDesign::Flag clsLedraDesign::DeleteField(platform::Database& dbDB, const QString& cTable,
                                                 const QString& cField, Flag lMsg) const
{
    // Every exit below except the error handler turns the hourglass off again.
    clsMouse().HourGlassOn(kTrue);
    try {
        // A missing field gives False without any question; otherwise, with lMsg, the user
        // confirms the deletion first.
        if (IsExistingField(dbDB, cTable, cField) == kFalse
            || (lMsg != 0 && !modLedra::confirmed(u"Delete Field: "_s + cField))) {
            clsMouse().HourGlassOff();
            return kFalse;
        }
        LedraTableDesign design = LedraTableDesign::of(dbDB, cTable);
        // Whether any index key uses the field decides if the second question is asked.
        const bool dropsIndexes = std::any_of(design.indexes.cbegin(), design.indexes.cend(),
                                              [&](const LedraIndexDesign& index) { return index.uses(cField); });
        if (dropsIndexes && lMsg != 0
            && !modLedra::confirmed(u"Deletion of the field "_s + cField + u" will involve the deletion of one or more indexes!"_s
                          + u"\r\r"_s + u"Are you sure you wish to delete this field?"_s)) {
            clsMouse().HourGlassOff();
            return kFalse;
        }
        // Indexes using the field are dropped whether or not the user was asked, since they cannot
        // survive without it.
        design.indexes.removeIf([&](const LedraIndexDesign& index) { return index.uses(cField); });
        // The engine's own spelling of the name, which may differ in letter case.
        design.fields.removeIf(
            [&](const LedraFieldDesign& field) { return platform::equalsCaseFolded(field.name, cField); });
        // The table is rebuilt from the reduced design, keeping its remaining fields and rows.
        const bool rebuilt = rebuildTo(dbDB, cTable, design);
        clsMouse().HourGlassOff();
        return platform::toFlag(rebuilt);
    } catch (...) {
        reportError(u"DeleteField"_s);
        return kFalse;
    }
}

clsLedraDesign::Flag clsLedraDesign::IsExistingTable(platform::Database& dbDB, const QString& cTable) const
{
    try {
        // The same name-reading probe as IsExistingField, at table level.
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
    // An existing table gives False before the lists are parsed, and it is not touched.
    if (IsExistingTable(dbDB, cTable) == kTrue)
        return kFalse;
    try {
        const LedraTableDefinition definition{cFieldNameList,  cFieldTypeList,  cFieldSizeList,    cFieldAttrList,
                                              cIndexNameList,  cIndexFieldList, cIndexPrimaryList, cIndexUniqueList};
        // CreateField and CreateIndex report and skip bad items themselves, so only a failed
        // Append of the whole table reaches this handler.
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
        // Any nonzero flag counts as true for primary and unique.
        appendIndex(td, {cIndexName, cIndexFields, lIndexPrimary != 0, lIndexUnique != 0});
    } catch (...) {
        reportError(u"CreateIndex"_s);
    }
}

void clsLedraDesign::CreateField(platform::TableDef& td, const QString& cFieldName, std::int16_t nFieldType,
                                 std::int16_t nFieldSize, std::int16_t nFieldAttr) const
{
    try {
        // Builds the field design from name, type, size and attributes in that order.
        appendField(td, {cFieldName, nFieldType, nFieldSize, nFieldAttr});
    } catch (...) {
        reportError(u"CreateField"_s);
    }
}

void clsLedraDesign::makeTable(platform::Database& dbDB, const QString& cTable, const LedraTableDesign& design) const
{
    platform::TableDef td(cTable);
    // A field or index that fails is reported inside CreateField or CreateIndex and left out,
    // while the others are still added.
    for (const LedraFieldDesign& field : design.fields)
        CreateField(td, field.name, field.type, field.size, field.attributes);
    for (const LedraIndexDesign& index : design.indexes)
        CreateIndex(td, index.name, index.fields, platform::toFlag(index.primary), platform::toFlag(index.unique));
    // Only this Append can raise out of makeTable, so callers see a failure only when the table
    // itself cannot be added.
    dbDB.TableDefs().Append(td);
}

bool clsLedraDesign::rebuildTo(platform::Database& dbDB, const QString& cTable, const LedraTableDesign& design) const
{
    // The lambda returns true whenever makeTable returns, so a failure to create the new table
    // reaches rebuildTable as an exception rather than as false.
    return rebuildTable(dbDB, cTable, [&](const QString& name) {
        makeTable(dbDB, name, design);
        return true;
    });
}
