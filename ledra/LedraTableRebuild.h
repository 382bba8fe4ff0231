#pragma once

#include "platform/db/Database.h"

#include <QString>

#include <functional>

// Brings a table to a new design keeping its rows, through the scratch table "TempTable" of its
// database: the rows go into "TempTable" made to the new design, the table is dropped and made
// again to the new design, and the rows come back. A row keeps the values of the fields whose
// names are in both designs; the indexes are those of the new design.
//
// The table is dropped only when "TempTable" was made to the new design and holds every row,
// and "TempTable" only when the rows are back. Otherwise the user is told why, and the table stays
// as it was, or, when it could not be made again after its drop, its rows stay in "TempTable".
// A "TempTable" that holds rows when a rebuild starts may hold the only copy of a table's rows:
// it is kept, and the rebuild does not start.
//
// makeTable makes an empty table of the new design under the name it gets; it either reports
// its failure and gives false, or raises the engine's error. Errors of the engine are raised.
bool rebuildTable(platform::Database& db, const QString& table, const std::function<bool(const QString&)>& makeTable);
