#include "app/tagging/modFileTasks.h"

#include "app/library/TrackListExport.h"
#include "app/library/modGeneral.h"
#include "app/library/modMP3Refresh.h"
#include "app/shell/ShellHooks.h"
#include "app/shell/frmMDIMain.h"
#include "app/shell/modMain.h"
#include "app/tagging/BrowserControls.h"
#include "app/tagging/CommandBusy.h"
#include "app/tagging/FileTaskNames.h"
#include "common/clsFile.h"
#include "common/clsMessage.h"
#include "dialogs/askivo/clsAskivo.h"
#include "dialogs/askivo/modAskivo.h"
#include "ledra/clsLedraSQL.h"
#include "movrane/clsMovrane.h"
#include "platform/core/EventLoop.h"
#include "platform/core/RuntimeError.h"
#include "platform/ui/FolderTreeControl.h"
#include "platform/ui/FormFrame.h"
#include "platform/ui/ListViewControl.h"
#include "platform/ui/Node.h"
#include "platform/ui/TreeViewControl.h"
#include "platform/ui/clsFileDialog.h"

#include <QSet>

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;

namespace {

const QString kSource = u"modFileTasks"_s;
constexpr std::int16_t kLongestName = 80;

// The catalogue row of a file that is gone goes with it; a file that is still there (the
// user said No, or the trash refused it) keeps its row. True when the file is gone.
bool ForgetIfGone(const QString& cPath)
{
    if (platform::isSet(clsFile().IsExistingFile(cPath, kFalse)))
        return false;
    clsLedraSQL().DelWhere(modMain::dbCatalogue, u"MP3Files"_s, u"FullName"_s, cPath, u"="_s, QString());
    return true;
}

} // namespace

