#pragma once

#include "platform/db/Database.h"

#include <QString>

// A table definition as the eight "|"-separated property lists in which data dictionaries
// keep a table and from which tables are made, rebuilt and compared: four lists with an item
// per field (name, type code, size, attribute bits) and four with an item per index (name,
// key text, primary and unique as "True" or "False").
struct LedraTableDefinition {
    QString cFieldNameList;
    QString cFieldTypeList;
    QString cFieldSizeList;
    QString cFieldAttrList;
    QString cIndexNameList;
    QString cIndexFieldList;
    QString cIndexPrimaryList;
    QString cIndexUniqueList;

    // The definition of a table as the database has it; all lists empty when it cannot be read.
    static LedraTableDefinition read(platform::Database& dbDB, const QString& cTable);
};
