/*
 * Carries out the three data dictionary tools with LedraDictionaryWriter and
 * LedraDictionaryReader, passing each table's definition lists to clsLedraDesign. Writing checks
 * every name of every table before any dictionary is made. Creating and updating read the table
 * list, then one definition per table in that order. A design call that fails is thrown as
 * LedraDictionaryFormatError, so it leaves by the same path as a malformed file: database closed,
 * message shown. Updating ends by dropping the tables the dictionary does not name.
 */
#include "ledra/LedraDataDictionary.h"

#include "common/clsMessage.h"
#include "dialogs/progress/clsProgress.h"
#include "ledra/LedraDictionaryFile.h"
#include "ledra/clsLedraAdmin.h"
#include "ledra/clsLedraDesign.h"
#include "ledra/modLedra.h"
#include "platform/core/CaseFold.h"
#include "platform/db/DBEngine.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;

namespace {

void closeDatabase(platform::Database& db) { clsLedraAdmin().DBClose(db, kFalse, kFalse); }

std::int32_t countOf(const QStringList& items) { return static_cast<std::int32_t>(items.size()); }

// The first of the table's own name, its field names and its index names that a dictionary
// cannot give back whole; empty when it can give back all of them.
QString nameNotHeld(platform::Database& db, const QString& table)
{
    // The table's own name comes first, so it is the one reported when it cannot be held either;
    // then fields, then indexes.
    QStringList names{table};
    const platform::TableDef tableDef = db.TableDefs().Item(table);
    const platform::Fields fields = tableDef.Fields();
    for (int i = 0; i < fields.Count(); ++i)
        names.append(fields.Item(i).Name());
    const platform::Indexes indexes = tableDef.Indexes();
    for (int i = 0; i < indexes.Count(); ++i)
        names.append(indexes.Item(i).Name());
    const auto bad = std::find_if(names.cbegin(), names.cend(), [](const QString& name) {
        return !dictionaryHoldsName(name);
    });
    return bad == names.cend() ? QString() : *bad;
}

bool createTable(platform::Database& db, const QString& table, const LedraTableDefinition& d)
{
    // Only kTrue counts as success; the dictionary tools turn any other result into a format
    // error.
    return clsLedraDesign().CreateTable(db, table, d.cFieldNameList, d.cFieldTypeList, d.cFieldSizeList,
                                        d.cFieldAttrList, d.cIndexNameList, d.cIndexFieldList, d.cIndexPrimaryList,
                                        d.cIndexUniqueList)
           == kTrue;
}

bool updateTable(platform::Database& db, const QString& table, const LedraTableDefinition& d)
{
    return clsLedraDesign().UpdateTable(db, table, d.cFieldNameList, d.cFieldTypeList, d.cFieldSizeList,
                                        d.cFieldAttrList, d.cIndexNameList, d.cIndexFieldList, d.cIndexPrimaryList,
                                        d.cIndexUniqueList)
           == kTrue;
}

void tellFormatError(platform::Database& db)
{
    closeDatabase(db);
    clsMessage().MsgError(u"Incorrect data dictionary format!"_s);
}

// The tables of the database that the dictionary does not describe are dropped. A table with
// rows may hold what the user still needs (the rows a failed rebuild left in TempTable among
// them), so it is dropped only when the user agrees.
void dropUndescribedTables(platform::Database& db, const QStringList& described, clsProgress& progress)
{
    const clsLedraDesign design;
    const QStringList tables = modLedra::userTables(db);
    for (const QString& table : tables) {
        // Counted against twice this pass's table count, like the update loop before it, which
        // steps the same dialog.
        if (modLedra::stepCancelled(progress, 2 * countOf(tables)))
            return;
        // Names are compared case-folded, so a described Orders keeps a database table named
        // ORDERS.
        const bool kept = std::any_of(described.cbegin(), described.cend(), [&](const QString& name) {
            return platform::equalsCaseFolded(name, table);
        });
        if (kept)
            continue;
        const std::int32_t rows = modLedra::tableRowCount(db, table);
        // An empty table is dropped without asking; one with rows is kept when the user declines.
        if (rows > 0
            && !modLedra::confirmed(u"Table: "_s + table + u" holds "_s + QString::number(rows)
                                    + u" rows and is not in the data dictionary."_s + u"\r\r"_s
                                    + u"Do you wish to delete it?"_s))
            continue;
        design.DeleteTable(db, table, kFalse);
    }
}

} // namespace

