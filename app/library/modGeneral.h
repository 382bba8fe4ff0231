#pragma once

#include "platform/core/Flags.h"

#include <QString>

#include <cstdint>

namespace platform {
class ListViewControl;
}

// What the music library's windows and batch operations share: the progress threshold, the
// masks of the configured file types, the status bar's counts, the column sizing of track
// lists and their shuffle. Numbers come from the settings file; nothing is kept between calls.
namespace modGeneral {

// True when a batch of nCount items shows the progress dialog (MP3Browser/ProgressBarThreshold,
// 200 when 0, missing or not a number).
platform::Flag UseProgressBar(std::int32_t nCount);

// "mp3|m3u" or "*.mp3|.m3u" as the masks "*.mp3|*.m3u"; letter case is kept.
QString FormatFileMaskList(const QString& cList);

// The masks of the file types listed in the settings list FileTypes: all of them for an empty
// cFileType, else those of that type (letter case ignored); empty when no type is listed.
QString GetFileTypeMask(const QString& cFileType);

// The number of music files of the catalogue in the main window's status bar.
void ShowTotalTracks();

// The rows of lvw and their total play time in the status bar of lvw's window, with the
// catalogue's total in the main window's.
void ShowTrackTime(platform::ListViewControl* lvw);

// Fits the shown columns of a track list to their texts, when the settings ask for it.
void AutoSizeLVWColumns(platform::ListViewControl* lvw);

// Puts the rows of the active track list in a random order.
void ShuffleListView();

// A random key of ten digits, 0000000001 to 2147480000, so that text order is number order;
// bRandomize first seeds the generator from the clock.
QString GetRandomKey(platform::Flag bRandomize);

} // namespace modGeneral
