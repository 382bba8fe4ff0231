/*
 * Builds the playlist browser tree from two sources: a catalogue root filled by a query over the
 * catalogue's playlist rows, and, when the playlist folder exists, a folder root filled from a
 * file search. The keys carry the meaning. Catalogue file nodes are "pl|" plus the full path,
 * folder nodes are "pl" plus the path, and folder file nodes are "pl1|" plus the path, so
 * PlaylistNodePath recovers the file from either kind of file key. Both fills raise the busy
 * pointer on entry and lower it on success; on failure the error report takes that level back.
 */
#include "app/library/PlaylistTree.h"

#include "app/library/PathListFile.h"
#include "app/library/modGeneral.h"
#include "app/library/modMP3Browser.h"
#include "app/library/modWorkFiles.h"
#include "common/clsFile.h"
#include "common/clsListView.h"
#include "common/clsMessage.h"
#include "common/clsMouse.h"
#include "common/clsTreeView.h"
#include "ledra/clsLedraRecordSet.h"
#include "platform/core/CurrentError.h"
#include "platform/core/RuntimeError.h"
#include "platform/core/VariantText.h"
#include "platform/db/Database.h"
#include "platform/db/DbTypes.h"
#include "platform/ui/TreeViewControl.h"
#include "trawlex/clsTrawlex.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace modMP3Browser {

namespace {

const QString kSource = u"Jubilox"_s;
// Each row hangs under the root "pl" and is keyed "pl|" plus the full path, with the file name as
// its text. These keys are unique per file, so the fill keeps them as they come.
const QString kPlaylistsSQL = u"SELECT 'pl' AS Expr1, 'pl|' & FullName As Expr2, FileName FROM MP3Files "
                              "Where Playlist = TRUE ORDER BY FileName"_s;
const QString kRootImage = u"Collection"_s;
const QString kPlaylistImage = u"Playlist"_s;

// A null tree becomes a raised object-not-set error, which the caller's catch then reports.
platform::TreeViewControl& need(platform::TreeViewControl* tvw)
{
    if (!tvw)
        platform::raiseError(platform::kErrObjectNotSet, kSource);
    return *tvw;
}

void reportError(const QString& procedure)
{
    platform::CurrentError::setFromException(std::current_exception(), kSource);
    clsMessage().MsgSysError(procedure);
}

void addLastChild(platform::NodeCollection& nodes, const QString& parentKey, const QString& key, const QString& text,
                  const QString& image, const QString& selectedImage)
{
    nodes.Add(parentKey, platform::tvwChild, key, text, image, selectedImage);
}

// The folder and everything below it, as the file search lists it: each folder (its path
// ending in "/") before its contents, the folder itself first.
void addPlaylistFolder(platform::NodeCollection& nodes, const QString& folder)
{
    const clsFile files;
    std::int32_t found = 0;
    QPointer<QObject> noFeedback;
    // The matches are written to the scratch list file rather than returned, so they are read back
    // from that file on the next line.
    clsTrawlex().FindFiles(folder, modGeneral::GetFileTypeMask(u"Playlist"_s), QString(), platform::kTrue, found,
                           noFeedback, modWorkFiles::cTempListFile, platform::kFalse, QString(), platform::kTrue,
                           platform::kTrue, platform::kFalse, platform::kFalse, platform::kFalse, 0);
    const QStringList lines = readPathList(modWorkFiles::cTempListFile);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString path = lines.at(i);
        // A line "/m/pl/" is a folder: the "/" is cut to give "/m/pl", its key becomes "pl/m/pl",
        // and it gets the closed and open folder images.
        const bool isFolder = path.endsWith(u'/');
        if (isFolder)
            path.chop(1);
        // The first line is the searched folder itself, so it hangs under the "My Playlist Folder"
        // root. Every later entry hangs under the node keyed "pl" plus its parent directory, which
        // the search order has already added.
        const QString parent = i == 0 ? u"pl1"_s : u"pl"_s + files.GetParentDir(path).toString();
        const QString text = files.GetFileName(path, platform::kTrue);
        if (isFolder)
            addLastChild(nodes, parent, u"pl"_s + path, text, u"Closed"_s, u"Open"_s);
        else
            addLastChild(nodes, parent, u"pl1|"_s + path, text, kPlaylistImage, kPlaylistImage);
    }
}

} // namespace

