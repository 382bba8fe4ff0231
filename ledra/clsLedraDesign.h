#pragma once

#include "platform/db/Database.h"
#include "platform/db/TableDef.h"
#include "platform/core/Flags.h"

#include <QString>
#include <QVariant>

#include <cstdint>

struct LedraTableDesign;

// The design of a database's tables. What a database holds: whether a table, field or index
// exists, and the user tables, fields and indexes as separated lists; a user table carries
// neither system bit (mask 80000002 hexadecimal) in its attributes. The existence tests never
// fail (an error means False); the lists give an empty result on any error. Tables are made
// from, compared with and rebuilt to a definition as eight property lists
// (LedraTableDefinition.h); tables, indexes and fields are dropped, and the structure and rows
// of tables copied within a database or between two. Whole database files are written to and
// made or updated from data dictionaries, compared, and their rows transferred, each also as a
// command that asks for what it is not given. Members in the class's slot order; none keeps
// state between calls. Members that report their own failures do so with the system error
// message under their own names, or with a plain message for what the user can mend.
class clsLedraDesign {
public:
    using Flag = platform::Flag;

    // One property of every index of a table: 0 Name, 1 the key text ("+A;-B"), 2 Primary,
    // 3 Unique ("True" or "False"); any other number an empty item for each index.
    QVariant GetIndexList(platform::Database& dbDB, const QString& cTable, std::int16_t nProperty, const QString& cSep,
                          Flag lQuotes) const;
    // Compares the structure of two database files and shows the differences in the text
    // report window (LedraDatabaseComparison.h). A failure is reported and shows no report.
    void CompareDBDB(const QString& cDatabase1, const QString& cDatabase2) const;
    // The comparison as a command for the window hwnd (LedraDatabaseCommand.h): a file not
    // given (empty) is asked for; the two must be two files that exist.
    void CompareDBDBControl(std::int32_t hwnd, const QString& cDB1, const QString& cDB2) const;
    Flag IsExistingField(platform::Database& dbDB, const QString& cTable, const QString& cField) const;
    // The user tables that hold every field of cFieldList ("*" for every user table). The list
    // is trimmed in the caller's variable; when it is empty the user is asked for it.
    QVariant GetTableList(platform::Database& dbDB, QString& cFieldList, const QString& cSep, Flag lQuotes) const;
    // One property of every field of a table: 0 Name, 1 Type, 2 Size, 3 Attributes.
    QVariant GetFieldList(platform::Database& dbDB, const QString& cTable, std::int16_t nProperty, const QString& cSep,
                          Flag lQuotes) const;
    // True when the table was dropped, rows and all. With lMsg the user is asked first, No the
    // default. Any failure gives False without a message.
    Flag DeleteTable(platform::Database& dbDelete, const QString& cTable, Flag lMsg) const;
    Flag DeleteIndex(platform::Database& dbDelete, const QString& cTable, const QString& cIndex, Flag lMsg) const;
    // True when the table exists and has the fields and indexes of the eight lists, in any
    // order (LedraTableDefinition::covers, both ways). A failure is reported and gives False.
    Flag CompareTable(platform::Database& dbDB, const QString& cTable, const QString& cFieldNameList,
                      const QString& cFieldTypeList, const QString& cFieldSizeList, const QString& cFieldAttrList,
                      const QString& cIndexNameList, const QString& cIndexFieldList, const QString& cIndexPrimaryList,
                      const QString& cIndexUniqueList) const;
    // Brings a database to the structure of a data dictionary (LedraDataDictionary.h),
    // stepping the progress dialog its caller shows. A failure is reported.
    void UpdateDBFromDD(const QString& cDatabase, const QString& cDDFileName) const;
    // The update as a command: the dictionary and the database are asked for when not given,
    // must exist, and the database is backed up first when the user wants.
    void UpdateDBControl(std::int32_t hwnd, const QString& cDB, const QString& cDD) const;
    // The transfer as a command: source and target are asked for when not given, must be two
    // files that exist, and the target is backed up first when the user wants.
    void TransferDataControl(std::int32_t hwnd, const QString& cDB1, const QString& cDB2) const;
    // Adds the rows of every table of the source database file to the table of its name in the
    // target, creating the tables the target lacks with lCreateTables, and shows what could not
    // be transferred (LedraDataTransfer.h).
    void TransferData(const QString& cSourceDB, const QString& cTargetDB, Flag lCreateTables) const;
    // Rebuilds the table (LedraTableRebuild.h) with the new sizes and types of the fields named
    // in cFieldNameList (exactly, letter case counting); an empty item keeps the field's own.
    // True when the table was rebuilt.
    Flag ModifyTable(platform::Database& dbDB, const QString& cTable, const QString& cFieldNameList,
                     const QString& cNewFieldSizeList, const QString& cNewFieldTypeList) const;
    Flag IsExistingIndex(platform::Database& dbDB, const QString& cTable, const QString& cIndex) const;
    // Gives the field cField the length nSize (1 to 255) in every user table that has it, each
    // rebuilt with ModifyTable. A field name or length not given (empty, 0) is asked for with
    // the input box; the trimmed name and the length asked for are written back.
    void ModifyFieldSize(platform::Database& dbDB, QString& cField, std::int16_t& nSize) const;
    // Writes the data dictionary of a database (LedraDataDictionary.h); with lProgress it steps
    // the progress dialog its caller shows. A failure is reported.
    void CreateDDFromDB(const QString& cDatabase, const QString& cDDFileName, Flag lProgress) const;
    // Writing a dictionary as a command: the database (which must exist) and the dictionary
    // (which may be replaced after a question) are asked for when not given.
    void CreateDDControl(std::int32_t hwnd, const QString& cDB, const QString& cDD) const;
    // Creates a new database from a data dictionary (LedraDataDictionary.h); with lProgress it
    // steps the progress dialog its caller shows. A failure is reported.
    void CreateDBFromDD(const QString& cDatabase, const QString& cDDFileName, Flag lProgress) const;
    // Creating a database as a command: the dictionary (which must exist) and the database
    // (which may be replaced after a question) are asked for when not given.
    void CreateDBControl(std::int32_t hwnd, const QString& cDB, const QString& cDD) const;
    // A new table cTargetTable of dbTarget with the fields and indexes of cSourceTable of
    // dbSource (names, types, sizes, attributes; primary and unique flags and keys). A failure
    // is reported and adds nothing.
    void CopyTableStructure(platform::Database& dbSource, platform::Database& dbTarget, const QString& cSourceTable,
                            const QString& cTargetTable) const;
    // Copies rows one by one, each replacing the target rows of its key (LedraKeyedCopy.h). An
    // error is reported and ends the copy; the rows copied before stay.
    void CopyTableData2(platform::Database& dbSource, platform::Database& dbTarget, const QString& cSourceTable,
                        const QString& cTargetTable, const QString& cKeyFieldList) const;
    // Copies the rows of a table into another (LedraRowCopy.h), into a new table of every field
    // with lCreateTable, else into the fields the target table has. Gives the copy report, ""
    // after a failure (reported).
    QString CopyTableData(platform::Database& dbSource, platform::Database& dbTarget, const QString& cSourceTable,
                          const QString& cTargetTable, Flag lCreateTable) const;
    // Brings the table to the definition of the eight lists, keeping its rows
    // (LedraTableRebuild.h); a table that matches it (CompareTable) is left alone. True when
    // the table matches the definition afterwards or does not exist.
    Flag UpdateTable(platform::Database& dbDB, const QString& cTable, const QString& cFieldNameList,
                     const QString& cFieldTypeList, const QString& cFieldSizeList, const QString& cFieldAttrList,
                     const QString& cIndexNameList, const QString& cIndexFieldList, const QString& cIndexPrimaryList,
                     const QString& cIndexUniqueList) const;
    // Rebuilds the table without the field and without the indexes whose keys hold it, keeping
    // the rows. The field is found as the engine finds it, letter case ignored. With lMsg the
    // user is asked first, and once more when indexes go too. True when the table was rebuilt.
    Flag DeleteField(platform::Database& dbDB, const QString& cTable, const QString& cField, Flag lMsg) const;
    Flag IsExistingTable(platform::Database& dbDB, const QString& cTable) const;
    // True when the table was added, complete with its fields and indexes. A table of that
    // name that exists already gives False and stays as it is. A field or index that cannot be
    // made is reported and left out; a table that cannot be made is reported and not added.
    Flag CreateTable(platform::Database& dbDB, const QString& cTable, const QString& cFieldNameList,
                     const QString& cFieldTypeList, const QString& cFieldSizeList, const QString& cFieldAttrList,
                     const QString& cIndexNameList, const QString& cIndexFieldList, const QString& cIndexPrimaryList,
                     const QString& cIndexUniqueList) const;
    // Add an index or a field to a table definition; a 0 number or flag leaves the engine's
    // default. A failure is reported and adds nothing.
    void CreateIndex(platform::TableDef& td, const QString& cIndexName, const QString& cIndexFields,
                     Flag lIndexPrimary, Flag lIndexUnique) const;
    void CreateField(platform::TableDef& td, const QString& cFieldName, std::int16_t nFieldType,
                     std::int16_t nFieldSize, std::int16_t nFieldAttr) const;

private:
    // Adds a table of the design, its fields and indexes made with CreateField and CreateIndex;
    // raises the engine's error when the table cannot be added.
    void makeTable(platform::Database& dbDB, const QString& cTable, const LedraTableDesign& design) const;
    // The rebuild of ModifyTable and DeleteField: to a design taken from the table itself.
    bool rebuildTo(platform::Database& dbDB, const QString& cTable, const LedraTableDesign& design) const;
};
