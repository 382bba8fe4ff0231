#pragma once

#include "app/library/MP3FileRead.h"
#include "platform/db/Field.h"
#include "platform/db/Recordset.h"
#include "platform/files/FileEnds.h"

#include <QString>

#include <array>
#include <optional>

// One music file into the tag and audio columns of its catalogue row.
namespace modMP3Fields {

// Sets the tag and audio columns of the row of MP3Files that rs is adding or editing from the
// file cFullName; the caller has set the path columns and saves the row. A file without a
// readable tag leaves the extended, ID3v1, Year and Comment columns as they were.
void FillMP3Fields(platform::Recordset& rs, const QString& cFullName);

// The columns FillMP3Fields sets, found once for a fill of many rows through one record set:
// finding a column by its name costs more than setting it. A column the set lacks fails
// when it is set, as it would have by its name.
class MP3FieldColumns {
public:
    enum Column {
        kArtist, kAlbum, kTrack, kGenre, kArtistAlphaGroup, kExtArtist, kExtAlbum, kExtTrack,
        kV1Artist, kV1Album, kV1Track, kYear, kComment, kPlayLength, kBitRate, kFrequency, kCount
    };

    explicit MP3FieldColumns(const platform::Recordset& rs);
    void set(Column column, const QVariant& value) const;

private:
    platform::Recordset rs_;
    mutable std::array<std::optional<platform::Field>, kCount> fields_;
};

// The values FillMP3Fields gives a row from what was read of a file, by column; a column it
// leaves as it was holds nothing. Worked out without a record set, on whatever thread read the
// file; raises where FillMP3Fields would report.
using MP3FieldValues = std::array<std::optional<QVariant>, MP3FieldColumns::kCount>;
MP3FieldValues MP3FieldValuesOf(const MP3FileRead& read);

// FillMP3Fields through the columns of the record set that is adding or editing the row, from
// the file by its name or opened already.
void FillMP3Fields(const MP3FieldColumns& columns, const QString& cFullName);
void FillMP3Fields(const MP3FieldColumns& columns, platform::FileEnds& file);
// The same from what was read of the file already, on whatever thread it was read.
void FillMP3Fields(const MP3FieldColumns& columns, const MP3FileRead& read);
// The same from the values worked out of the read already.
void FillMP3Fields(const MP3FieldColumns& columns, const MP3FieldValues& values);

} // namespace modMP3Fields
