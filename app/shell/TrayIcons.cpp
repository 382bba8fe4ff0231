/*
 * Puts up the main window's tray icons and handles their clicks. InitTrayIcons walks kTrayIcons
 * and, for each slot whose "TrayIcon" setting is on, registers the matching frmMDIMain label as
 * that icon's receiver. ProcessTrayIconEvent gets back the mouse message from the X value the
 * receiver passes in twips, then sends it to the left-click or right-click handler. Both do
 * nothing while there is no main window.
 */
#include "app/shell/TrayIcons.h"

#include "app/shell/MainMenuTree.h"
#include "app/shell/ReentryGuard.h"
#include "app/shell/ShellHooks.h"
#include "app/shell/frmMDIMain.h"
#include "app/shell/modMain.h"
#include "app/shell/modOptions.h"
#include "common/clsAPIShell.h"
#include "common/clsAPIWindow.h"
#include "common/clsTrayIcon.h"
#include "platform/system/WindowCommands.h"
#include "platform/ui/PopupPresenter.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowHandle.h"

#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QTimer>

#include <cmath>

using namespace Qt::StringLiterals;
using platform::kTrue;

namespace modMain {

namespace {

constexpr std::int32_t kLeftButtonUp = 514;
constexpr std::int32_t kLeftDoubleClick = 515;
constexpr std::int32_t kRightButtonUp = 517;

// One tray slot: the frmMDIMain label that receives its events, held as a pointer-to-member so the
// table serves whatever window instance exists, plus its tooltip.
struct TrayIcon {
    std::int16_t slot;
    QLabel* ::frmMDIMain::*receiver;
    const char16_t* toolTip; // nullptr: the main window's caption, with the window's icon
};

const TrayIcon kTrayIcons[] = {
    {1, &::frmMDIMain::picTrayIcon, nullptr},
    {2, &::frmMDIMain::picPlayPause, u"Play/Pause"},
    {3, &::frmMDIMain::picStop, u"Stop"},
    {4, &::frmMDIMain::picPrevious, u"Previous"},
    {5, &::frmMDIMain::picNext, u"Next"},
};

// An icon name outside the five listed does nothing. Stop, Previous and Next run the main window's
// numbered commands, while Play/Pause goes through the player hook.
void leftButtonUp(::frmMDIMain& frm, const QString& cIcon)
{
    if (cIcon == u"Main"_s) {
        const std::int32_t handle = platform::windowHandle(&frm);
        clsAPIWindow().ShowWindow(handle, platform::ShowCommand::kShowNormal);
        clsAPIShell().ActivateApp(handle, frm.windowTitle());
    } else if (cIcon == u"PlayPause"_s) {
        shellHooks().ZephloActionPlay(kTrue);
    } else if (cIcon == u"Stop"_s) {
        ExecuteCommand(11);
    } else if (cIcon == u"Previous"_s) {
        ExecuteCommand(12);
    } else if (cIcon == u"Next"_s) {
        ExecuteCommand(13);
    }
}

void rightButtonUp(::frmMDIMain& frm)
{
    // Ending the program while a command or a dialog runs would pull the ground from under it.
    MainMenuTree::Item(frm, u"mnuTrayIconExit"_s)->setEnabled(frm.tmrTimer->isActive());
    platform::popupPresenter().popup(*frm.mnuTrayIcon, QCursor::pos());
}

} // namespace

void InitTrayIcons()
{
    ::frmMDIMain* frm = frmMDIMain;
    if (!frm)
        return;
    const clsTrayIcon tray;
    for (const TrayIcon& icon : kTrayIcons) {
        if (!modOptions::IsOptionOn(u"Options"_s, u"TrayIcon"_s + QString::number(icon.slot)))
            continue;
        QLabel* receiver = frm->*icon.receiver;
        // The main icon passes the window caption and the window itself; each player button passes
        // its own tooltip and its label.
        if (icon.toolTip)
            tray.InitTrayIcon(icon.slot, receiver, QString::fromUtf16(icon.toolTip), receiver);
        else
            tray.InitTrayIcon(icon.slot, receiver, frm->windowTitle(), frm);
    }
}

void ProcessTrayIconEvent(const QString& cIcon, float X, float)
{
    // The receiver carries the message number as a pixel X turned into twips, so dividing by
    // kTwipsPerPixel and rounding recovers it.
    const auto nMessage = static_cast<std::int32_t>(std::lround(X / platform::kTwipsPerPixel));
    static bool running = false;
    // A click that arrives while an earlier one is still being handled, for instance while a
    // window it opened waits, is dropped.
    const ReentryGuard guard(running);
    if (!guard.taken() || !frmMDIMain)
        return;
    switch (nMessage) {
    case kLeftButtonUp:
    // The desktop tells of a double click's second click by the double click alone, with no
    // release after it: a double click acts twice, as two clicks do.
    case kLeftDoubleClick: leftButtonUp(*frmMDIMain, cIcon); break;
    case kRightButtonUp: rightButtonUp(*frmMDIMain); break;
    // Any other message is ignored.
    default: break;
    }
}

} // namespace modMain
