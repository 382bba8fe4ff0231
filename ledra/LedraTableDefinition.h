#pragma once

#include "ledra/LedraTableDesign.h"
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

    // The design the lists describe. Items are read trimmed, a missing one as empty. There is a
    // field for each name item, an empty list giving one field without a name; there are no
    // indexes when the index name list is blank. Type, size and attributes are the number at
    // the start of their items (0 for none), which must fit 16 bits (else Overflow); a primary
    // or unique item is true when it is "True" or a number other than 0.
    LedraTableDesign design() const;

    // True when every field and every index named here is named in the other definition too,
    // with the same type, size and attribute items (key text, primary and unique items). Names
    // and items compare exactly, letter case counting; of two equal names the first counts. An
    // empty index name list names one index without a name, which an empty list holds.
    bool covers(const LedraTableDefinition& other) const;
};
