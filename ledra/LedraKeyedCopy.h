#pragma once

#include "platform/db/Database.h"

#include <QString>

// Copies the rows of a table into another, of the same database or of another one, row by
// row: a source row replaces every target row with the same key values, and a row with new
// key values is added. The key values are those of the key fields (cKeyFieldList, separated
// by "|"), each value matched whole and an empty one matching Null; without key fields every
// row is added and none replaced. Each value is converted by the type of the target field of
// its name: a text takes the value as text, a number the number the text starts with (0 for
// none), a date a text that reads as one (else the field stays as a new row has it); other
// types take the value as it is. Source fields that the target lacks are left out.
//
// A row is replaced whole or not at all: its old rows go only when the new one is saved. The
// progress dialog that the caller shows is stepped once a row, and Cancel stops the copy
// before the next row. An error raises, ending the copy; the rows copied before stay.
void copyKeyedRows(platform::Database& dbSource, platform::Database& dbTarget, const QString& cSourceTable,
                   const QString& cTargetTable, const QString& cKeyFieldList);
