#pragma once

// A request from outside the program to end (a logout, a shutdown): the program ends as Exit
// ends it, at the first moment the user could have chosen Exit; not during start-up, a command
// or a dialog, nor while a box waits for its answer or a refresh holds the catalogue, which the
// main window's close refuses. Until then the request waits.
namespace ProgramStop {

void Request();

} // namespace ProgramStop
