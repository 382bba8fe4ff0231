#pragma once

#include "platform/db/TableDef.h"

// The design of the catalogue's one table, MP3Files: one row per music or playlist file, its
// columns and its indexes. The build makes the shipped catalogue from it (the program never
// creates or changes the design), and tests make their catalogues from it.
platform::TableDef mp3FilesTableDef();
