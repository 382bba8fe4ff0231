#pragma once

#include <QString>

#include <cstdint>

// The rules of the library helpers that need neither a window nor the settings file.
namespace LibraryRules {

// Whether a batch of nCount items shows the progress dialog under the threshold the settings
// give: 0 stands for 200, and a negative threshold shows it for every batch.
bool ReachesProgressThreshold(std::int32_t nCount, std::int16_t nThreshold);

// The masks of cMasks whose type, the item at the same place of cTypes, is cFileType (letter
// case ignored), joined by "|"; both lists are "|"-separated.
QString MasksOfType(const QString& cMasks, const QString& cTypes, const QString& cFileType);

// A track list row's play length, "minutes:seconds", in seconds; a row without one (a path the
// catalogue does not hold) counts 0.
std::int64_t PlayLengthSeconds(const QString& cPlayLength);

} // namespace LibraryRules