namespace modFileTasks {

void LVWFileDelete(platform::ListViewControl* lvw, platform::Flag bAll)
{
    CommandBusy::Run(u"LVWFileDelete"_s, [&](CommandBusy&) {
        if (lvw == nullptr)
            return;
        const std::int32_t owner = BrowserControls::OwnerHandle(platform::formOf(lvw));
        for (std::int32_t row = lvw->ListItems().Count(); row >= 1; --row) {
            const platform::ListItem* item = lvw->ListItems().Item(row);
            if (!platform::isSet(bAll) && !item->Selected())
                continue;
            const QString path = item->Tag();
            clsMovrane().MovraneDelete(owner, path, kFalse, kFalse, kTrue, kTrue, kTrue);
            if (ForgetIfGone(path))
                lvw->ListItems().Remove(row);
        }
        modGeneral::ShowTrackTime(lvw);
    });
}

void LVWRenameFile()
{
    CommandBusy::Run(u"LVWRenameFile"_s, [&](CommandBusy&) {
        platform::ListViewControl& lvw = BrowserControls::TrackList(BrowserControls::ActiveBrowser());
        const clsFile file;
        for (std::int32_t row = lvw.ListItems().Count(); row >= 1; --row) {
            const platform::ListItem* item = lvw.ListItems().Item(row);
            if (!item->Selected())
                continue;
            const QString path = item->Tag();
            const QString folder = file.GetFilePath(path, kTrue);
            const QString name = file.GetFileName(path, kTrue);
            clsAskivo askivo;
            const QString newName = askivo.ShowAskivo(u"Rename File"_s, u"Enter the new file name!"_s, kLongestName,
                                                      name, QString(), kFalse, kFalse, kFalse, QString(), kFalse,
                                                      kFalse);
            if (newName == modAskivo::cancelMarker())
                return;
            if (!platform::isSet(askivo.IsInputValid()))
                continue;
            if (!FileTaskNames::IsUsableName(newName)) {
                clsMessage().MsgError(FileTaskNames::RefusedNameText(newName));
                continue;
            }
            const QString newPath = file.FullPath(folder, newName);
            if (newPath == path)
                continue;
            // Another file of the same name in any letter case is never written over; this
            // file's own name in other letter case is a rename.
            if (const QString taken = FileTaskNames::TakenName(folder, newName, name); !taken.isEmpty()) {
                clsMessage().MsgError(
                    QString(u"Cannot rename: "_s + path + u"\r\rThe file: "_s + taken + u" already exists!"_s));
                continue;
            }
            if (!platform::isSet(file.RenameFile(path, newPath, kTrue)))
                continue;
            modMP3Browser::UpdateLVWItemFilename(&lvw, item->Key(), newPath, newName, path, folder, kTrue);
        }
    });
}

void MoveOrCopyFiles(const QString& cAction)
{
    CommandBusy::Run(u"MoveOrCopyFiles"_s, [&](CommandBusy& busy) {
        QWidget* browser = BrowserControls::ActiveBrowser();
        platform::ListViewControl& lvw = BrowserControls::TrackList(browser);
        const clsFile file;
        const QString source = BrowserControls::DirBrowser(browser).SelectedFolder().FullPath();
        if (!platform::isSet(file.IsExistingDir(source, kTrue)))
            return;
        const std::int32_t owner = BrowserControls::OwnerHandle(browser);
        QString destination = source;
        clsFileDialog().BrowseFolder(owner, u"Select Folder To "_s + cAction + u" Selected Files To..."_s, destination,
                                     0);
        if (destination.isEmpty() || destination == source)
            return;

        const bool moving = cAction == u"Move"_s;
        const clsMovrane movrane;
        QSet<QString> left;
        QStringList chosen;
        // Read once for the command, not once a file: a folder read for each file that comes into
        // it makes the command's time grow with the square of the files.
        FileTaskNames::FolderNamesTaken names(destination);
        busy.on();
        for (std::int32_t row = lvw.ListItems().Count(); row >= 1; --row) {
            platform::yieldToEventLoop();
            const platform::ListItem* item = lvw.ListItems().Item(row);
            if (!item->Selected())
                continue;
            const QString path = item->Tag();
            const QString name = file.GetFileName(path, kTrue);
            // The same name is the shell's to ask about; one in other letter case only would
            // make two files that a case-blind copy of the collection cannot hold apart.
            if (const QString taken = names.Taken(name, name); !taken.isEmpty()) {
                clsMessage().MsgError(QString(u"Cannot "_s + cAction + u": "_s + path + u"\r\rThe file: "_s
                                              + taken + u" already exists!"_s));
                continue;
            }
            names.Add(name);
            chosen.append(path);
            if (moving)
                left.insert(file.GetFilePath(path, kTrue));
        }
        // One operation for all, so that the files pay for their safety together.
        if (moving)
            movrane.MovraneMoveInto(owner, chosen, destination, kTrue, kTrue, kTrue);
        else
            movrane.MovraneCopyInto(owner, chosen, destination, kTrue, kTrue, kTrue);
        // Rescans record what the shell did achieve, file by file.
        for (const QString& folder : std::as_const(left))
            modMP3Refresh::UpdateFolder(folder, kTrue, QString());
        modMP3Refresh::UpdateFolder(destination, kTrue, QString());
        busy.off();
        shellHooks().RefreshDirBrowser(browser, destination);
    });
}

void DeletePlaylist(const QString& cFile, platform::Flag bConfirm)
{
    CommandBusy::Run(u"DeletePlaylist"_s, [&](CommandBusy&) {
        QString path = cFile;
        platform::TreeViewControl* tree = nullptr;
        QString parentKey;
        if (path.isEmpty()) {
            tree = &BrowserControls::PlaylistBrowser(BrowserControls::ActiveBrowser());
            const platform::Node* node = tree->SelectedItem();
            if (node == nullptr)
                platform::raiseError(platform::kErrObjectNotSet, kSource);
            // Everything after "pl|", as it is: a path may end in blanks or hold "|".
            path = node->Key().section(u'|', 1);
            if (node->Parent() != nullptr)
                parentKey = node->Parent()->Key();
        }
        const clsFile file;
        if (!platform::isSet(file.IsExistingFile(path, kTrue)))
            return;
        const std::int32_t owner =
            BrowserControls::OwnerHandle(platform::activeMdiChild(modMain::frmMDIMain.data()));
        clsMovrane().MovraneDelete(owner, path, kFalse, kFalse, bConfirm, kTrue, kTrue);
        ForgetIfGone(path);
        shellHooks().RefreshPlaylistFolder(file.GetFilePath(path, kTrue), kFalse);
        if (tree != nullptr && !parentKey.isEmpty()) {
            platform::Node* parent = tree->Nodes().Item(parentKey);
            parent->EnsureVisible();
            parent->setSelected(true);
            parent->setExpanded(true);
        }
    });
}

} // namespace modFileTasks
