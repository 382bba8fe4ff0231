#pragma once

#include "platform/db/Database.h"
#include "platform/db/TableDef.h"

// The design of the catalogue's one table, MP3Files: one row per music or playlist file, its
// columns and its indexes. Tests make their catalogues from it. The build makes the shipped
// catalogue from the data dictionary Jubilox.dct beside this file (the program never creates or
// changes the design); a test keeps the two the same, so a change of the design goes into both.
platform::TableDef mp3FilesTableDef();

// Gives the catalogue's table each index of the design that it lacks, as a catalogue made
// before that index joined the design: the rows stay as they are. Raises when one cannot be
// made.
void AddMissingMP3FilesIndexes(const platform::Database& db);
