#pragma once

// What the benchmarks of the multiple tag tool share: the program's folder and catalogue over a
// generated collection, and the tool's list of every file in it.

#include "app/library/TrackListExport.h"
#include "app/library/TrackListReread.h"
#include "app/library/catalogue/MP3FilesTable.h"
#include "app/library/modMP3Refresh.h"
#include "app/library/modWorkFiles.h"
#include "app/shell/TrackListColumns.h"
#include "app/shell/modMain.h"
#include "common/clsApp.h"
#include "common/clsProfile.h"
#include "platform/db/DBEngine.h"
#include "platform/db/DbTypes.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDefs.h"
#include "platform/ui/ListViewControl.h"

#include <QString>

namespace tagtoolbench {

using namespace Qt::StringLiterals;

// The program's folder, settings and catalogue, the catalogue filled from the collection.
inline void useCollection(const QString& home, const QString& folder)
{
    clsApp().LetAppPath(home);
    clsApp().SetAppString(200, home + u"/Jubilox.ini"_s);
    clsApp().SetAppString(210, u"errors.log"_s);
    modWorkFiles::SetWorkFileNames();
    modMain::cDBFile = home + u"/Jubilox.ledra"_s;
    platform::Database db = platform::DBEngine().CreateDatabase(modMain::cDBFile, u";LANGID=0x0409;CP=1252;COUNTRY=0"_s);
    db.TableDefs().Append(mp3FilesTableDef());
    modMain::dbCatalogue = db;
    const clsProfile profile;
    profile.SetINIString({}, u"FolderLocations"_s, u"No"_s, u"1"_s);
    profile.SetINIString({}, u"FolderLocations"_s, u"1"_s, folder + u"|Recurse|Active"_s);
    profile.SetINIString({}, u"FileTypes"_s, u"No"_s, u"1"_s);
    profile.SetINIString({}, u"FileTypes"_s, u"1"_s, u"mp3|Music File"_s);
    profile.SetINIString({}, u"MultiTag"_s, u"FileFormatRepChar"_s, u"space"_s);
    modMP3Refresh::RefreshMP3Database(platform::kTrue);
}

// Every catalogued file as a row of the tool's list, read from the catalogue.
inline void listAll(platform::ListViewControl* lvw)
{
    platform::Recordset rs =
        modMain::dbCatalogue.OpenRecordset(u"SELECT MP3ID, FullName FROM MP3Files"_s, platform::DbOpen::kSnapshot);
    std::int32_t row = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        platform::ListItem* item = lvw->ListItems().Add(0, TrackListColumns::CatalogueRowKey(++row), QString());
        item->setTag(rs.Fields(u"FullName"_s).Value().toString());
        item->setSubItems(TrackListColumns::kMP3ID - 1, rs.Fields(u"MP3ID"_s).Value().toString());
    }
    rs.Close();
    modMP3Browser::UpdateLVWFromDB(lvw, platform::kTrue, platform::kFalse);
}

} // namespace tagtoolbench
