#pragma once

#include <QString>

namespace modMP3Search {

// What the search window holds when a search runs.
struct MP3SearchInput {
    // The field boxes, in the order their terms are built.
    QString cArtist{};
    QString cAlbum{};
    QString cTrack{};
    QString cYear{};
    QString cGenre{};
    QString cComment{};
    QString cFileName{};
    // The quick-search box, which searches all seven fields at once.
    QString cQuickSearch{};
    // "And" chosen; "Or" otherwise.
    bool bAnd = false;
    // "Match Anywhere In Field": the text may stand anywhere in a field, not only fill it.
    bool bMatchAnywhere = false;
};

struct MP3SearchQuery {
    // The query on MP3Files: music files only, never a playlist.
    QString cSQL{};
    // What was searched, for the window's caption behind its base text; empty when nothing was.
    QString cDescription{};
};

// The search of the field boxes that hold more than blanks, or with bQuick of the quick-search
// box in every field; with no text at all it finds nothing. In the user's text "*" stands for
// any run of characters and "?" for any one character, and every other character for itself
// (quotes, brackets, "#", "%" and "_" too); the text is compared without regard to letter case.
MP3SearchQuery BuildMP3SearchSQL(const MP3SearchInput& input, bool bQuick);

} // namespace modMP3Search
