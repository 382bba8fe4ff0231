/*
 * Checks that the program's start installs every entry of the process-wide shell hook table. The
 * test saves the table, runs ProgramHooks::Install, copies what it produced and puts the saved
 * table back. It then compares each installed hook's target type with that of a
 * default-constructed table, and a size check ties the hand-written list to the table's members.
 */
#include "app/shell/ProgramHooks.h"

#include "app/shell/ShellHooks.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>

namespace {

// A hook left as it was declared holds the closure type of its declaration; one the program
// set holds anything else.
#define JX_HOOK(name) Hook{#name, installed.name.target_type() != declared.name.target_type()}

// One row per hook: its name as text for the failure message, and whether Install replaced the
// declared default.
struct Hook {
    const char* name;
    bool set;
};

TEST(ProgramHooks, TheProgramsStartSetsEveryHook)
{
    // The table is copied before Install and restored right after the installed copy is taken, so
    // later tests see the table as it was even when an expectation below fails.
    const ShellHooks saved = shellHooks();
    ProgramHooks::Install();
    const ShellHooks installed = shellHooks();
    shellHooks() = saved;
    // A default-constructed table holds each hook's declared closure, the baseline every installed
    // hook is compared against.
    const ShellHooks declared;

    const Hook hooks[] = {
        JX_HOOK(InitTrayIcons),       JX_HOOK(ShowOptions),          JX_HOOK(RefreshMP3Database),
        JX_HOOK(OpenMP3Playlist),     JX_HOOK(OpenMP3Browser),       JX_HOOK(OpenMP3Search),
        JX_HOOK(OpenPlaylist),        JX_HOOK(ShowTotalTracks),      JX_HOOK(UpdatePlayerStatus),
        JX_HOOK(ZephloAction),        JX_HOOK(SavePlaylist),         JX_HOOK(ChoosePlaylistAndAdd),
        JX_HOOK(RemovePlaylistTracks), JX_HOOK(AddToPlaylist),       JX_HOOK(EditCopy),
        JX_HOOK(EditPaste),           JX_HOOK(RecurseFolder),        JX_HOOK(FillMP3ListViewControl),
        JX_HOOK(CollapseBrowserNode), JX_HOOK(CollapseBrowserTree),  JX_HOOK(RefreshTreeView),
        JX_HOOK(RefreshDirBrowser),   JX_HOOK(RefreshPlaylistFolder), JX_HOOK(EditTags),
        JX_HOOK(EditTagsMulti),       JX_HOOK(RefreshLVWFromFiles),  JX_HOOK(LVWRenameFile),
        JX_HOOK(LVWFileDelete),       JX_HOOK(MoveOrCopyFiles),      JX_HOOK(NewFolder),
        JX_HOOK(RenameFolder),        JX_HOOK(DeleteFolder),         JX_HOOK(MoveOrCopyFolder),
        JX_HOOK(DeletePlaylist),      JX_HOOK(ZephloActionPlay),     JX_HOOK(GetZephloPlaylist),
        JX_HOOK(PlayPlaylistFile),    JX_HOOK(RandomSelection),      JX_HOOK(GetZephloPlaylistForm),
        JX_HOOK(SyncZephloPlaylist),  JX_HOOK(ShowZephloTime),       JX_HOOK(GetZephloHandle),
        JX_HOOK(ZephloPause),         JX_HOOK(ZephloStop),           JX_HOOK(ZephloPrevious),
        JX_HOOK(ZephloNext),          JX_HOOK(ZephloShowPlayList),   JX_HOOK(ZephloShowEQ),
        JX_HOOK(ZephloKill),          JX_HOOK(ZephloClearPlayList),  JX_HOOK(ZephloFadeToStop),
        JX_HOOK(ZephloPreferences),   JX_HOOK(ZephloVolumeUp),       JX_HOOK(ZephloVolumeDown),
    };
    // A hook added to the table without a line here fails this count, so none escapes the check.
    EXPECT_EQ(sizeof(ShellHooks), std::size(hooks) * sizeof(std::function<void()>));

    // Names are gathered first so that one failure lists every unset hook together.
    QStringList unset;
    for (const Hook& hook : hooks) {
        if (!hook.set)
            unset.append(QString::fromLatin1(hook.name));
    }
    EXPECT_TRUE(unset.isEmpty()) << "never set: " << unset.join(u", ").toStdString();
}

#undef JX_HOOK

} // namespace
