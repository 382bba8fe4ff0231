#pragma once

#include <QString>

#include <optional>

// Asks which text separates a track number from the rest of a title or file name: trimmed,
// a blank answer standing for one space; nothing when the user cancelled.
std::optional<QString> AskTrackNoSeparator();
