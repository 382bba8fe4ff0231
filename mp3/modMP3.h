#pragma once

#include "mp3/clsMP3GenreData.h"
#include "platform/core/KeyedCollection.h"

#include <QString>

// The tag library's process state: the genre table, one per process, filled once at
// start-up and only read afterwards.
namespace modMP3 {

using GenreTable = platform::KeyedCollection<clsMP3GenreData>;

GenreTable& genreTable();

// Genre keys compare without regard to letter case.
QString genreKey(const QString& line);

} // namespace modMP3
