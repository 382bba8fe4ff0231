#include "app/library/catalogue/MP3FilesTable.h"

#include "platform/db/DbTypes.h"
#include "platform/db/Field.h"
#include "platform/db/Index.h"
#include "platform/db/Indexes.h"
#include "platform/db/TableDefs.h"

#include <cstdint>

using namespace Qt::StringLiterals;
namespace DbAttribute = platform::DbAttribute;
namespace DbType = platform::DbType;

namespace {

struct Column {
    const char16_t* name;
    std::int16_t type;
    std::int32_t size;
    std::int32_t attributes; // 0: the type's own; a text then compares without regard to case
};

constexpr std::int32_t kCounter = DbAttribute::kFixedField | DbAttribute::kAutoIncrField;
// Paths compare as the file system does.
constexpr std::int32_t kPath = DbAttribute::kVariableField | DbAttribute::kExactCompareField;

// Widths hold the longest value the program writes. Paths are Memo: a Linux path runs to
// 4095 bytes, past any Text width; a file name to 255 bytes, so at most 255 characters. Texts
// that can come from the extended tag are Memo too: they are stored as read, never cut. The
// ID3v1 texts have the tag's fixed widths; the audio texts hold any 32-bit number.
constexpr Column kColumns[] = {
    {u"MP3ID", DbType::kLong, 0, kCounter},
    {u"FullName", DbType::kMemo, 0, kPath},
    {u"FileName", DbType::kText, 255, kPath},
    {u"Folder", DbType::kMemo, 0, kPath},
    {u"DateTime", DbType::kDate, 0, 0},
    {u"Playlist", DbType::kBoolean, 0, 0},
    {u"FlagRefresh", DbType::kText, 1, 0},
    {u"Artist", DbType::kMemo, 0, 0},
    {u"Album", DbType::kMemo, 0, 0},
    {u"Track", DbType::kMemo, 0, 0},
    {u"Genre", DbType::kText, 255, 0},
    {u"Year", DbType::kText, 4, 0},
    {u"Comment", DbType::kText, 30, 0},
    {u"ArtistAlphaGroup", DbType::kText, 1, 0},
    {u"PlayLength", DbType::kText, 12, 0},
    {u"BitRate", DbType::kText, 8, 0},
    {u"Frequency", DbType::kText, 11, 0},
    {u"ExtArtist", DbType::kMemo, 0, 0},
    {u"ExtAlbum", DbType::kMemo, 0, 0},
    {u"ExtTrack", DbType::kMemo, 0, 0},
    {u"V1Artist", DbType::kText, 30, 0},
    {u"V1Album", DbType::kText, 30, 0},
    {u"V1Track", DbType::kText, 30, 0},
};

platform::Index index(const QString& name, bool primary, bool unique)
{
    platform::Index made(name);
    made.setFields(u"+"_s + name);
    made.setPrimary(primary);
    made.setUnique(unique);
    return made;
}

} // namespace

platform::TableDef mp3FilesTableDef()
{
    platform::TableDef table(u"MP3Files"_s);
    for (const Column& column : kColumns) {
        platform::Field field(QString::fromUtf16(column.name), column.type, column.size);
        if (column.attributes != 0)
            field.setAttributes(column.attributes);
        table.Fields().Append(field);
    }

    table.Indexes().Append(index(u"MP3ID"_s, true, true));
    // Unique: one row per file. Overlapping music folders list a file twice; the second
    // addition is refused rather than made a second row.
    table.Indexes().Append(index(u"FullName"_s, false, true));
    // Folder visits and rescans choose their rows by folder.
    table.Indexes().Append(index(u"Folder"_s, false, false));
    // The count of tracks shown after every fill counts its music rows here, not in the rows.
    table.Indexes().Append(index(u"Playlist"_s, false, false));
    return table;
}

void AddMissingMP3FilesIndexes(const platform::Database& db)
{
    platform::Indexes present = db.TableDefs().Item(u"MP3Files"_s).Indexes();
    const platform::Indexes designed = mp3FilesTableDef().Indexes();
    for (int i = 0; i < designed.Count(); ++i) {
        const platform::Index wanted = designed.Item(i);
        bool found = false;
        for (int j = 0; j < present.Count() && !found; ++j)
            found = present.Item(j).Name().compare(wanted.Name(), Qt::CaseInsensitive) == 0;
        if (!found)
            present.Append(index(wanted.Name(), wanted.Primary(), wanted.Unique()));
    }
}
