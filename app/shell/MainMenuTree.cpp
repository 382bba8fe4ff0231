/*
 * Builds the main window's menus from one flat table. Each row gives its parent menu, its own
 * name, its caption, an optional shortcut, whether it is hidden and its control-array index. Build
 * first gathers every name used as a parent, so a row becomes a submenu exactly when another row
 * points at it. It then walks the rows in order, creating a menu, separator or action under the
 * parent made earlier, and finally stores the top-level menus and the Exit item in frm's members.
 * Item later finds an entry by its name and, for control arrays, its index.
 */
#include "app/shell/MainMenuTree.h"

#include "app/shell/frmMDIMain.h"
#include "platform/ui/ControlArray.h"

#include <QAction>
#include <QHash>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

using namespace Qt::StringLiterals;

namespace MainMenuTree {

namespace {

// One menu row. key, hidden and index have defaults, so most rows give only the first three
// fields.
struct Row {
    // The menu the entry sits in; empty for the menu bar.
    const char16_t* menu;
    // The object name given to the created entry, and to the menu as well when the row is a
    // submenu; handlers are looked up by this name.
    const char16_t* name;
    // "-" draws a separator line.
    const char16_t* caption;
    // A shortcut in QKeySequence text form, such as Ctrl+O. An empty string gives no shortcut.
    const char16_t* key = u"";
    bool hidden = false;
    // The element's index when rows of one name form a control array; -1 leaves the entry without
    // an index.
    int index = -1;
};

constexpr bool kHidden = true;

// In the order they show. A row that other rows name as their menu is a menu itself.
const Row kRows[] = {
    {u"", u"mnuFile", u"&File"},
    {u"mnuFile", u"mnuFileNew", u"&New Window"},
    {u"mnuFileNew", u"mnuFileNewBrowser", u"&Browser"},
    {u"mnuFileNew", u"mnuFileNewPlaylist", u"&Playlist"},
    {u"mnuFileNew", u"mnuFileNewSearch", u"&Search"},
    {u"mnuFile", u"mnuFileClose", u"&Close Window"},
    {u"mnuFile", u"mnuFileCloseAll", u"&Close All"},
    {u"mnuFile", u"mnuFileBreak1", u"-"},
    {u"mnuFile", u"mnuFileOpenPlayList", u"Open &Playlist", u"Ctrl+O"},
    {u"mnuFile", u"mnuFileSavePlayList", u"&Save Playlist", u"Ctrl+S"},
    {u"mnuFile", u"mnuFileSavePlayListAs", u"Save Playlist &As ..."},
    {u"mnuFile", u"mnuFileBreak2", u"-"},
    {u"mnuFile", u"mnuFileExit", u"E&xit"},

    {u"", u"mnuEdit", u"&Edit"},
    {u"mnuEdit", u"mnuEditCut", u"Cu&t", u"Ctrl+X"},
    {u"mnuEdit", u"mnuEditCopy", u"&Copy", u"Ctrl+C"},
    {u"mnuEdit", u"mnuEditPaste", u"&Paste", u"Ctrl+V"},
    {u"mnuEdit", u"mnuEditBreak1", u"-"},
    {u"mnuEdit", u"mnuEditSelectAll", u"Select A&ll", u"Ctrl+A"},

    {u"", u"mnuTreeView", u"&Browse"},
    {u"mnuTreeView", u"mnuTreeViewOpenBrowse", u"&Open Browser"},
    {u"mnuTreeView", u"mnuTreeViewBreak1", u"-"},
    {u"mnuTreeView", u"mnuTreeViewBrowse", u"&Browse"},
    {u"mnuTreeViewBrowse", u"mnuTreeViewBrowseMethod", u"My &Database", u"", false, 0},
    {u"mnuTreeViewBrowse", u"mnuTreeViewBrowseMethod", u"My &Computer", u"", false, 1},
    {u"mnuTreeViewBrowse", u"mnuTreeViewBrowseMethod", u"My &Playlists", u"", false, 2},
    {u"mnuTreeView", u"mnuTreeViewBreak2", u"-"},
    {u"mnuTreeView", u"mnuTreeViewRecurse", u"&Recurse Folder"},
    {u"mnuTreeView", u"mnuTreeViewBreak3", u"-"},
    {u"mnuTreeView", u"mnuTreeViewColapse", u"&Colapse Parent"},
    {u"mnuTreeView", u"mnuTreeViewColapseAll", u"Colapse All"},
    {u"mnuTreeView", u"mnuTreeViewBreak4", u"-"},
    {u"mnuTreeView", u"mnuTreeViewNewFolder", u"&New Folder Here"},
    {u"mnuTreeView", u"mnuTreeViewRenameFolder", u"Rena&me Folder To..."},
    {u"mnuTreeView", u"mnuTreeViewDeleteFolder", u"&Delete Folder"},
    {u"mnuTreeView", u"mnuTreeViewMoveFolder", u"Move Folder To..."},
    {u"mnuTreeView", u"mnuTreeViewCopyFolder", u"Copy Folder To..."},
    {u"mnuTreeView", u"mnuTreeViewBreak5", u"-"},
    {u"mnuTreeView", u"mnuTreeViewDeletePlaylist", u"Delete Playlist"},
    {u"mnuTreeView", u"mnuTreeViewBreak6", u"-", u"", kHidden},
    {u"mnuTreeView", u"mnuTreeViewRefresh", u"Refresh Window", u"F5", kHidden},

    {u"", u"mnuAction", u"&Action"},
    {u"mnuAction", u"mnuActionPlayFile", u"Play Selected"},
    {u"mnuAction", u"mnuActionPlayFolder", u"Play All"},
    {u"mnuAction", u"mnuActionBreak1", u"-"},
    {u"mnuAction", u"mnuActionQueueFile", u"Queue Selected"},
    {u"mnuAction", u"mnuActionQueueFolder", u"Queue All"},
    {u"mnuAction", u"mnuActionBreak2", u"-"},
    {u"mnuAction", u"mnuActionShuffleFolder", u"Shuffle"},
    {u"mnuAction", u"mnuActionShuffleFolderPlay", u"Shuffle And Play"},
    {u"mnuAction", u"mnuActionBreak3", u"-"},
    {u"mnuAction", u"mnuActionPlayListSelected", u"Add Selected To Playlist"},
    {u"mnuAction", u"mnuActionPlayListFolder", u"Add All To Playlist"},
    {u"mnuAction", u"mnuActionBreak4", u"-"},
    {u"mnuAction", u"mnuActionPlayListSelectedRemove", u"Remove Selected From Playlist"},
    {u"mnuAction", u"mnuActionPlayListAllRemove", u"Clear Playlist"},
    {u"mnuAction", u"mnuActionBreak5", u"-"},
    {u"mnuAction", u"mnuActionSelectAll", u"Select All"},
    {u"mnuAction", u"mnuActionSelectInvert", u"Invert Selection", u"Ctrl+I"},
    {u"mnuAction", u"mnuActionBreak6", u"-"},
    {u"mnuAction", u"mnuActionProp", u"Properties", u"F11"},
    {u"mnuAction", u"mnuActionPropAdv", u"Properties (Advanced)", u"F12"},
    {u"mnuAction", u"mnuActionBreak7", u"-"},
    {u"mnuAction", u"mnuActionMore", u"More"},
    {u"mnuActionMore", u"mnuActionMoreTarget", u"&Find File"},
    {u"mnuActionMore", u"mnuActionMoreRename", u"&Rename File(s)"},
    {u"mnuActionMore", u"mnuActionMoreDelete", u"&Delete File(s)"},
    {u"mnuActionMore", u"mnuActionMoreMove", u"Move Selected File(s) To..."},
    {u"mnuActionMore", u"mnuActionMoreCopy", u"Copy Selected File(s) To..."},

    {u"", u"mnuZephlo", u"&Zephlo"},
    {u"mnuZephlo", u"mnuZephloZephloShow", u"Show Zephlo", u"F6"},
    {u"mnuZephlo", u"mnuZephloPlaylistShow", u"Show Zephlo Playlist", u"F7"},
    {u"mnuZephlo", u"mnuZephloEQ", u"Show Zephlo Equalizer"},
    {u"mnuZephlo", u"mnuZephloHide", u"Hide Zephlo"},
    {u"mnuZephlo", u"mnuZephloClose", u"Close Zephlo"},
    {u"mnuZephlo", u"mnuZephloBreak1", u"-"},
    {u"mnuZephlo", u"mnuZephloPlayList", u"Get Current Playlist From Zephlo", u"F8"},
    {u"mnuZephlo", u"mnuZephloPlayPlaylist", u"Play Zephlo Playlist", u"", kHidden},
    {u"mnuZephlo", u"mnuZephloRandom", u"Play Random Selection", u"F9"},
    {u"mnuZephlo", u"mnuZephloRandomQueue", u"Queue Random Selection"},
    {u"mnuZephlo", u"mnuZephloBreak2", u"-"},
    {u"mnuZephlo", u"mnuZephloPlay", u"&Play"},
    {u"mnuZephlo", u"mnuZephloPause", u"Pause"},
    {u"mnuZephlo", u"mnuZephloStop", u"&Stop"},
    {u"mnuZephlo", u"mnuZephloPrevious", u"Previous", u"F2"},
    {u"mnuZephlo", u"mnuZephloNext", u"Next", u"F3"},
    {u"mnuZephlo", u"mnuZephloPlayPause", u"Toggle Play/Pause", u"F1"},
    {u"mnuZephlo", u"mnuZephloBreak3", u"-"},
    {u"mnuZephlo", u"mnuZephloClearPlaylist", u"Clear Playlist"},
    {u"mnuZephlo", u"mnuZephloFade", u"Fade To Stop"},
    {u"mnuZephlo", u"mnuZephloPreferences", u"Zephlo Preferences"},
    {u"mnuZephlo", u"mnuZephloBreak4", u"-", u"", kHidden},
    {u"mnuZephlo", u"mnuZephloVolUp", u"Volume Up", u"", kHidden},
    {u"mnuZephlo", u"mnuZephloVolDown", u"Volume Down", u"", kHidden},

    {u"", u"mnuFavourites", u"&Favourites"},
    {u"mnuFavourites", u"mnuFavouritesAdd", u"&Add To Favourites"},
    {u"mnuFavourites", u"mnuFavouritesOrg", u"&Organize Favourites"},
    {u"mnuFavourites", u"mnuFavouritesBreak1", u"-"},
    {u"mnuFavourites", u"mnuFavouritesItem", u"FavouritesItem", u"", false, 0},

    {u"", u"mnuTools", u"&Tools"},
    {u"mnuTools", u"mnuToolsRefresh", u"&Refresh"},
    {u"mnuTools", u"mnuToolsBreak1", u"-"},
    {u"mnuTools", u"mnuToolsSearch", u"&Search"},
    {u"mnuTools", u"mnuToolsBreak2", u"-"},
    {u"mnuTools", u"mnuToolsOptions", u"&Options"},

    {u"", u"mnuWindow", u"&Window"},
    {u"mnuWindow", u"mnuWindowCascade", u"&Cascade"},
    {u"mnuWindow", u"mnuWindowTileHoriz", u"Tile &Horizontal"},
    {u"mnuWindow", u"mnuWindowTileVert", u"Tile &Vertical"},
    {u"mnuWindow", u"mnuWindowArrangeIcons", u"&Arrange Icons"},

    {u"", u"mnuAbout", u"&Help"},
    {u"mnuAbout", u"mnuHelpContents", u"&Contents"},
    {u"mnuAbout", u"mnuHelpBreak1", u"-"},
    {u"mnuAbout", u"mnuHelpAbout", u"About"},

    // The tray icons' menu: on the bar, hidden there when the window loads.
    {u"", u"mnuTrayIcon", u"TrayIcon"},
    {u"mnuTrayIcon", u"mnuTrayIconPlay", u"&Play"},
    {u"mnuTrayIcon", u"mnuTrayIconPause", u"Pause"},
    {u"mnuTrayIcon", u"mnuTrayIconStop", u"&Stop"},
    {u"mnuTrayIcon", u"mnuTrayIconPrevious", u"Previous"},
    {u"mnuTrayIcon", u"mnuTrayIconNext", u"Next"},
    {u"mnuTrayIcon", u"mnuTrayIconBreak1", u"-"},
    {u"mnuTrayIcon", u"mnuTrayIconRestore", u"&Restore"},
    {u"mnuTrayIcon", u"mnuTrayIconBreak2", u"-"},
    {u"mnuTrayIcon", u"mnuTrayIconExit", u"E&xit"},
};

// Rows hold null-terminated UTF-16 literals, and fromUtf16 called without a size reads up to the
// terminator.
QString text(const char16_t* chars) { return QString::fromUtf16(chars); }

} // namespace

void Build(frmMDIMain& frm)
{
    // First pass: collect every name that some row uses as its menu, so each row's kind is known
    // before the second pass reaches it. Favourites, for example, is a submenu because its items
    // name it.
    QSet<QString> menuNames;
    for (const Row& row : kRows)
        menuNames.insert(text(row.menu));

    // Menus made so far, by name. A row's parent must come earlier in kRows, because it is looked
    // up here while the rows are walked in order.
    QHash<QString, QMenu*> menus;
    for (const Row& row : kRows) {
        const QString name = text(row.name);
        const QString caption = text(row.caption);
        // For a top-level row no menu of that name exists, so parent is null and the row goes on
        // the menu bar. Only submenus may sit there, because separators and actions need a parent
        // menu.
        QMenu* parent = menus.value(text(row.menu));
        QAction* entry = nullptr;
        if (menuNames.contains(name)) {
            QMenu* menu = parent ? parent->addMenu(caption) : frm.menuBar()->addMenu(caption);
            menu->setObjectName(name);
            menus.insert(name, menu);
            // The menu's own entry in its parent is what gets the name, index and hidden flag
            // below, so hiding a submenu row hides the entry that opens it.
            entry = menu->menuAction();
        } else if (caption == u"-"_s) {
            // A separator is a QAction too, so it also gets its name and can be found by Item.
            entry = parent->addSeparator();
        } else {
            entry = parent->addAction(caption);
            entry->setShortcut(QKeySequence(text(row.key)));
        }
        entry->setObjectName(name);
        // Example: the three mnuTreeViewBrowseMethod rows get indices 0, 1 and 2, which Item and
        // the Browse Method handler use to tell them apart.
        if (row.index >= 0)
            platform::setControlArrayIndex(entry, row.index);
        // Hidden rows are still created and named, so Item can find them.
        if (row.hidden)
            entry->setVisible(false);
    }

    // Reads the menus back by name. A name missing from kRows would leave its member null, since
    // QHash::value returns nullptr for an absent key.
    frm.mnuFile = menus.value(u"mnuFile"_s);
    frm.mnuFileNew = menus.value(u"mnuFileNew"_s);
    // Exit is an action, not a menu, so it is found among frm's child actions instead.
    frm.mnuFileExit = Item(frm, u"mnuFileExit"_s);
    frm.mnuEdit = menus.value(u"mnuEdit"_s);
    frm.mnuTreeView = menus.value(u"mnuTreeView"_s);
    frm.mnuAction = menus.value(u"mnuAction"_s);
    frm.mnuZephlo = menus.value(u"mnuZephlo"_s);
    frm.mnuFavourites = menus.value(u"mnuFavourites"_s);
    frm.mnuTools = menus.value(u"mnuTools"_s);
    frm.mnuWindow = menus.value(u"mnuWindow"_s);
    frm.mnuAbout = menus.value(u"mnuAbout"_s);
    frm.mnuTrayIcon = menus.value(u"mnuTrayIcon"_s);
}

QAction* Item(const QWidget& frm, const QString& cName, int nIndex)
{
    // Searches every descendant action of that name, so a submenu is found through its entry
    // action, never through the QMenu itself.
    for (QAction* entry : frm.findChildren<QAction*>(cName)) {
        // With a negative nIndex the first match is taken. Otherwise only an entry whose stored
        // index equals nIndex matches, and an entry without an index never does. For example,
        // Item(frm, "mnuTreeViewBrowseMethod", 2) returns the My Playlists entry.
        if (nIndex < 0 || platform::controlArrayIndex(entry) == nIndex)
            return entry;
    }
    return nullptr;
}

} // namespace MainMenuTree
