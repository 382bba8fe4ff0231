/*
 * Splits the Tab-joined folder records into MusicFolder values, each record holding the folder,
 * the recurse word and the active word, separated by "|".
 */
#include "app/library/MusicFolders.h"

#include "common/clsString.h"
#include "platform/core/Limits.h"

using namespace Qt::StringLiterals;

namespace {
const QString kSource = u"Jubilox"_s;
}

QList<MusicFolder> ReadMusicFolders(const QString& cRecords)
{
    const clsString str;
    const QString tab = u"\t"_s;
    const QString bar = u"|"_s;
    QList<MusicFolder> folders;
    // One record more than there are Tabs, so even an empty string gives one record.
    const int records = str.TextCount(cRecords, tab) + 1;
    for (int item = 1; item <= records; ++item) {
        const QString record = str.TextItem(cRecords, tab, platform::checkedInt16(item, kSource));
        folders.append({str.TextItem(record, bar, 1),
                        str.TextItem(record, bar, 2).toLower() == u"recurse"_s,
                        str.TextItem(record, bar, 3).toLower() == u"active"_s});
    }
    return folders;
}
