#include "app/library/FolderRows.h"

#include "app/library/CataloguePath.h"
#include "common/clsString.h"

using namespace Qt::StringLiterals;

QString FolderRowsCondition(const QString& cFolder, bool bRecurse)
{
    const clsString str;
    const QString folder = catalogueFolder(cFolder);
    const QString own = u"Folder = "_s + str.Quote(folder);
    if (!bRecurse)
        return u"("_s + own + u')';
    // The folders below are the texts that begin with folder & "/": as "0" follows "/", they
    // lie from folder & "/" up to folder & "0", in the exact order of the column.
    return u"("_s + own + u" OR (Folder >= "_s + str.Quote(folder + u'/') + u" AND Folder < "_s
           + str.Quote(folder + u'0') + u"))"_s;
}

QString FileTypeClause(const QString& cFileType)
{
    if (cFileType == u"Music File"_s)
        return u" AND Playlist = False"_s;
    if (cFileType == u"Playlist"_s)
        return u" AND Playlist = True"_s;
    return {};
}