void writeDataDictionary(const QString& cDatabase, const QString& cDDFileName, bool progress)
{
    platform::Database db = platform::DBEngine().OpenDatabase(cDatabase, false, false, QString());
    const QStringList tables = modLedra::userTables(db);
    // Every table is checked before the writer is made, so a bad name stops the run before any
    // dictionary is written.
    for (const QString& table : tables) {
        const QString name = nameNotHeld(db, table);
        if (!name.isEmpty()) {
            closeDatabase(db);
            clsMessage().MsgError(QString(u"Table: "_s + table + u" cannot be written to a data dictionary:"_s
                                          + u"\r"_s + u"the name "_s + name
                                          + u" holds a \"|\", a \"=\", a line break or a blank at one end."_s));
            return;
        }
    }
    LedraDictionaryWriter writer(cDDFileName);
    // The table list goes first; the reader gives tables() and then next per table in this same
    // order.
    writer.writeTables(tables);
    clsProgress steps;
    for (const QString& table : tables) {
        // With progress off no step is taken and nothing can cancel; after a Cancel the file is
        // still closed, holding the tables written so far.
        if (progress && modLedra::stepCancelled(steps, countOf(tables)))
            break;
        writer.writeTable(table, LedraTableDefinition::read(db, table));
    }
    writer.close();
    closeDatabase(db);
}

void createDatabaseFromDictionary(const QString& cDatabase, const QString& cDDFileName, bool progress)
{
    platform::Database db = platform::DBEngine().CreateDatabase(cDatabase, u";LANGID=0x0409;CP=1252;COUNTRY=0"_s);
    try {
        LedraDictionaryReader dictionary(cDDFileName);
        const QStringList tables = dictionary.tables();
        clsProgress steps;
        for (const QString& table : tables) {
            if (progress && modLedra::stepCancelled(steps, countOf(tables)))
                break;
            // A failed CreateTable is thrown as a format error so it shares the exit of a
            // malformed dictionary.
            if (!createTable(db, table, dictionary.next(table, false)))
                throw LedraDictionaryFormatError{};
        }
    } catch (const LedraDictionaryFormatError&) {
        tellFormatError(db);
        return;
    }
    closeDatabase(db);
}

void updateDatabaseFromDictionary(const QString& cDatabase, const QString& cDDFileName)
{
    platform::Database db = platform::DBEngine().OpenDatabase(cDatabase, true, false, QString());
    try {
        LedraDictionaryReader dictionary(cDDFileName);
        const QStringList tables = dictionary.tables();
        clsProgress steps;
        const clsLedraDesign design;
        bool cancelled = false;
        for (const QString& table : tables) {
            // Kept outside the loop so that a Cancel also skips the drop pass.
            cancelled = modLedra::stepCancelled(steps, 2 * countOf(tables));
            if (cancelled)
                break;
            const LedraTableDefinition definition = dictionary.next(table, true);
            // IsExistingTable picks UpdateTable, which rebuilds the table keeping its rows, or
            // CreateTable for a new one.
            const bool done = design.IsExistingTable(db, table) == kTrue ? updateTable(db, table, definition)
                                                                          : createTable(db, table, definition);
            if (!done)
                throw LedraDictionaryFormatError{};
        }
        // Dropping runs only after every described table is in place; a thrown error skips it as
        // well.
        if (!cancelled)
            dropUndescribedTables(db, tables, steps);
    } catch (const LedraDictionaryFormatError&) {
        tellFormatError(db);
        return;
    }
    closeDatabase(db);
}
