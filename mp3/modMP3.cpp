/*
 * Holds the process's one genre table and case-insensitive genre keys.
 */
#include "mp3/modMP3.h"

namespace modMP3 {

GenreTable& genreTable()
{
    // Built on the first call; every later call returns this same table.
    static GenreTable table;
    return table;
}

QString genreKey(const QString& line) { return line.toCaseFolded(); }

} // namespace modMP3
