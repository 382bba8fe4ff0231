#pragma once

#include <QString>

// The data dictionary tools over dictionary files (LedraDictionaryFile.h). Each steps the
// progress dialog its caller shows once a table, when asked to, and stops at its Cancel,
// keeping what it has done. Errors raise run-time errors; a database they opened is closed
// first. A dictionary not in its form ends the run with "Incorrect data dictionary format!"
// after the file and the database have been closed; what was done stays.

// Writes the dictionary of a database. A database with a name that a dictionary cannot give
// back whole is told, and no dictionary is written.
void writeDataDictionary(const QString& cDatabase, const QString& cDDFileName, bool progress);

// Creates a new database with the tables of a dictionary.
void createDatabaseFromDictionary(const QString& cDatabase, const QString& cDDFileName, bool progress);

// Brings a database, which it needs to itself, to the structure of a dictionary: the tables it
// describes are created, or rebuilt keeping their rows; then every other table is dropped, one
// that holds rows only when the user agrees. Tables are one when their names differ only in
// letter case, as the engine has it. Always steps the progress dialog; after a Cancel or a
// table that cannot be brought to its design, no table is dropped.
void updateDatabaseFromDictionary(const QString& cDatabase, const QString& cDDFileName);
