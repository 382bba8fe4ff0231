#pragma once

#include <QString>

#include <array>
#include <cstddef>

class clsMP3TagData;

// The six tag fields the properties dialog edits, in the order it shows them and in which
// they are written.
enum class TagField : std::size_t { kArtist, kTrack, kAlbum, kYear, kGenre, kComment };
inline constexpr std::size_t kTagFieldCount = 6;

struct TagValues {
    std::array<QString, kTagFieldCount> values;

    QString& operator[](TagField field) { return values.at(static_cast<std::size_t>(field)); }
    const QString& operator[](TagField field) const { return values.at(static_cast<std::size_t>(field)); }
    bool operator==(const TagValues&) const = default;

    static TagValues Of(const clsMP3TagData& tag);
};
