/*
 * Checks the context-menu rules case by case. Each case builds a child-window state, and both the
 * action menu and the browse menu produced from it must match the enabled set the case names,
 * entry by entry and in a fixed order. Expected menus are sums of groups: what a list with rows
 * offers, what a selected row adds, properties, file operations, browser entries, folder entries
 * and non-root folder entries. Each case therefore reads as the total of what its window offers.
 */
#include "app/shell/ContextMenuRules.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>

using namespace Qt::StringLiterals;
using ContextMenuRules::ChildWindowState;
using ContextMenuRules::EntryState;

namespace ContextMenuRules {
// gtest finds this through argument-dependent lookup and uses it to print a mismatched entry as
// its name followed by on or off.
void PrintTo(const EntryState& entry, std::ostream* out)
{
    *out << entry.name.toStdString() << (entry.enabled ? " on" : " off");
}
} // namespace ContextMenuRules

namespace {

// Every action-menu entry, in the order the rules report them; disabled entries are expected in
// the list too.
const QStringList kActionEntries = {
    u"mnuActionPlayFile"_s,       u"mnuActionPlayFolder"_s,
    u"mnuActionQueueFile"_s,      u"mnuActionQueueFolder"_s,
    u"mnuActionShuffleFolder"_s,  u"mnuActionShuffleFolderPlay"_s,
    u"mnuActionPlayListSelected"_s, u"mnuActionPlayListFolder"_s,
    u"mnuActionPlayListSelectedRemove"_s, u"mnuActionPlayListAllRemove"_s,
    u"mnuActionSelectAll"_s,      u"mnuActionSelectInvert"_s,
    u"mnuActionProp"_s,           u"mnuActionPropAdv"_s,
    u"mnuActionMoreTarget"_s,     u"mnuActionMoreRename"_s,
    u"mnuActionMoreDelete"_s,     u"mnuActionMoreMove"_s,
    u"mnuActionMoreCopy"_s,
};
// Every browse-menu entry, in the order the rules report them.
const QStringList kBrowseEntries = {
    u"mnuTreeViewBrowse"_s,       u"mnuTreeViewRecurse"_s,      u"mnuTreeViewColapse"_s,
    u"mnuTreeViewColapseAll"_s,   u"mnuTreeViewNewFolder"_s,    u"mnuTreeViewRenameFolder"_s,
    u"mnuTreeViewDeleteFolder"_s, u"mnuTreeViewMoveFolder"_s,   u"mnuTreeViewCopyFolder"_s,
    u"mnuTreeViewDeletePlaylist"_s, u"mnuTreeViewRefresh"_s,
};

// What a list with rows offers, what a selected row adds, and so on.
const QStringList kRows = {u"mnuActionPlayFolder"_s,      u"mnuActionQueueFolder"_s, u"mnuActionShuffleFolder"_s,
                           u"mnuActionShuffleFolderPlay"_s, u"mnuActionPlayListFolder"_s, u"mnuActionSelectAll"_s,
                           u"mnuActionSelectInvert"_s};
const QStringList kSelected = {u"mnuActionPlayFile"_s, u"mnuActionQueueFile"_s, u"mnuActionPlayListSelected"_s,
                               u"mnuActionMoreTarget"_s};
const QStringList kProperties = {u"mnuActionProp"_s, u"mnuActionPropAdv"_s};
const QStringList kFileOperations = {u"mnuActionMoreRename"_s, u"mnuActionMoreDelete"_s, u"mnuActionMoreMove"_s,
                                     u"mnuActionMoreCopy"_s};
const QStringList kBrowser = {u"mnuTreeViewBrowse"_s, u"mnuTreeViewColapse"_s, u"mnuTreeViewColapseAll"_s,
                              u"mnuTreeViewRefresh"_s};
const QStringList kFolder = {u"mnuTreeViewRecurse"_s, u"mnuTreeViewNewFolder"_s};
const QStringList kNotRoot = {u"mnuTreeViewRenameFolder"_s, u"mnuTreeViewDeleteFolder"_s, u"mnuTreeViewMoveFolder"_s,
                              u"mnuTreeViewCopyFolder"_s};

// Builds a whole menu in the given order, with each name enabled only when it appears in enabled.
// A case therefore states only what is on, and every other entry is expected off.
QList<EntryState> expected(const QStringList& order, const QStringList& enabled)
{
    QList<EntryState> entries;
    for (const QString& name : order)
        entries.append({name, enabled.contains(name)});
    return entries;
}

ChildWindowState list(const QString& caption, const QString& name, std::int32_t rows, bool selected)
{
    ChildWindowState state;
    state.caption = caption;
    state.listName = name;
    state.rows = rows;
    state.currentRowSelected = selected;
    return state;
}

// A browser window of four rows captioned "Browser :- Rock", with the browse method passed in.
// inFolder uses method 1 and withPlaylistNode method 2.
ChildWindowState browser(int method, bool selected = true)
{
    ChildWindowState state = list(u"Browser :- Rock"_s, u"lvwMP3Files"_s, 4, selected);
    state.browseMethod = method;
    return state;
}

ChildWindowState inFolder(const QString& folder, bool exists)
{
    ChildWindowState state = browser(1);
    state.selectedFolder = folder;
    state.selectedFolderExists = exists;
    return state;
}

ChildWindowState withPlaylistNode(const QString& image)
{
    ChildWindowState state = browser(2);
    state.selectedPlaylistNodeImage = image;
    return state;
}

TEST(ContextMenuRules, EveryKindOfWindowInEveryState)
{
    // The player's own playlist window keeps the row entries but, unlike another playlist window,
    // expects neither remove entry.
    ChildWindowState playerList = list(u"Playlist :- /opt/zephlo/zephlo.m3u"_s, u"lvwMP3PlayList"_s, 5, true);
    playerList.playerPlaylistWindow = true;
    ChildWindowState folderInCatalogueMode = browser(0);
    folderInCatalogueMode.selectedFolder = u"/music"_s;
    folderInCatalogueMode.selectedFolderExists = true;
    ChildWindowState playlistNodeInFolderMode = inFolder(u"/music"_s, true);
    playlistNodeInFolderMode.selectedPlaylistNodeImage = u"Playlist"_s;
    // Only the caption differs from browser(0), and the case expects the same menus, so the
    // caption's base is matched in any letter case.
    ChildWindowState shoutedCaption = browser(0);
    shoutedCaption.caption = u"BROWSER"_s;
    // The caption does not start with the browser's base, so the case expects none of kBrowser but
    // still the folder entries that come from its folder state.
    ChildWindowState notABrowser = browser(1);
    notABrowser.caption = u"MP3 Browser :- Rock"_s;
    notABrowser.selectedFolder = u"/music"_s;
    notABrowser.selectedFolderExists = true;

    struct Case {
        const char* name;
        ChildWindowState state;
        QStringList action;
        QStringList browse;
    };
    // Among the expectations: an empty list enables nothing; "/" loses the non-root entries while
    // "/mp" keeps them; a folder gone since it was selected loses both file operations and folder
    // entries. A playlist node enables its deletion only in method 2, and in method 1 the folder
    // entries apply instead. An upper-case list name still counts as a playlist list.
    const Case cases[] = {
        {"no child window", {}, {}, {}},
        {"search results, none selected", list(u"Search :- Artist = Low"_s, u"lvwMP3Search"_s, 3, false), kRows, {}},
        {"search results, one selected", list(u"Search :- Artist = Low"_s, u"lvwMP3Search"_s, 3, true),
         kRows + kSelected + kProperties, {}},
        {"an empty list", list(u"Search"_s, u"lvwMP3Search"_s, 0, false), {}, {}},
        {"playlist window, one selected", list(u"Playlist :- /lists/a.m3u"_s, u"lvwMP3PlayList"_s, 5, true),
         kRows + kSelected + kProperties
             + QStringList{u"mnuActionPlayListSelectedRemove"_s, u"mnuActionPlayListAllRemove"_s},
         {}},
        {"playlist window, none selected", list(u"Playlist :- New"_s, u"LVWMP3PLAYLIST"_s, 5, false),
         kRows + QStringList{u"mnuActionPlayListAllRemove"_s}, {}},
        {"the player's playlist window keeps its rows", playerList, kRows + kSelected + kProperties, {}},
        {"the tag tool's list has no properties", list(u"Multiple Tag Tool"_s, u"lvwMP3TagMulti"_s, 2, true),
         kRows + kSelected, {}},
        {"browser, catalogue mode", browser(0), kRows + kSelected + kProperties, kBrowser},
        {"browser, catalogue mode, nothing selected", browser(0, false), kRows, kBrowser},
        {"the caption's base in any letter case", shoutedCaption, kRows + kSelected + kProperties, kBrowser},
        {"browser, a folder", inFolder(u"/music/Rock"_s, true), kRows + kSelected + kProperties + kFileOperations,
         kBrowser + kFolder + kNotRoot},
        {"browser, the root folder", inFolder(u"/"_s, true), kRows + kSelected + kProperties + kFileOperations,
         kBrowser + kFolder},
        {"browser, a short folder is no root", inFolder(u"/mp"_s, true),
         kRows + kSelected + kProperties + kFileOperations, kBrowser + kFolder + kNotRoot},
        {"browser, a folder deleted meanwhile", inFolder(u"/music/Gone"_s, false), kRows + kSelected + kProperties,
         kBrowser},
        {"browser, folder tree not shown", folderInCatalogueMode, kRows + kSelected + kProperties, kBrowser},
        {"browser, the playlists' root node", withPlaylistNode(u"Root"_s), kRows + kSelected + kProperties, kBrowser},
        {"browser, a playlist node", withPlaylistNode(u"Playlist"_s), kRows + kSelected + kProperties,
         kBrowser + QStringList{u"mnuTreeViewDeletePlaylist"_s}},
        {"browser, a playlist node while the folders show", playlistNodeInFolderMode,
         kRows + kSelected + kProperties + kFileOperations, kBrowser + kFolder + kNotRoot},
        {"another window with browser controls", notABrowser, kRows + kSelected + kProperties + kFileOperations,
         kFolder + kNotRoot},
    };
    // SCOPED_TRACE names the case in any failure message, since every case runs inside this one
    // test.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ContextMenuRules::ActionMenu(c.state), expected(kActionEntries, c.action));
        EXPECT_EQ(ContextMenuRules::BrowseMenu(c.state), expected(kBrowseEntries, c.browse));
    }
}

} // namespace
