// The folder commands of modFileTasks.

#include "app/library/FolderRows.h"
#include "app/library/modMP3Refresh.h"
#include "app/shell/ShellHooks.h"
#include "app/shell/frmMDIMain.h"
#include "app/shell/modMain.h"
#include "app/tagging/BrowserControls.h"
#include "app/tagging/CommandBusy.h"
#include "app/tagging/FileTaskNames.h"
#include "app/tagging/FolderLink.h"
#include "app/tagging/ProgramFolder.h"
#include "app/tagging/modFileTasks.h"
#include "common/clsFile.h"
#include "common/clsMessage.h"
#include "common/clsString.h"
#include "dialogs/askivo/clsAskivo.h"
#include "movrane/ShellResult.h"
#include "movrane/clsMovrane.h"
#include "platform/files/FileTree.h"
#include "platform/ui/FolderTreeControl.h"
#include "platform/ui/FormFrame.h"
#include "platform/ui/clsFileDialog.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;

namespace {

constexpr std::int16_t kLongestName = 80;

// The name the user types for a folder; empty when cancelled, left blank or refused (the user
// has been told why).
QString AskFolderName(const QString& cCaption, const QString& cDefault)
{
    clsAskivo askivo;
    const QString name = askivo.ShowAskivo(cCaption, u"Enter the new folder name!"_s, kLongestName, cDefault,
                                           QString(), kFalse, kFalse, kFalse, QString(), kFalse, kFalse);
    if (!platform::isSet(askivo.IsInputValid()))
        return {};
    if (!FileTaskNames::IsUsableName(name)) {
        clsMessage().MsgError(FileTaskNames::RefusedNameText(name));
        return {};
    }
    return name;
}

QString AlreadyExistsText(const QString& cFailure, const QString& cTaken)
{
    return cFailure + u"\r\rThe folder: "_s + cTaken + u" already exists!"_s;
}

// Moves or copies what the folder holds into the destination; a folder that holds nothing has
// nothing to hand over, which is no failure. What the user answers No to in a move is added to
// leftByAnswer.
std::int32_t TransferContent(bool bMove, std::int32_t nOwner, const QString& cSource, const QString& cDestination,
                             QStringList& leftByAnswer)
{
    if (QDir(cSource).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        return ShellResult::kSuccess;
    const clsMovrane movrane;
    const QString from = cSource + u"/*"_s;
    return bMove ? movrane.MovraneMove(nOwner, from, cDestination, kTrue, kTrue, kTrue, kFalse, kTrue, &leftByAnswer)
                 : movrane.MovraneCopy(nOwner, from, cDestination, kTrue, kTrue, kTrue, kFalse, kTrue);
}

// The folder the browser is to show: the one the command meant to reach, else, as the browser
// cannot show a folder that was never made, the one it started from.
QString ShownFolder(const QString& cReached, const QString& cStart)
{
    return platform::isSet(clsFile().IsExistingDir(cReached, kFalse)) ? cReached : cStart;
}

} // namespace

namespace modFileTasks {

void NewFolder()
{
    CommandBusy::Run(u"NewFolder"_s, [&](CommandBusy&) {
        platform::FolderTreeControl& tree = BrowserControls::DirBrowser(BrowserControls::ActiveBrowser());
        const clsFile file;
        const QString parent = tree.SelectedFolder().FullPath();
        if (!platform::isSet(file.IsExistingDir(parent, kTrue)))
            return;
        const QString name = AskFolderName(u"New Folder"_s, u"New Folder"_s);
        if (name.isEmpty())
            return;
        const QString folder = file.FullPath(parent, name);
        if (const QString taken = FileTaskNames::TakenName(parent, name); !taken.isEmpty()) {
            clsMessage().MsgError(AlreadyExistsText(u"Cannot create: "_s + folder + u'!', taken));
            return;
        }
        // An empty folder has no rows: the catalogue has nothing to follow.
        if (platform::isSet(file.CreateDir(folder))) {
            tree.Refresh();
            tree.setSelectedFolder(folder);
        }
    });
}

void RenameFolder()
{
    CommandBusy::Run(u"RenameFolder"_s, [&](CommandBusy& busy) {
        QWidget* browser = BrowserControls::ActiveBrowser();
        const platform::FolderTreeItem selected = BrowserControls::DirBrowser(browser).SelectedFolder();
        const clsFile file;
        const QString old = selected.FullPath();
        if (!platform::isSet(file.IsExistingDir(old, kTrue)))
            return;
        if (HoldsProgramFiles(old)) {
            clsMessage().MsgError(ProgramFolderText(u"rename"_s, old));
            return;
        }
        const QString name = AskFolderName(u"Rename Folder"_s, selected.DisplayName());
        if (name.isEmpty())
            return;
        const QString parent = file.GetParentDir(old).toString();
        const QString renamed = file.FullPath(parent, name);
        if (renamed == old)
            return;
        // Its own name in other letter case is a rename; any other entry's name is taken.
        if (const QString taken = FileTaskNames::TakenName(parent, name, file.GetFileName(old, kTrue));
            !taken.isEmpty()) {
            clsMessage().MsgError(AlreadyExistsText(u"Cannot rename: "_s + old, taken));
            return;
        }
        busy.on();
        // One rename of the folder itself, all or nothing on one file system; an empty folder or
        // a change of letter case goes like any other.
        if (clsMovrane().MovraneRename(BrowserControls::OwnerHandle(browser), old, renamed, kFalse, kTrue)
            == ShellResult::kSuccess) {
            RenameFolderInDatabase(old, renamed);
        } else {
            // Whatever did reach the new place (a move to another file system that stopped
            // half way) is recorded where it lies now.
            modMP3Refresh::UpdateFolder(old, kTrue, QString());
            modMP3Refresh::UpdateFolder(renamed, kTrue, QString());
        }
        busy.off();
        shellHooks().RefreshDirBrowser(browser, ShownFolder(renamed, old));
    });
}

void DeleteFolder(const QString& cFolder, platform::Flag bConfirm)
{
    CommandBusy::Run(u"DeleteFolder"_s, [&](CommandBusy&) {
        QWidget* browser = cFolder.isEmpty() ? BrowserControls::ActiveBrowser()
                                             : platform::activeMdiChild(modMain::frmMDIMain.data());
        const QString folder = cFolder.isEmpty() ? BrowserControls::DirBrowser(browser).SelectedFolder().FullPath()
                                                 : cFolder;
        const clsFile file;
        if (!platform::isSet(file.IsExistingDir(folder, kTrue)))
            return;
        if (HoldsProgramFiles(folder)) {
            clsMessage().MsgError(ProgramFolderText(u"delete"_s, folder));
            return;
        }
        clsMovrane().MovraneDelete(BrowserControls::OwnerHandle(browser), folder, kTrue, kTrue, bConfirm, kTrue,
                                   kTrue);
        // Whatever the shell did: a folder that is gone loses the rows of its music files and
        // of its playlists, one that stays is read again.
        modMP3Refresh::UpdateFolder(folder, kTrue, QString());
        if (browser != nullptr)
            shellHooks().RefreshDirBrowser(browser, file.GetParentDir(folder).toString());
    });
}

void MoveOrCopyFolder(const QString& cAction)
{
    CommandBusy::Run(u"MoveOrCopyFolder"_s, [&](CommandBusy& busy) {
        QWidget* browser = BrowserControls::ActiveBrowser();
        const clsFile file;
        const QString source = BrowserControls::DirBrowser(browser).SelectedFolder().FullPath();
        if (!platform::isSet(file.IsExistingDir(source, kTrue)))
            return;
        const bool moving = cAction == u"Move"_s;
        if (moving && HoldsProgramFiles(source)) {
            clsMessage().MsgError(ProgramFolderText(u"move"_s, source));
            return;
        }
        const std::int32_t owner = BrowserControls::OwnerHandle(browser);
        const QString parent = file.GetParentDir(source).toString();
        QString choice = source;
        clsFileDialog().BrowseFolder(owner, u"Select Folder To "_s + cAction + u" To..."_s, choice, 0);
        if (choice.isEmpty() || choice == source)
            return;
        // The whole name: a folder such as "Live.1999" keeps its name where it goes.
        const QString name = file.GetFileName(source, kTrue);
        const auto cannot = [&](const QString& destination) -> QString {
            return u"Cannot "_s + cAction + u"...\r"_s + source + u"\rto\r"_s + destination + u'!';
        };
        QString destination = file.FullPath(choice, name);
        if (choice == parent) {
            if (moving)
                return;
            const QString copyName = FileTaskNames::CopyName(parent, name);
            if (copyName.isEmpty()) {
                clsMessage().MsgError(cannot(destination));
                return;
            }
            destination = file.FullPath(parent, copyName);
        }
        if (destination.startsWith(source + u'/')) {
            clsMessage().MsgError(cannot(destination));
            return;
        }
        // A folder of the same name is merged with the user's leave; one whose name differs only
        // in letter case would be a twin that a case-blind copy of the collection cannot hold.
        // A copy's own name is free in any case already.
        if (const QString taken = FileTaskNames::TakenName(choice, name, name);
            choice != parent && !taken.isEmpty()) {
            clsMessage().MsgError(AlreadyExistsText(cannot(destination), taken));
            return;
        }
        // A selected folder that is a link moves as the link it is, which cannot be merged with a
        // folder there.
        const bool link = moving && QFileInfo(source).isSymLink();
        if (link && (QFileInfo::exists(destination) || QFileInfo(destination).isSymLink())) {
            clsMessage().MsgError(AlreadyExistsText(cannot(destination), destination));
            return;
        }
        busy.on();
        // The folder the browser is to show once done.
        QString reached = destination;
        if (link) {
            reached = MoveFolderLink(owner, source, choice, destination);
        } else if (platform::isSet(file.CreateDir(destination))) {
            // What the user chooses to leave where it is stays unnamed; whatever else stays, saved,
            // added or made again meanwhile, under a name the folder held before or a new one, is told.
            QStringList leftByAnswer;
            const std::int32_t result = TransferContent(moving, owner, source, destination, leftByAnswer);
            // The rescans record what the shell did achieve, also when it stopped half way.
            if (moving)
                modMP3Refresh::UpdateFolder(source, kTrue, QString());
            modMP3Refresh::UpdateFolder(destination, kTrue, QString());
            if (moving && result == ShellResult::kSuccess) {
                if (const platform::FileResult left = platform::FileTree::removeEmptied(source, leftByAnswer); !left.ok())
                    clsMessage().MsgError(QString(cannot(destination) + u"\r\r"_s + left.description));
            }
        }
        busy.off();
        shellHooks().RefreshDirBrowser(browser, ShownFolder(reached, source));
    });
}

void RenameFolderInDatabase(const QString& cOld, const QString& cNew)
{
    CommandBusy::Run(u"RenameFolderInDatabase"_s, [&](CommandBusy&) {
        const clsString str;
        // The database counts a text's characters as code points.
        const qsizetype rest = cOld.toUcs4().size() + 1;
        modMain::dbCatalogue.Execute(u"Update MP3Files Set Folder = "_s + str.Quote(cNew) + u" & substr(Folder, "_s
                                     + QString::number(rest) + u") WHERE "_s + FolderRowsCondition(cOld, true));
        modMain::dbCatalogue.Execute(u"Update MP3Files Set FullName = Folder & '/' & FileName WHERE "_s
                                     + FolderRowsCondition(cNew, true));
    });
}

} // namespace modFileTasks
