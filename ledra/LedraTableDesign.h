#pragma once

#include "platform/db/Database.h"
#include "platform/db/TableDef.h"

#include <QList>
#include <QString>

#include <cstdint>

// A table's fields and indexes as values, in their order: what a new table is made of, from
// the eight property lists or from a table that exists. Numbers are held in 16 bits, as the
// members that make tables take them.
struct LedraFieldDesign {
    QString name;
    std::int16_t type = 0;
    std::int16_t size = 0;
    std::int16_t attributes = 0;
};

struct LedraIndexDesign {
    QString name;
    QString fields; // the key text: "+A;-B"
    bool primary = false;
    bool unique = false;

    // Whether the key holds the field; names compare as the engine compares them (letter case
    // ignored).
    bool uses(const QString& field) const;
};

struct LedraTableDesign {
    QList<LedraFieldDesign> fields;
    QList<LedraIndexDesign> indexes;

    // The design of a table of the database; a number that does not fit 16 bits is Overflow.
    static LedraTableDesign of(platform::Database& db, const QString& table);
};

// A new field or index of the design added to a table definition: a 0 number leaves the
// engine's default. What the engine refuses raises its error.
void appendField(platform::TableDef& td, const LedraFieldDesign& field);
void appendIndex(platform::TableDef& td, const LedraIndexDesign& index);
