#pragma once

#include "platform/db/Database.h"
#include "platform/core/Flags.h"

#include <QString>
#include <QVariant>

#include <cstdint>

// What a database holds: whether a table, field or index exists, and the user tables, fields
// and indexes as separated lists. A user table carries neither system bit (mask 80000002
// hexadecimal) in its attributes. The existence tests never fail (an error means False); the
// lists give an empty result on any error. Members in the class's slot order.
class clsLedraDesign {
public:
    using Flag = platform::Flag;

    // One property of every index of a table: 0 Name, 1 the key text ("+A;-B"), 2 Primary,
    // 3 Unique ("True" or "False"); any other number an empty item for each index.
    QVariant GetIndexList(platform::Database& dbDB, const QString& cTable, std::int16_t nProperty, const QString& cSep,
                          Flag lQuotes) const;
    Flag IsExistingField(platform::Database& dbDB, const QString& cTable, const QString& cField) const;
    // The user tables that hold every field of cFieldList ("*" for every user table). The list
    // is trimmed in the caller's variable; when it is empty the user is asked for it.
    QVariant GetTableList(platform::Database& dbDB, QString& cFieldList, const QString& cSep, Flag lQuotes) const;
    // One property of every field of a table: 0 Name, 1 Type, 2 Size, 3 Attributes.
    QVariant GetFieldList(platform::Database& dbDB, const QString& cTable, std::int16_t nProperty, const QString& cSep,
                          Flag lQuotes) const;
    Flag IsExistingIndex(platform::Database& dbDB, const QString& cTable, const QString& cIndex) const;
    Flag IsExistingTable(platform::Database& dbDB, const QString& cTable) const;
};
