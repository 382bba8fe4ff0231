#pragma once

#include "platform/db/Database.h"

// What a killed run left half done, finished or undone at the start, in one step: the new
// content of whole-file writes and catalogues never put in place goes, moves to another file
// system, replaces of files and tag shrinks are finished or undone, what became of each replace
// is told in a box, and the catalogue rows of a batch of renames catch up with their files. Each acts only on what it can prove the program made: names only
// the program gives, notes read whole from its own folder, the identity and bytes a note
// recorded. Work that cannot be done now (a disk not attached, a file made read-only) keeps
// its note for a later start, and the error log says why; a replace that waits for its disk is
// told in the box too, with where the user's file is kept meanwhile.
namespace StartupRecovery {

// Runs once the data folder is held by this copy alone and the catalogue is open: no other
// copy of the program can have any of this work under way.
void Run(platform::Database catalogue);

} // namespace StartupRecovery
