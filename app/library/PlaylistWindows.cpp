/*
 * Opens, fills and saves playlist windows, keeps every open playlist browser tree in step with the
 * playlist folder, and registers these entry points as shell hooks. To add tracks, the source list
 * is exported to a list file. That file is then either loaded into a playlist window's list or,
 * for the external player's own list, copied to the player's scratch file, after which the player
 * is signalled. Target lists are found by scanning every loaded window for a visible control named
 * lvwMP3PlayList. File names come from the file dialog, the window caption or the profile's
 * PlayListFolder setting.
 */
#include "app/library/PlaylistTree.h"
#include "app/library/TrackListExport.h"
#include "app/library/frmMP3PlayList.h"
#include "app/library/modGeneral.h"
#include "app/library/modMP3Playlist.h"
#include "app/library/modMP3Refresh.h"
#include "app/library/modWorkFiles.h"
#include "app/shell/ShellHooks.h"
#include "app/shell/frmMDIMain.h"
#include "app/shell/modListView.h"
#include "app/shell/modMain.h"
#include "app/shell/modWindowBar.h"
#include "app/shell/modZephloLink.h"
#include "common/clsFile.h"
#include "common/clsFormGeneral.h"
#include "common/clsFormProfile.h"
#include "common/clsForms.h"
#include "common/clsListView.h"
#include "common/clsMenu.h"
#include "common/clsMessage.h"
#include "common/clsMouse.h"
#include "common/clsProfile.h"
#include "platform/core/CurrentError.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/FormFrame.h"
#include "platform/ui/FormsCollection.h"
#include "platform/ui/ListViewControl.h"
#include "platform/ui/TreeViewControl.h"
#include "platform/ui/clsFileDialog.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

using namespace Qt::StringLiterals;
using platform::Flag;
using platform::isSet;
using platform::kFalse;
using platform::kTrue;
using platform::ListViewControl;

