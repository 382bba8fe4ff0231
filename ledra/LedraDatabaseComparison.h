#pragma once

#include <QString>

// Compares the structure of two database files and shows the differences in the text report
// window. Both are opened exclusively. Pass 1 walks the tables of the first database against
// the second and reports what the second lacks (tables, fields, indexes) and, for what both
// have, each differing field type, size and attributes and index key, primary and unique flag;
// pass 2 walks the second against the first and reports only what the first lacks. Names
// compare exactly, letter case counting. The report is headed by each pass's databases and
// ends "Databases are the same!" when it found nothing.
//
// The progress dialog the caller shows is stepped once a table; at its Cancel the databases
// are closed and the report built so far is shown, ending "Database comparison incomplete!",
// whatever it found. Errors raise, after both databases have been closed; no report is shown.
void compareDatabases(const QString& cDatabase1, const QString& cDatabase2);
