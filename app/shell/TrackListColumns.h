#pragma once

#include <QString>

#include <array>
#include <cstdint>

// The one kind of list every track list is: thirteen fixed columns, the first ten of which
// carry the catalogue fields their keys name. Columns count from 1; column 1 is the row's own
// text and column c > 1 its sub-item c - 1.
namespace TrackListColumns {

struct Column {
    const char16_t* key;
    const char16_t* caption;
    double width; // twips
};

inline constexpr std::array<Column, 13> kColumns{{
    {u"Track", u"Track", 2000},
    {u"Artist", u"Artist", 2000},
    {u"Album", u"Album", 2000},
    {u"Year", u"Year", 700},
    {u"Genre", u"Genre", 700},
    {u"Comment", u"Comment", 1000},
    // Keyed by the catalogue field the fillers look up; the user reads "FileName".
    {u"FullName", u"FileName", 1000},
    {u"PlayLength", u"PlayLength", 1000},
    {u"BitRate", u"BitRate", 1000},
    {u"Frequency", u"Frequency", 1000},
    {u"No", u"No", 1000},
    {u"MP3ID", u"", 0},
    {u"Random", u"", 0},
}};

inline constexpr int kTrack = 1;
inline constexpr int kFullName = 7;
inline constexpr int kPlayLength = 8;
inline constexpr int kNo = 11;
inline constexpr int kMP3ID = 12;
inline constexpr int kRandom = 13;
// The columns after the catalogue fields: the running number, the row id and the shuffle key.
inline constexpr int kColumnsBeyondFields = 3;

// Whether a column shows: 1 and 11 always, 12 and 13 never, 2 to 10 only when their flag
// (the setting "col" and the column number) is exactly -1.
bool IsShown(int nColumn, std::int16_t nFlag);
// The same, with the flag read from the settings file.
bool IsShown(int nColumn);

// Row keys: rows filled from the catalogue are "Track" and their running number, rows read
// from a path list "p" and their place in it. Each row's tag is the file's full path.
QString CatalogueRowKey(std::int32_t nRow);
QString PathListRowKey(std::int32_t nPosition);
// The running number of column 11, padded with zeros to the width of the row count, so that
// sorting the texts keeps the order the rows were loaded in.
QString RunningNumber(std::int32_t nRow, std::int32_t nRowCount);

} // namespace TrackListColumns