namespace modMP3Playlist {

namespace {

const QString kSource = u"Jubilox"_s;
const QString kPlaylistList = u"lvwMP3PlayList"_s;
const QString kFilter = u"m3u files (*.m3u)|*.m3u"_s;
// The browse method whose track list shows a playlist's rows.
constexpr int kPlaylistMethod = 2;

// The folder the dialogs open in is read from the profile's Options section on each call.
QString playListFolder() { return clsProfile().GetINIString(QString(), u"Options"_s, u"PlayListFolder"_s); }

// The report takes back one level of the busy pointer; one is raised for it here, so that it
// never takes a level the caller holds.
void report(const QString& cProcedure)
{
    platform::CurrentError::setFromException(std::current_exception(), kSource);
    clsMouse().HourGlassOn(kFalse);
    clsMessage().MsgSysError(cProcedure);
}

bool isPlayerList(const ListViewControl* lvw)
{
    // True only when the player's playlist window is open and lvw sits inside it; a null lvw or no
    // player window gives false.
    QWidget* player = modZephloLink::GetZephloPlaylistForm();
    return player && lvw && player->isAncestorOf(lvw);
}

// The shown playlist lists of every open window, windows in load order, controls in order.
QList<ListViewControl*> playlistLists()
{
    QList<ListViewControl*> lists;
    const platform::FormsCollection& forms = platform::loadedForms();
    for (int index = 0; index < forms.Count(); ++index) {
        QWidget* form = forms.Item(index);
        for (QWidget* control : platform::formControls(form)) {
            auto* lvw = qobject_cast<ListViewControl*>(control);
            // The name is matched without regard to case, and isVisibleTo skips lists hidden
            // within their own window even before that window itself is shown.
            if (lvw && lvw->objectName().compare(kPlaylistList, Qt::CaseInsensitive) == 0 && lvw->isVisibleTo(form))
                lists.append(lvw);
        }
    }
    return lists;
}

// The list the user picks from the menu of several; nullptr when the menu is dismissed.
ListViewControl* pickList(const QList<ListViewControl*>& lists)
{
    // The menu text is separated by "|": the title, a separator, then one entry per list such as
    // "1...     <window title>", numbered from 1 in the order of lists.
    QString menu = u"Select playlist to add to...|-|"_s;
    QStringList entries;
    for (qsizetype target = 0; target < lists.size(); ++target)
        entries.append(QString::number(target + 1) + u"...     "_s + platform::formOf(lists[target])->windowTitle());
    menu += entries.join(u'|');
    std::int32_t x = 0;
    std::int32_t y = 0;
    const clsMenu popup;
    for (;;) {
        // Both coordinates start at zero, so the position is read on the first pass and a re-shown
        // menu opens at the same spot.
        if (x == 0 || y == 0)
            clsMouse().GetMousePos(x, y, 3);
        const std::int16_t choice = popup.ShowPopUpMenu(modMain::MainWindowHandle(), menu, x, y);
        // The title shows the menu again.
        if (choice == 1)
            continue;
        // Choice 2 is the first list, so with three lists choice 4 gives lists[2]. A choice of 0,
        // or any number past the last entry, gives nullptr.
        return choice >= 2 && choice - 2 < lists.size() ? lists[choice - 2] : nullptr;
    }
}

void setCaptionDetail(QWidget* form, const QString& cDetail)
{
    // An MDI child form updates its own caption. Any other window is rebuilt here from its caption
    // base plus the detail, and the tab numbered by its nMDITabNo property is renamed to match.
    if (auto* child = qobject_cast<MDIChildForm*>(form)) {
        child->SetCaptionDetail(cDetail);
        return;
    }
    form->setWindowTitle(MDIChildForm::CaptionBase(form->windowTitle()) + MDIChildForm::kCaptionSeparator + cDetail);
    modWindowBar::SetWindowTabCaption(*form, static_cast<std::int16_t>(form->property("nMDITabNo").toInt()));
}

// The file a window's caption names after its base, whole: a path may hold " :- " itself.
QString captionFile(QWidget* form)
{
    // A playlist window that shows the player's list has no file of its own, so it gives an empty
    // name and the save asks for one.
    if (auto* playlist = qobject_cast<frmMP3PlayList*>(form))
        return playlist->ShowsPlayerList() ? QString() : playlist->CaptionFile();
    const QString caption = form->windowTitle();
    const qsizetype separator = caption.indexOf(MDIChildForm::kCaptionSeparator);
    // A caption with no separator gives an empty name.
    return separator < 0 ? QString() : caption.mid(separator + MDIChildForm::kCaptionSeparator.size());
}

} // namespace

frmMP3PlayList* OpenMP3Playlist(const QString& cFile, Flag bAsk)
{
    QString file = cFile;
    // A cancelled dialog opens no window. With bAsk off, an empty name opens an empty window
    // captioned "New".
    if (file.isEmpty() && isSet(bAsk)) {
        clsFileDialog().GetFileName(modMain::MainWindowHandle(), u"O"_s, playListFolder(), kFilter,
                                    u"Open Playlist File..."_s, file);
        if (file.isEmpty())
            return nullptr;
    }
    auto* frm = new frmMP3PlayList;
    // The new form goes into the main window's MDI area before it is loaded and placed at its
    // saved "MP3Playlist" coordinates.
    QMdiSubWindow* frame = modMain::frmMDIMain->mdiArea->addSubWindow(frm);
    clsForms().LoadForm(frm, 1, kTrue);
    clsFormProfile().GetFormCoords(frm, u"MP3Playlist"_s);
    frame->show();
    // Pending events run so that the shown window is drawn before the playlist load fills it.
    QCoreApplication::processEvents();
    QString detail = u"New"_s;
    if (!file.isEmpty()) {
        OpenPlaylist(frm->lvwMP3PlayList, file, kFalse, kTrue, kFalse, kTrue);
        // The player's own playlist file gets the caption detail that PlayerListDetail builds; any
        // other file is named by its path.
        detail = file == modZephloLink::GetZephloPlaylistFile() ? frmMP3PlayList::PlayerListDetail(file) : file;
    }
    frm->setWindowTitle(MDIChildForm::CaptionBase(frm->windowTitle()) + MDIChildForm::kCaptionSeparator + detail);
    modWindowBar::AddWindowTab(*frm);
    return frm;
}

void AddToPlaylist(ListViewControl* lvwSrc, ListViewControl* lvwDst, Flag bAll, const QString& cListFile,
                   Flag bExport)
{
    try {
        // With no target, nothing is exported or loaded.
        if (!lvwDst)
            return;
        // Without bExport, cListFile must already hold the tracks to add.
        if (lvwSrc && isSet(bExport))
            modMP3Browser::OutputLVWToM3UFile(lvwSrc, bAll, cListFile, kFalse);
        if (isPlayerList(lvwDst)) {
            // The window follows the player's list at the next poll.
            clsFile().CopyFile(cListFile, modWorkFiles::cTempM3UFile, kFalse, kFalse);
            modZephloLink::ZephloAction(kFalse, kFalse, kFalse, kFalse);
            return;
        }
        OpenPlaylist(lvwDst, cListFile, kTrue, kTrue, kFalse, kTrue);
    } catch (...) {
        report(u"AddToPlaylist"_s);
    }
}

void ChoosePlaylistAndAdd(Flag bAll)
{
    try {
        ListViewControl* source = modListView::GetActiveLVW();
        QList<ListViewControl*> lists = playlistLists();
        // With no playlist window open, an empty one is made first and the source's window is set
        // back to normal. The search is then repeated so that the new window's list is found the
        // same way as any other.
        if (lists.isEmpty()) {
            OpenMP3Playlist(QString(), kFalse);
            if (source)
                clsFormGeneral().SetFormNormal(platform::formOf(source));
            lists = playlistLists();
            if (lists.isEmpty())
                return;
        }
        // A single list is used without asking; with several the user picks one, and a dismissed
        // menu adds nothing.
        ListViewControl* target = lists.size() == 1 ? lists.front() : pickList(lists);
        if (target)
            AddToPlaylist(source, target, bAll, modWorkFiles::cTempListFile, kTrue);
    } catch (...) {
    }
}

void SavePlaylist(const QString& /*cFile*/, Flag bSaveAs)
{
    try {
        ListViewControl* lvw = modListView::GetFormLVW(kPlaylistList, u"PlayList"_s, kTrue, nullptr);
        if (!lvw)
            return;
        // An empty list is not saved; only a message is shown.
        if (lvw->ListItems().Count() == 0) {
            clsMessage().MsgInfo(u"There are no tracks in the playlist!"_s);
            return;
        }
        QWidget* form = platform::formOf(lvw);
        const clsFile files;
        QString file = captionFile(form);
        // A caption file that no longer exists is dropped, so the save dialog asks for a name.
        if (!file.isEmpty() && !isSet(files.IsExistingFile(file, kFalse)))
            file.clear();
        if (file.isEmpty() || isSet(bSaveAs)) {
            // The dialog starts in the profile's playlist folder with just ".m3u" as the name, and
            // a cancel saves nothing.
            file = u".m3u"_s;
            clsFileDialog().GetFileName(modMain::MainWindowHandle(), u"S"_s, playListFolder(), kFilter,
                                        u"Save Playlist File..."_s, file);
            if (file.isEmpty())
                return;
        }
        modMP3Browser::OutputLVWToM3UFile(lvw, kTrue, file, kFalse);
        // Only the saved file's own folder is refreshed, without its subfolders, and every open
        // playlist tree is rebuilt before the caption takes the new name.
        RefreshPlaylistFolder(files.GetFilePath(file, kTrue), kFalse);
        setCaptionDetail(form, file);
    } catch (...) {
        report(u"SavePlaylist"_s);
    }
}

void RefreshPlaylistFolder(const QString& cFolder, Flag bRecurse)
{
    // The catalogue's playlist rows for the folder are updated first, so that the trees rebuilt
    // below read the new rows through their catalogue query.
    modMP3Refresh::UpdateFolder(cFolder, bRecurse, u"Playlist"_s);
    const platform::FormsCollection& forms = platform::loadedForms();
    for (int index = 0; index < forms.Count(); ++index) {
        QWidget* form = forms.Item(index);
        // The form's own tree: the main window holds its child windows' trees as well.
        const QList<QWidget*> trees = platform::formControlsNamed(form, u"tvwPlaylistBrowser"_s);
        auto* tree = trees.isEmpty() ? nullptr : qobject_cast<platform::TreeViewControl*>(trees.first());
        if (!tree)
            continue;
        ListViewControl* rows = nullptr;
        for (QWidget* control : platform::formControlsNamed(form, u"lvwMP3Files"_s)) {
            // If several controls carry index 2, the last one found is used. A form without one
            // passes nullptr as the track list to empty.
            if (platform::controlArrayIndex(control) == kPlaylistMethod)
                rows = qobject_cast<ListViewControl*>(control);
        }
        modMP3Browser::FillTreeViewPlaylist(tree, rows, playListFolder(), modMain::dbCatalogue);
    }
}

void RemovePlaylistTracks(ListViewControl* lvw, Flag bSelected)
{
    clsListView().LVWRemoveItems(lvw, bSelected);
    // The track time shown for the list is recomputed after the removal.
    modGeneral::ShowTrackTime(lvw);
}

void InstallHooks()
{
    ShellHooks& hooks = shellHooks();
    // The hook returns nothing, so this wrapper drops the window that OpenMP3Playlist returns.
    hooks.OpenMP3Playlist = [](const QString& cFile, Flag bAsk) { OpenMP3Playlist(cFile, bAsk); };
    hooks.OpenPlaylist = OpenPlaylist;
    hooks.AddToPlaylist = AddToPlaylist;
    hooks.ChoosePlaylistAndAdd = ChoosePlaylistAndAdd;
    hooks.SavePlaylist = SavePlaylist;
    hooks.RemovePlaylistTracks = RemovePlaylistTracks;
    hooks.RefreshPlaylistFolder = RefreshPlaylistFolder;
}

} // namespace modMP3Playlist
