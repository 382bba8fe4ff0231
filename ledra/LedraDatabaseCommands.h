#pragma once

#include "ledra/LedraDatabaseCommand.h"

// The library's database commands: their file dialogs, checks and questions, progress
// message, operation and warning.
namespace LedraDatabaseCommands {

// A dictionary (second file) written from a database (first file).
LedraDatabaseCommand createDD();
// A database (second) created from a dictionary (first).
LedraDatabaseCommand createDB();
// A database (second) brought to a dictionary (first), after a backup if the user wants one.
LedraDatabaseCommand updateDB();
// Two databases compared.
LedraDatabaseCommand compareDB();
// The rows of a source database (first) added to a target (second), after a backup if the
// user wants one.
LedraDatabaseCommand transfer();

} // namespace LedraDatabaseCommands