void FillTreeViewPlaylist(platform::TreeViewControl* tvwPlaylistBrowser, platform::ListViewControl* lvwPlaylistRows,
                          const QString& cPlayListFolder, platform::Database& dbCatalogue)
{
    const clsMouse mouse;
    try {
        mouse.HourGlassOn(platform::kTrue);
        // Both controls are emptied before any node is added, so a repeated fill never stacks a
        // second copy of the tree.
        clsTreeView().TVWClear(tvwPlaylistBrowser, platform::kTrue, platform::kFalse);
        clsListView().LVWClear(lvwPlaylistRows, platform::kTrue, platform::kFalse);
        platform::NodeCollection& nodes = need(tvwPlaylistBrowser).Nodes();
        addLastChild(nodes, QString(), u"pl"_s, u"All My Playlists"_s, kRootImage, kRootImage);
        FillMP3TreeGroupSQL(tvwPlaylistBrowser, dbCatalogue, kPlaylistsSQL, platform::kTrue, kPlaylistImage,
                            kPlaylistImage);
        // A missing folder leaves only the catalogue root. No "pl1" node exists then, which is why
        // the expand step stays inside this branch.
        if (platform::isSet(clsFile().IsExistingDir(cPlayListFolder, platform::kFalse))) {
            addLastChild(nodes, QString(), u"pl1"_s, u"My Playlist Folder"_s, kRootImage, kRootImage);
            addPlaylistFolder(nodes, cPlayListFolder);
            // Only the folder root is expanded here.
            nodes.Item(u"pl1"_s)->setExpanded(true);
        }
        mouse.HourGlassOff();
    } catch (...) {
        // The report takes back the busy level this fill holds.
        reportError(u"FillTreeViewPlaylist"_s);
    }
}

void FillMP3TreeGroupSQL(platform::TreeViewControl* tvw, platform::Database& dbCatalogue, const QString& cSQL,
                         platform::Flag bKeepKeys, const QString& cImage, const QString& cSelectedImage)
{
    const clsMouse mouse;
    platform::Recordset rs;
    try {
        // A busy level of its own, for its report to take back, so that its caller's stays.
        mouse.HourGlassOn(platform::kTrue);
        platform::NodeCollection& nodes = need(tvw).Nodes();
        // The rows are read once, in order, so a forward-only recordset suffices.
        rs = dbCatalogue.OpenRecordset(cSQL, platform::DbOpen::kForwardOnly);
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString parentKey = platform::variantText(rs.Fields(0).Value());
            QString key = platform::variantText(rs.Fields(1).Value());
            // Appending the counter's next value makes a key unique even when the query gives the
            // same key for two rows.
            if (!platform::isSet(bKeepKeys))
                key += NextNodeKey();
            const QString text = platform::variantText(rs.Fields(2).Value());
            if (!parentKey.isEmpty() && !key.isEmpty() && !text.isEmpty())
                addLastChild(nodes, parentKey, key, text, cImage, cSelectedImage);
        }
        rs.Close();
        mouse.HourGlassOff();
    } catch (...) {
        // The recordset is closed here as well, since a failure inside the loop skips the normal
        // Close.
        clsLedraRecordSet().RSClose(rs);
        reportError(u"FillMP3TreeGroupSQL"_s);
    }
}

// The key is a prefix without "|", then "|", then the path as it stands: a path may hold "|"
// and blanks of its own.
QString PlaylistNodePath(const QString& cKey) { return cKey.section(u'|', 1); }

} // namespace modMP3Browser
