#include "app/shell/modPlayerStatus.h"

#include "app/shell/PlayerTitle.h"
#include "app/shell/ReentryGuard.h"
#include "app/shell/ShellHooks.h"
#include "app/shell/frmMDIMain.h"
#include "app/shell/modMain.h"
#include "common/clsMessage.h"
#include "common/clsProfile.h"
#include "common/clsTrayIcon.h"
#include "platform/ui/PanelStatusBar.h"
#include "zephlo/clsZephlo.h"

#include <QLabel>
#include <QProcess>

using namespace Qt::StringLiterals;

namespace modPlayerStatus {

namespace {

constexpr std::int16_t kMainTrayIcon = 1;
const QString kPanelPadding = u"    "_s;

void poll(frmMDIMain& frm, bool bShowTime)
{
    const clsZephlo player;
    // Only a running player is asked for its state, so that a missing player costs no wait.
    const QString title = player.GetZephloTitle();
    const QString song = title.isEmpty() ? QString() : PlayerTitle::CurrentSong(title);
    const QString status = PlayerTitle::StatusText(title, title.isEmpty() ? QString() : player.IsZephloPlaying());

    QLabel* panel = frm.sbrStatusBar->panel(u"Zephlo"_s);
    if (panel->text().trimmed() != status)
        panel->setText(status + kPanelPadding);

    static QString lastTip;
    const QString tip = frm.windowTitle() + u":-"_s + status;
    if (tip != lastTip) {
        lastTip = tip;
        clsTrayIcon().ModifyTrayIconToolTip(kMainTrayIcon, tip);
    }

    if (frm.isMinimized())
        return;
    shellHooks().SyncZephloPlaylist(song);
    if (bShowTime)
        shellHooks().ShowZephloTime();
}

} // namespace

void UpdatePlayerStatus(platform::Flag& bShowTime)
{
    static bool running = false;
    const ReentryGuard guard(running);
    if (!guard.taken())
        return;
    try {
        if (modMain::frmMDIMain)
            poll(*modMain::frmMDIMain, platform::isSet(bShowTime));
    } catch (...) {
    }
}

void ShowVolumeControl()
{
    const QString program = clsProfile().GetINIString(QString(), u"Options"_s, u"VolumeEXE"_s);
    if (program.isEmpty()) {
        clsMessage().MsgError(u"Please set the location of the Volume Control application via the options screen!\r\r"
                              u"It is normally pavucontrol however this file cannot be found on your system!"_s);
        return;
    }
    // The setting names the program itself: it is started as it is, never read by a shell.
    QProcess::startDetached(program, {});
}

} // namespace modPlayerStatus
