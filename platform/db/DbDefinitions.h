#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <cstdint>

namespace platform {

// The definitions the database layer keeps for a table: what SQLite's own schema does not
// say (field types and sizes, attributes, index names, the primary flag, creation order).

struct DbFieldDef {
    QString name;
    std::int16_t type = 0;
    std::int32_t size = 0;
    std::int32_t attributes = 0;
};

struct DbIndexColumn {
    QString field;
    bool descending = false;
};

struct DbIndexDef {
    QString name;
    QList<DbIndexColumn> columns;
    bool primary = false;
    bool unique = false;
    // The SQLite index behind it; empty when the key is the table's own row number.
    QString sqlName;
};

struct DbTableSchema {
    QString name;
    std::int32_t attributes = 0;
    QList<DbFieldDef> fields;
    QList<DbIndexDef> indexes;

    // Positions by name, letter case ignored; -1 when missing.
    int fieldPosition(QStringView field) const;
    int indexPosition(QStringView index) const;
    // The counter field, or -1.
    int counterPosition() const;
};

// The key text of an index: each field preceded by "+" or "-", joined by ";".
QString indexKeyText(const QList<DbIndexColumn>& columns);
// Reads a key text back; a field without a sign is ascending. Blank items are skipped.
QList<DbIndexColumn> parseIndexKeyText(const QString& text);

// The size a field of a fixed-size type always has; 0 for the sized types (Text, Binary)
// and for those without a size (Memo, Long Binary).
std::int32_t fixedFieldSize(std::int16_t type);
// The size a field gets when none is given.
std::int32_t defaultFieldSize(std::int16_t type);
// The attributes a field gets when none are given.
std::int32_t defaultFieldAttributes(std::int16_t type);
bool isTextType(std::int16_t type);
// Names of tables, fields and indexes: 1 to 64 characters, no leading blank, no control
// characters and none of . ! ` [ ].
bool isValidObjectName(QStringView name);
bool isKnownFieldType(std::int16_t type);

} // namespace platform
