#pragma once

#include "platform/core/Flags.h"

#include <QString>

#include <cstdint>

// The settings file's defaults, the first-run check and the reading of numbers from settings.
namespace modOptions {

// Writes the default of every setting that reads empty, finds the player's program file in the
// registry store and makes the default playlist and favourites folders. Writes nothing else.
void SetDefaultOptions();

// True when start-up may open its start-up windows. With an empty catalogue it asks whether to
// set up the options and then whether to search the music folders; declining either fails it.
platform::Flag CheckAppInitialised();

// The number a setting holds as a 16-bit value: its leading number, rounded, and held to the
// 16-bit range so that a number typed too large cannot overflow wherever it is used.
std::int16_t GetOptionInt16(const QString& cSection, const QString& cKey);
// The same for a setting that holds a 32-bit count.
std::int32_t GetOptionInt32(const QString& cSection, const QString& cKey);
// A check-box flag: on when its number is not 0.
bool IsOptionOn(const QString& cSection, const QString& cKey);

// The file name of the player's program on this system.
QString PlayerProgramName();

// The player's program in cProgramFolder when it is there to run; empty otherwise. The build
// puts our player beside the program, so that a fresh install plays music.
QString PlayerBesideProgram(const QString& cProgramFolder);

} // namespace modOptions
