/*
 * Support for tests of the shell's commands and menus, which swaps every shell hook for a
 * recorder. A test drives the menus or the toolbar and then reads back which operations ran, with
 * what arguments, and whether the main timer and toolbar were on at the time. Hook names listed in
 * failing make those hooks raise an error, and the boxes shown can be compared against
 * failureReport. startProgram runs the real start-up over a one-track catalogue, after which item
 * reaches the main menu's actions.
 */
#pragma once

#include "TrackListTestSupport.h"
#include "app/shell/MainMenuTree.h"
#include "platform/system/FileManager.h"
#include "platform/testing/ScriptedPopupPresenter.h"
#include "platform/ui/ListItem.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>

namespace commandtest {

using namespace Qt::StringLiterals;
using platform::Flag;
using platform::ListViewControl;
using platform::testing::TestForm;

// Takes the files the program asks the desktop's file manager to show.
class RecordingFileManager final : public platform::FileManager {
public:
    // Installs itself as the file manager and keeps the one it replaced, so that the destructor
    // can put that one back for whatever runs afterwards.
    RecordingFileManager() : previous_(platform::setFileManager(this)) {}
    ~RecordingFileManager() override { platform::setFileManager(previous_); }
    // Records the path instead of opening anything, so a test can check which files the program
    // asked to show.
    void showFile(const QString& fullPath) override { shown.append(fullPath); }
    QStringList shown;

private:
    platform::FileManager* previous_;
};

// Every operation the commands and menus reach records its call, with its arguments and with
// the busy flag and the main toolbar as they were during the call.
class CommandFixture : public tracklisttest::TrackListFixture {
protected:
    // The base fixture's setup runs first and the hooks are replaced after it, so any hook it sets
    // is overwritten by a recorder.
    void SetUp() override
    {
        TrackListFixture::SetUp();
        recordEveryHook();
    }

    // One recorded call: its text, and whether the main window's timer was active and its toolbar
    // enabled at that moment. Both flags are false when there is no main window.
    struct Call {
        QString call;
        bool timerOn;
        bool toolBarOn;
    };

    // Only the first word of the call text is matched against failing, so every call text starting
    // with ZephloAction fails when failing holds ZephloAction, whatever its arguments. The call is
    // appended before the error is raised, so failing calls still appear in seen.
    void record(const QString& call)
    {
        const frmMDIMain* main = modMain::frmMDIMain;
        seen.append({call, main && main->tmrTimer->isActive(), main && main->tlbToolBar->isEnabled()});
        if (failing.contains(call.section(u' ', 0, 0)))
            platform::raiseError(platform::kErrInvalidCall, u"Test"_s);
    }

    QStringList callsSeen() const
    {
        QStringList texts;
        for (const Call& call : seen)
            texts.append(call.call);
        return texts;
    }

    // Flags are printed as their number, and a missing list is printed as "nothing".
    static QString flag(Flag value) { return QString::number(value); }
    static QString list(const ListViewControl* lvw) { return lvw ? lvw->objectName() : u"nothing"_s; }

