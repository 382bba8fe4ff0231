#pragma once

#include "app/tagging/NewName.h"

#include <QString>

#include <array>
#include <cstdint>

class NameCleanup;

// A track's title, artist and album: what a name format reads out of a file name, or builds
// one from (the track list row's Track, Artist and Album columns).
struct TokenValues {
    QString track;
    QString artist;
    QString album;
};

// The rename page's choices for building a name.
struct BuildOptions {
    bool autoCap = false;
    bool autoCapUpper = false; // lower-case the name before capitalising it
    bool retainTrackNo = false;
    QString sepText;           // the page's separator box as typed: between a kept number and the name
};

// A name format such as "[01] - [Artist] - [Track].mp3": tokens in any order, each at most
// once, separator texts between them, ended by ".mp3", which only marks the end. GetFormat
// parses a format into the state that the reading and the building rule use; every
// GetFormat rewrites it.
class NameFormat {
public:
    // Token indexes, which are also the indexes of the token buttons.
    enum Token : std::int16_t { kTrackNo = 0, kTrack = 1, kArtist = 2, kAlbum = 3 };
    static constexpr std::int16_t kTokens = 4;
    // The fields a file name is read into, and the separators a format holds.
    static constexpr std::int16_t kFields = 4;
    static constexpr std::int16_t kSeparators = 4;

    static const QString& aToken(std::int16_t nToken);
    static const QString& cEndMarker();

    // The format after token nToken's button is pressed: the end marker goes, then the
    // separator as typed (unless the format was empty), the token and the end marker follow.
    static QString SetFormat(std::int16_t nToken, const QString& cFormat, const QString& cSep);

    // A format with more separators than the state holds raises Subscript out of range and
    // leaves the state as it was.
    void GetFormat(const QString& cFormat);

    // One less than the number of "]" in the format (its separator count); -1 with none.
    std::int16_t nTokenCount() const { return nTokenCount_; }
    // The token's place among the format's tokens, from 1, where it first stands in any letter
    // case; 0 when the format lacks it.
    std::int16_t nTokenPos(std::int16_t nToken) const;
    // The separator after the n-th token, trimmed, or one blank when only blanks were typed;
    // empty for n = 0 and past nTokenCount.
    QString cFormatSep(std::int16_t n) const;

    // The values a file name (without folder and extension) holds by the format: each field ends
    // at the first occurrence of its separator, whole and in its letter case, and the last field
    // is the rest of the name. A token the format lacks gives "". A format with more fields than
    // a name is read into raises Subscript out of range.
    TokenValues ReadFileName(const QString& cName) const;
    // Whether the name holds every separator of the format, each after the one before, as the
    // reading rule looks for them: in a name that does not, a field runs on over what belongs to
    // the next ones. A format with more fields than a name is read into raises Subscript out of
    // range.
    bool FitsFileName(const QString& cName) const;

    // The new name of the file cFileName (with its extension) from the values, cleaned up;
    // Empty when none of the format's values is given.
    NewName BuildFileName(const TokenValues& values, const QString& cFileName, const BuildOptions& options,
                          const NameCleanup& cleanup) const;

    // The run of decimal digits at the start of the text; "" when it does not start with one.
    static QString GetLeadingDigits(const QString& cText);

private:
    // The fields of the name by the reading rule, from index 1; the number of separators found.
    std::int16_t SplitFileName(const QString& cName, std::array<QString, kFields + 1>& fields) const;

    std::int16_t nTokenCount_ = -1;
    std::array<std::int16_t, kTokens> nTokenPos_{};
    // Index 0 stays empty, so that separator n sits at index n.
    std::array<QString, kSeparators + 1> cFormatSep_;
};
