#pragma once

#include <QList>
#include <QString>

#include <cstdint>

// A table's fields and indexes as values, in their order: what a new table is made of.
// Numbers are held in 16 bits, as the members that make tables take them.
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
};

struct LedraTableDesign {
    QList<LedraFieldDesign> fields;
    QList<LedraIndexDesign> indexes;
};
