#pragma once

// Joins every part of the program that is built to the hooks start-up and the windows call, as
// the program runs them: the program's own start calls this before start-up, and so does a test
// that runs the whole program in its process.
namespace ProgramHooks {

void Install();

} // namespace ProgramHooks
