/*
 * Brings one folder's catalogue rows up to date before returning the query that lists them.
 * BuildMyComputerSQL fills the window's FileListBox with the folder's music files and writes their
 * paths to the temporary list file through OutputFileListBoxToFile. It then clears FlagRefresh on
 * the folder's rows, runs the fill from that file, and deletes the rows left without a mark once
 * the fill has completed. Both functions report a failure and return an empty or false result.
 */
#include "app/library/FolderQuery.h"

#include "app/library/CatalogueFill.h"
#include "app/library/CataloguePath.h"
#include "app/library/FileListBox.h"
#include "app/library/PathListFile.h"
#include "app/library/modGeneral.h"
#include "app/library/modMP3Refresh.h"
#include "app/library/modWorkFiles.h"
#include "app/shell/modMain.h"
#include "common/clsFile.h"
#include "common/clsMessage.h"
#include "common/clsMouse.h"
#include "common/clsString.h"
#include "platform/core/CurrentError.h"

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;

namespace modMP3Browser {

namespace {
const QString kSource = u"Jubilox"_s;
} // namespace

QString BuildMyComputerSQL(QString cFolder, FileListBox& filDirBrowser)
{
    const clsMouse mouse;
    try {
        // The root "/" keeps its slash; "/music/" becomes "/music".
        if (cFolder.endsWith(u'/') && cFolder != u"/"_s)
            cFolder.chop(1);
        // A folder that does not exist gets a condition that no row meets, and the catalogue is
        // left untouched.
        if (!platform::isSet(clsFile().IsExistingDir(cFolder, kFalse)))
            return u"Select * From MP3Files Where False"_s;
        const QString rows = u"Folder = "_s + clsString().Quote(catalogueFolder(cFolder)) + u" AND Playlist = FALSE"_s;
        // A rescan now would disturb the refresh's marks; the rows are shown as they are.
        if (modMP3Refresh::IsRefreshRunning(kTrue))
            return u"Select * From MP3Files Where "_s + rows;
        mouse.HourGlassOn(kTrue);
        // The file-type mask separates its masks with "|", while the file list reads ";".
        filDirBrowser.setPattern(modGeneral::GetFileTypeMask(u"Music File"_s).replace(u'|', u';'));
        filDirBrowser.setPath(cFolder);
        if (OutputFileListBoxToFile(filDirBrowser, modWorkFiles::cTempListFile)) {
            // With every mark of the folder cleared first, any row the fill does not mark again
            // keeps NULL. The delete below then removes exactly those rows.
            modMain::dbCatalogue.Execute(u"Update MP3Files Set FlagRefresh = NULL WHERE "_s + rows);
            // Rows of files that are there stay unmarked after a fill that did not finish.
            if (modMP3Refresh::FillMP3TableFromListFile(kFalse) == FillOutcome::kComplete)
                modMain::dbCatalogue.Execute(u"Delete * From MP3Files WHERE FlagRefresh IS NULL AND "_s + rows);
        }
        mouse.HourGlassOff();
        return u"Select * From MP3Files Where "_s + rows;
    } catch (...) {
        platform::CurrentError::setFromException(std::current_exception(), kSource);
        clsMessage().MsgSysError(u"BuildMyComputerSQL"_s);
        return {};
    }
}

bool OutputFileListBoxToFile(const FileListBox& fil, const QString& cFile)
{
    const clsMouse mouse;
    try {
        // A busy level of its own for its report to take back, not its caller's.
        mouse.HourGlassOn(kTrue);
        PathListWriter list(cFile);
        QString folder = fil.Path();
        // Example: the root "/" becomes "", so a file "a.mp3" is written as "/a.mp3", not
        // "//a.mp3".
        if (folder.endsWith(u'/'))
            folder.chop(1);
        for (int entry = 0; entry < fil.ListCount(); ++entry)
            list.add(folder + u'/' + fil.List(entry));
        list.finish();
        mouse.HourGlassOff();
        // True only once finish has returned without throwing.
        return true;
    } catch (...) {
        platform::CurrentError::setFromException(std::current_exception(), kSource);
        clsMessage().MsgSysError(u"OutputFileListBoxToFile"_s);
        return false;
    }
}

} // namespace modMP3Browser
