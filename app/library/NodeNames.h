#pragma once

#include <QString>

#include <array>
#include <exception>
#include <vector>

namespace platform {
class Database;
}

// The names the catalogue tree's node file groups (artist, alphabet group, album, genre), read
// from the catalogue in one pass, so that the node file's groupings cost one scan of the
// catalogue and no sort of its rows by their texts.
//
// Names group and sort as the catalogue's columns do: without regard to letter case, by their
// folded code points, Null apart from every text and before it. A group is told by the row
// catalogued first (the lowest MP3ID), which gives every name it shows.
class NodeNames {
public:
    enum Column { kArtist, kArtistAlphaGroup, kAlbum, kGenre, kColumnCount };

    // Reads the catalogue's rows. A failure does not raise here: the groupings that need what
    // could not be read raise it, so that the others still give their lines.
    explicit NodeNames(platform::Database& dbCatalogue);

    // The rows that tell the groups of equal names in the columns, one row a group, in the order
    // of the names column by column; with bMusicOnly, of the rows of music files alone. Raises
    // the catalogue's error when a column could not be read.
    std::vector<qsizetype> groups(const std::vector<Column>& columns, bool bMusicOnly) const;

    // A row's name in a column: empty for a Null.
    const QString& text(qsizetype row, Column column) const
    {
        return rows_[static_cast<std::size_t>(row)].texts[column];
    }

private:
    struct Row {
        std::array<QString, kColumnCount> texts;
        // Equal for names that group together, ordered as the names sort; 0 for a Null.
        std::array<int, kColumnCount> ranks{};
        bool music = false;
    };

    // The columns read, the music files' flag after the names.
    static constexpr int kPlaylist = kColumnCount;

    void read(platform::Database& dbCatalogue);
    void raiseIfUnread(int column) const;
    std::size_t rankOf(qsizetype row, Column column) const
    {
        return static_cast<std::size_t>(rows_[static_cast<std::size_t>(row)].ranks[column]);
    }

    std::vector<Row> rows_;
    // By column, how many ranks its names take, Null's included.
    std::array<int, kColumnCount> rankCounts_{};
    std::exception_ptr readError_;
    std::array<std::exception_ptr, kColumnCount + 1> columnErrors_;
};
