#pragma once

#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/core/Flags.h"

#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>

// SQL from separated lists, and the members that run it on an open database. Conditions come
// as parallel field, value, operator and and/or lists; every value is written as a literal of
// its field's type (FormatForSQL), so callers pass plain text; a value loses the blanks at
// its ends unless its field compares exactly (a path). Members that fail after the
// lock rule return their failure result. Members in the class's slot order.
class clsLedraSQL {
public:
    using Flag = platform::Flag;
    using Database = platform::Database;

    std::int32_t SQLSum(Database& dbDB, const QString& cTable, const QString& cWhereFieldList,
                        const QString& cWhereValueList, const QString& cField, const QString& cSep) const;
    std::int32_t SQLCount(Database& dbDB, const QString& cTable, const QString& cWhereFieldList,
                          const QString& cWhereValueList, const QString& cOpList, const QString& cAndOrList,
                          const QString& cSep) const;
    QString LookUpSQL(Database& dbDB, const QString& cSQL) const;
    QVariant SelectIntoPellmarSQL(Database& dbDB, const QString& cSQL, const QString& cReturnFieldList,
                                  const QString& cItemSep, const QString& cFieldSep) const;
    QVariant SelectIntoPellmar(Database& dbDB, const QString& cTable, const QString& cWhereFieldList,
                               const QString& cWhereValueList, const QString& cOpList, const QString& cOrderBy,
                               const QString& cReturnFieldList, const QString& cAndOrList, const QString& cItemSep,
                               const QString& cFieldSep) const;
    QString LookUpBlockSQL(Database& dbDB, const QString& cSQL, const QString& cReturnFieldList,
                           const QString& cSep) const;
    // The wildcard characters of cValue match only themselves: the search is for the text.
    QVariant LookUpLike(Database& dbDB, const QString& cTable, const QString& cField, const QString& cValue,
                        const QString& cReturn, Flag lAnyWhere) const;
    QVariant LookUpSQL2(Database& dbDB, const QString& cTable, const QString& cFieldList, const QString& cValueList,
                        const QString& cOpList, const QString& cReturnList, const QString& cSep, Flag lIncNull) const;
    QVariant LookUpTop(Database& dbDB, const QString& cTable, const QString& cFieldList, const QString& cValueList,
                       const QString& cOpList, const QString& cOrderBy, std::int16_t nTop, const QString& cReturnList,
                       const QString& cSep) const;
    QVariant RecordAdd(Database& dbDB, const QString& cTable, const QString& cSetFieldList,
                       const QString& cSetValueList) const;
    QVariant RecordAdd2(Database& dbDB, const QString& cTable, const QString& cSetFieldList,
                        const QString& cSetValueList) const;
    std::int32_t SQLCountUnique(Database& db, const QString& cField, const QString& cTable) const;
    void UpdWhere(Database& dbDB, const QString& cTbList, const QString& cWhereFieldList,
                  const QString& cWhereValueList, const QString& cSetFieldList, const QString& cSetValueList,
                  const QString& cOpList, const QString& cAndOrList) const;
    QString CreateSelectSQL(Database& dbDB, const QString& cTable, const QString& cSelectFieldList,
                            const QString& cWhereFieldList, const QString& cWhereValueList, const QString& cOpList,
                            const QString& cAndOrList) const;
    // cKeyFieldList is trimmed (or asked for) in the caller's variable.
    void CascadeUpdate(Database& db, QString& cKeyFieldList, const QString& cOldValueList,
                       const QString& cNewValueList) const;
    // Updates the rows the condition finds, or adds one when it finds none. The new row holds
    // the condition's values too, and an empty value looks for Null, so the next call with the
    // same condition finds that row; nothing is added when the count fails.
    void AddUpdateWhere(Database& dbDB, const QString& cTable, const QString& cWhereFieldList,
                        const QString& cWhereValueList, const QString& cSetFieldList,
                        const QString& cSetValueList) const;
    Flag DelSubWhere(Database& dbDB, const QString& cMasterKey, const QString& cMasterKeyValue,
                     const QString& cPTableName, const QString& cPKey, const QString& cSubTableName,
                     const QString& cSubKey) const;
    Flag DelWhere(Database& dbDB, const QString& cTbList, const QString& cFieldNameList,
                  const QString& cFieldValueList, const QString& cOpList, const QString& cAndOrList) const;
    QString FormatSQLClause(Database& dbDB, const QString& cTable, const QString& cFieldList,
                            const QString& cValueList, const QString& cOpList, const QString& cSep, Flag lAddWhere,
                            const QString& cAndOrList) const;
    // A value the field's type has no literal for (a Byte value that is not a number, any
    // binary value) raises Type mismatch: it never reaches the statement.
    QString FormatForSQL(const platform::Field& fField, const QString& cFieldValue) const;

private:
    // SQLCount's work: nothing when the count failed.
    std::optional<std::int32_t> countRows(Database& dbDB, const QString& cTable, const QString& cWhereFieldList,
                                          const QString& cWhereValueList, const QString& cOpList,
                                          const QString& cAndOrList, const QString& cSep) const;
};
