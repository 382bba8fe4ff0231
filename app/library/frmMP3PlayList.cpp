/*
 * Builds a playlist window: one track list above a status bar with four panels, with the list's
 * events wired to handlers here and to the shared list, menu and playlist modules. The caption
 * records which list the window shows: PlayerListDetail writes the player-list form of the
 * caption, and CaptionFile and ShowsPlayerList read it back. Double-clicking and closing behave
 * differently when the player link reports this window as its playlist form. Any other close saves
 * the window's place and list settings before the form unloads.
 */
#include "app/library/frmMP3PlayList.h"

#include "app/library/modMP3Playlist.h"
#include "app/shell/ContextMenus.h"
#include "app/shell/frmMDIMain.h"
#include "app/shell/modListView.h"
#include "app/shell/modMain.h"
#include "app/shell/modOptions.h"
#include "app/shell/modZephloLink.h"
#include "app/library/modWorkFiles.h"
#include "common/clsFormProfile.h"
#include "common/clsForms.h"
#include "common/clsListView.h"
#include "platform/core/Flags.h"
#include "platform/ui/ListViewControl.h"
#include "platform/ui/PanelStatusBar.h"
#include "platform/ui/Twips.h"
#include "zephlo/clsZephlo.h"

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;

namespace {
const QString kProfile = u"MP3Playlist"_s;
const QString kPlayerListPrefix = u"Current Zephlo Playlist ("_s;
constexpr int kRightButton = 2;
// The size a new window opens at when no place is saved, in twips: small enough that its
// status bar shows in a modest main window.
constexpr int kDesignWidth = 9000;
constexpr int kDesignHeight = 5400;
} // namespace

frmMP3PlayList::frmMP3PlayList(QWidget* parent) : MDIChildForm(u"frmMP3PlayList"_s, u"PlayList"_s, parent)
{
    auto* layout = new QVBoxLayout(this);
    // The list keeps two pixels clear of the window's edges and of the status bar.
    layout->setContentsMargins(2, 2, 2, 0);
    layout->setSpacing(2);
    lvwMP3PlayList = new platform::ListViewControl(this);
    lvwMP3PlayList->setObjectName(u"lvwMP3PlayList"_s);
    layout->addWidget(lvwMP3PlayList);
    sbrStatusBar = new platform::PanelStatusBar(this);
    sbrStatusBar->setObjectName(u"sbrStatusBar"_s);
    sbrStatusBar->addPanel(u"Message"_s);
    sbrStatusBar->addPanel(u"Count"_s);
    sbrStatusBar->addPanel(u"TrackTime"_s, platform::PanelStatusBar::PanelStyle::kText, true);
    sbrStatusBar->addPanel(u"Status"_s);
    layout->addWidget(sbrStatusBar);
    resize(platform::twipsToPixels(kDesignWidth), platform::twipsToPixels(kDesignHeight));

    // A header click sorts on that column, passing the header's index to SortLVWColumn as a 16-bit
    // column number.
    connect(lvwMP3PlayList, &platform::ListViewControl::ColumnClick, this, [this](platform::ColumnHeader* column) {
        clsListView().SortLVWColumn(lvwMP3PlayList, static_cast<std::int16_t>(column->Index()));
    });
    connect(lvwMP3PlayList, &platform::ListViewControl::DblClick, this, &frmMP3PlayList::lvwMP3PlayList_DblClick);
    // Only the button reaches the handler; the shift state and the position are dropped.
    connect(lvwMP3PlayList, &platform::ListViewControl::MouseUp, this,
            [this](int Button, int, int, int) { lvwMP3PlayList_MouseUp(Button); });
    connect(lvwMP3PlayList, &platform::ListViewControl::OLEDragDrop, this,
            &frmMP3PlayList::lvwMP3PlayList_OLEDragDrop);
    connect(lvwMP3PlayList, &platform::ListViewControl::OLEStartDrag, this,
            &frmMP3PlayList::lvwMP3PlayList_OLEStartDrag);
    // Called last, once lvwMP3PlayList exists, because it sets up that list's columns.
    Form_Load();
}

// CaptionFile strips exactly this wrapping, so the two must change together.
QString frmMP3PlayList::PlayerListDetail(const QString& cFile) { return kPlayerListPrefix + cFile + u")"_s; }