    void recordEveryHook()
    {
        ShellHooks& hooks = shellHooks();
        // Each factory returns a closure holding the hook's name, so one factory serves every hook
        // of the same signature. For example, withTextAndFlag records OpenMP3Playlist '/a.m3u'
        // followed by the flag's number.
        const auto plain = [this](const QString& name) { return [this, name] { record(name); }; };
        const auto withFlag = [this](const QString& name) {
            return [this, name](Flag value) { record(name + u' ' + flag(value)); };
        };
        const auto withText = [this](const QString& name) {
            return [this, name](const QString& text) { record(name + u" '"_s + text + u'\''); };
        };
        const auto withTextAndFlag = [this](const QString& name) {
            return [this, name](const QString& text, Flag value) {
                record(name + u" '"_s + text + u"' "_s + flag(value));
            };
        };
        const auto withList = [this](const QString& name) {
            return [this, name](ListViewControl* lvw) { record(name + u' ' + list(lvw)); };
        };
        hooks.ShowOptions = plain(u"ShowOptions"_s);
        hooks.RefreshMP3Database = withFlag(u"RefreshMP3Database"_s);
        hooks.OpenMP3Playlist = withTextAndFlag(u"OpenMP3Playlist"_s);
        hooks.OpenMP3Browser = plain(u"OpenMP3Browser"_s);
        hooks.OpenMP3Search = plain(u"OpenMP3Search"_s);
        hooks.ZephloAction = [this](Flag all, Flag clear, Flag play, Flag exportRows) {
            record(u"ZephloAction "_s + flag(all) + u' ' + flag(clear) + u' ' + flag(play) + u' ' + flag(exportRows));
        };
        hooks.SavePlaylist = withTextAndFlag(u"SavePlaylist"_s);
        hooks.ChoosePlaylistAndAdd = withFlag(u"ChoosePlaylistAndAdd"_s);
        hooks.RemovePlaylistTracks = [this](ListViewControl* lvw, Flag selected) {
            record(u"RemovePlaylistTracks "_s + list(lvw) + u' ' + flag(selected));
        };
        hooks.EditCopy = withText(u"EditCopy"_s);
        hooks.EditPaste = plain(u"EditPaste"_s);
        hooks.RecurseFolder = [this](const QString& folder, ListViewControl* lvw) {
            record(u"RecurseFolder '"_s + folder + u"' "_s + list(lvw));
        };
        hooks.CollapseBrowserNode = plain(u"CollapseBrowserNode"_s);
        hooks.CollapseBrowserTree = plain(u"CollapseBrowserTree"_s);
        hooks.RefreshTreeView = plain(u"RefreshTreeView"_s);
        hooks.EditTags = withList(u"EditTags"_s);
        hooks.EditTagsMulti = withList(u"EditTagsMulti"_s);
        hooks.LVWRenameFile = plain(u"LVWRenameFile"_s);
        hooks.LVWFileDelete = [this](ListViewControl* lvw, Flag all) {
            record(u"LVWFileDelete "_s + list(lvw) + u' ' + flag(all));
        };
        hooks.MoveOrCopyFiles = withText(u"MoveOrCopyFiles"_s);
        hooks.NewFolder = plain(u"NewFolder"_s);
        hooks.RenameFolder = plain(u"RenameFolder"_s);
        hooks.DeleteFolder = withTextAndFlag(u"DeleteFolder"_s);
        hooks.MoveOrCopyFolder = withText(u"MoveOrCopyFolder"_s);
        hooks.DeletePlaylist = withTextAndFlag(u"DeletePlaylist"_s);
        hooks.ZephloActionPlay = withFlag(u"ZephloActionPlay"_s);
        hooks.GetZephloPlaylist = withFlag(u"GetZephloPlaylist"_s);
        hooks.PlayPlaylistFile = withText(u"PlayPlaylistFile"_s);
        hooks.RandomSelection = withFlag(u"RandomSelection"_s);
        // These two hooks return values instead of recording. A test sets playerPlaylistWindow and
        // playerWindow to choose the playlist window and handle the commands see.
        hooks.GetZephloPlaylistForm = [this] { return playerPlaylistWindow.data(); };
        hooks.GetZephloHandle = [this] { return playerWindow; };
        hooks.ZephloPause = plain(u"ZephloPause"_s);
        hooks.ZephloStop = plain(u"ZephloStop"_s);
        hooks.ZephloPrevious = plain(u"ZephloPrevious"_s);
        hooks.ZephloNext = plain(u"ZephloNext"_s);
        hooks.ZephloShowPlayList = plain(u"ZephloShowPlayList"_s);
        hooks.ZephloShowEQ = plain(u"ZephloShowEQ"_s);
        hooks.ZephloKill = plain(u"ZephloKill"_s);
        hooks.ZephloClearPlayList = plain(u"ZephloClearPlayList"_s);
        hooks.ZephloFadeToStop = plain(u"ZephloFadeToStop"_s);
        hooks.ZephloPreferences = plain(u"ZephloPreferences"_s);
        hooks.ZephloVolumeUp = plain(u"ZephloVolumeUp"_s);
        hooks.ZephloVolumeDown = plain(u"ZephloVolumeDown"_s);
    }

    // The program as start-up leaves it, main toolbar and all, with a catalogue of one track.
    void startProgram()
    {
        // ASSERT_EQ leaves only this helper when start-up fails; the calling test carries on
        // unless it checks for a fatal failure.
        makeCatalogue(1);
        // Start-up names the settings file from the name the program ships with.
        clsApp().SetAppString(200, u"Jubilox.ini"_s);
        ASSERT_EQ(modMain::Main(), modMain::StartResult::kRunning);
    }

    QAction* item(const QString& name, int index = -1) const
    {
        return MainMenuTree::Item(*modMain::frmMDIMain, name, index);
    }

    // A child window with a track list of three rows, the second one selected and current.
    TestForm* childWithTrackList(const QString& formName, const QString& caption, const QString& listName)
    {
        TestForm* form = makeChild(formName, caption);
        ListViewControl* lvw = trackList(form, listName);
        fill(lvw, {u"01:00"_s, u"02:00"_s, u"03:00"_s});
        showChild(form);
        focus(lvw);
        setCurrentRow(lvw, 2);
        return form;
    }

    // Takes a row counted from 1, so row 2 is model row 1. Pending events are processed so the
    // list's reactions to the new current row have run before the test goes on.
    static void setCurrentRow(ListViewControl* lvw, int row)
    {
        lvw->setCurrentIndex(lvw->model()->index(row - 1, 0));
        QCoreApplication::processEvents();
    }

    // The texts of the error boxes shown.
    QStringList errorBoxes() const
    {
        QStringList texts;
        // Only boxes titled "Error!" count; all other message boxes are left out.
        for (const platform::MessageBoxRequest& box : boxes_.boxes) {
            if (box.title == u"Error!"_s)
                texts.append(box.text);
        }
        return texts;
    }

    // The text of the error box a handler shows when a recorder raises the test error, as record
    // does for the hooks in failing. The handler name ends the text.
    static QString failureReport(const QString& handler)
    {
        return u"Error : 5 ' Invalid procedure call or argument ' in Test from "_s + handler;
    }

    QList<Call> seen;
    // Hooks (by name) that fail when called.
    QStringList failing;
    // A guarded pointer: it is null by default and after its window is deleted, and the
    // GetZephloPlaylistForm recorder returns it as it stands.
    QPointer<QWidget> playerPlaylistWindow;
    // What the GetZephloHandle recorder returns; zero unless a test sets it.
    std::int32_t playerWindow = 0;
    platform::testing::ScriptedPopupPresenter popups;
    // Held as a member, so the recording manager is installed for each test and the previous one
    // is restored when the fixture is destroyed.
    RecordingFileManager fileManager;
};

} // namespace commandtest
