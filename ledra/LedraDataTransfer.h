#pragma once

#include <QString>

// Appends the rows of every table of a source database file to the table of the same name
// (letter case counting) in a target database file, into the fields both tables have
// (clsLedraDesign::CopyTableData); with createTables a table the target lacks is first made
// as a copy of the source table's structure. Both files are opened exclusively; one that
// cannot be is told before anything is opened. What could not be transferred is shown in the
// text report window: each table the target lacks, each field a target table lacks and the
// number of rows a target table refused. The progress dialog the caller shows is stepped once
// a table and its Cancel honoured; the rows copied stay.
//
// A step that fails on a lock held by another user runs again, nine times at most, two
// seconds apart; any other failure is reported under "TransferData" and ends the transfer,
// with both databases closed and no report shown.
void transferData(const QString& cSourceDB, const QString& cTargetDB, bool createTables);
