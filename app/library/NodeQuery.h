#pragma once

#include <QString>

namespace platform {
class Database;
}

namespace modMP3Browser {

// The query that lists the tracks of a catalogue tree node, never a playlist: the node's key
// (lower case, its first two characters give its kind, as the node file writes it), its text
// and its parent node's text; the text is what is compared, so the escapes of a key never
// matter. The root and the branches Artists, Albums, Genres and Compilations list nothing;
// All Tracks lists every track. The rows come sorted by "MP3Browser"/"SortOrder" when that
// names a field of MP3Files in dbCatalogue, else unsorted. Catches nothing: an error reaches
// the caller.
QString BuildMP3BrowserSQL(const QString& cKey, const QString& cText, const QString& cParentText,
                           platform::Database& dbCatalogue);

} // namespace modMP3Browser