QString frmMP3PlayList::CaptionFile() const
{
    const qsizetype separator = windowTitle().indexOf(kCaptionSeparator);
    // With no separator the caption has no detail, so it names no file.
    if (separator < 0)
        return {};
    const QString detail = windowTitle().mid(separator + kCaptionSeparator.size());
    // A player-list detail is unwrapped by dropping the prefix and the closing parenthesis: prefix
    // + "a.m3u" + ")" gives "a.m3u".
    if (detail.startsWith(kPlayerListPrefix) && detail.endsWith(u')'))
        return detail.mid(kPlayerListPrefix.size(), detail.size() - kPlayerListPrefix.size() - 1);
    // "New" marks an unsaved list, so it names no file.
    return detail == u"New"_s ? QString() : detail;
}

bool frmMP3PlayList::ShowsPlayerList() const
{
    // The caption is compared with the file the player link reports now, so a caption written for
    // an earlier player file no longer matches.
    return windowTitle().endsWith(kCaptionSeparator + PlayerListDetail(modZephloLink::GetZephloPlaylistFile()));
}

void frmMP3PlayList::Form_Load()
{
    if (modMain::frmMDIMain)
        setWindowIcon(modMain::frmMDIMain->windowIcon());
    modListView::InitMP3LVWColumns(lvwMP3PlayList);
}

void frmMP3PlayList::closeEvent(QCloseEvent* event)
{
    // If the main window is gone or unloading, the player-list window closes like any other, so
    // the program can end.
    const bool mainClosing = !modMain::frmMDIMain || modMain::frmMDIMain->IsUnloaded();
    if (!mainClosing && modOptions::IsOptionOn(u"Options"_s, u"ZephloPlaylist"_s)
        && modZephloLink::GetZephloPlaylistForm() == this) {
        // The player's own list window refuses the close and only minimizes. The MDI frame is
        // minimized when there is one, because minimizing the inner form would leave its frame on
        // screen.
        event->ignore();
        if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
            frame->showMinimized();
        else
            showMinimized();
        return;
    }
    Form_Unload();
    event->accept();
}

void frmMP3PlayList::Form_Unload()
{
    // The place and the list profile are saved before LVWClear empties the list. UnloadForm runs
    // last, after nothing else reads the window.
    clsFormProfile().SetFormCoords(this, kProfile);
    const clsListView listView;
    listView.SetLVWProfile(lvwMP3PlayList);
    listView.LVWClear(lvwMP3PlayList, kTrue, kTrue);
    clsForms().UnloadForm(this, kFalse, kTrue);
}

void frmMP3PlayList::lvwMP3PlayList_DblClick()
{
    const platform::ListItem* item = lvwMP3PlayList->SelectedItem();
    if (!item || !item->Selected())
        return;
    // Outside the player's list, a double-click does what it does in any track list.
    if (modZephloLink::GetZephloPlaylistForm() != this) {
        modListView::LVWDblClickAction();
        return;
    }
    // The row's key without its first character is the position in the player's list: key "K12"
    // jumps to 12, and a key whose remainder is not a number gives 0. Playback then starts at that
    // position.
    modZephloLink::oZephlo.ZephloJumpToListPos(item->Key().mid(1).toInt());
    modZephloLink::ZephloActionPlay(kFalse);
}

void frmMP3PlayList::lvwMP3PlayList_MouseUp(int Button)
{
    // Button 2 is the right button; other buttons do nothing.
    if (Button == kRightButton)
        modGeneral::ShowListViewPopupMenu(kTrue);
}

void frmMP3PlayList::lvwMP3PlayList_OLEDragDrop()
{
    // The rows come from whichever list last started a drag, as recorded in lvwDragSource, and are
    // added to this list through the temporary list file.
    modMP3Playlist::AddToPlaylist(modListView::lvwDragSource, lvwMP3PlayList, kFalse, modWorkFiles::cTempListFile,
                                  kTrue);
}

// Recorded so that a drop target can tell which list the dragged rows came from.
void frmMP3PlayList::lvwMP3PlayList_OLEStartDrag() { modListView::lvwDragSource = lvwMP3PlayList; }
