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
#include "platform/system/WindowMessages.h"
#include "zephlo/PlayState.h"
#include "zephlo/PlayerProblem.h"
#include "zephlo/ZephloProtocol.h"
#include "zephlo/clsZephlo.h"

#include <QLabel>
#include <QPointer>
#include <QProcess>

#include <optional>

using namespace Qt::StringLiterals;

namespace modPlayerStatus {

namespace {

constexpr std::int16_t kMainTrayIcon = 1;
const QString kPanelPadding = u"    "_s;

// The player answers at once from what it knows; one that takes longer is not answering, and
// the poll asks it nothing more, so that a hung player costs the interface this much a second.
constexpr int kAnswerWaitMs = 80;

void poll(frmMDIMain& frm, bool bShowTime)
{
    const clsZephlo player;
    // Only a running player is asked for its state, so that a missing player costs no wait.
    const QString title = player.GetZephloTitle();
    const QString problem = PlayerProblem::in(title);
    std::optional<std::int32_t> state;
    if (!title.isEmpty())
        state = platform::sendMessage(player.GetZephloHandle(), ZephloProtocol::kRequestMessage, 0,
                                      ZephloProtocol::Request::kPlayState, kAnswerWaitMs);
    const bool answering = title.isEmpty() || state.has_value();
    const QString song = title.isEmpty() || !problem.isEmpty() ? QString() : PlayerTitle::CurrentSong(title);
    const QString status = !answering          ? u"Zephlo is not answering"_s
                           : !problem.isEmpty() ? problem
                                                : PlayerTitle::StatusText(title, PlayState::word(state.value_or(0)));

    QLabel* panel = frm.sbrStatusBar->panel(u"Zephlo"_s);
    if (panel->text().trimmed() != status)
        panel->setText(status + kPanelPadding);

    // The tip last written to this window's tray icon: a main window made anew has a new icon,
    // whose tip is its own until the poll writes one.
    static QPointer<frmMDIMain> tipWindow;
    static QString lastTip;
    const QString tip = frm.windowTitle() + u":-"_s + status;
    if (tipWindow != &frm || tip != lastTip) {
        tipWindow = &frm;
        lastTip = tip;
        clsTrayIcon().ModifyTrayIconToolTip(kMainTrayIcon, tip);
    }

    if (frm.isMinimized() || !answering)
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
    if (!QProcess::startDetached(program, {}))
        clsMessage().MsgError(u"The volume control program \"%1\" could not be started.\r\r"
                              u"Install it, or name another one under Options > Zephlo > "
                              u"\"Prefered Volume Control Executable Location\"."_s.arg(program));
}

} // namespace modPlayerStatus
