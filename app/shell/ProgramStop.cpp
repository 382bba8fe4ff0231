#include "app/shell/ProgramStop.h"

#include "app/shell/frmMDIMain.h"
#include "app/shell/modMain.h"
#include "common/clsMouse.h"

#include <QApplication>
#include <QTimer>

#include <utility>

namespace ProgramStop {

namespace {

// How often a waiting request looks again whether the program may end.
constexpr int kRetryMs = 200;

bool& waiting()
{
    static bool flag = false;
    return flag;
}

// As the tray menu offers Exit only while the status timer runs: while it is off a command, a
// dialog or start-up is under way, and the window closed from under it would be used after its
// end. A box waiting for its answer, or a busy section letting events in, is such a moment too.
bool userCouldExit(const frmMDIMain& frm)
{
    return frm.tmrTimer->isActive() && QApplication::activeModalWidget() == nullptr && clsMouse::busyLevel() == 0;
}

void tryToEnd()
{
    if (!modMain::frmMDIMain) {
        waiting() = false;
        QCoreApplication::quit();
        return;
    }
    if (userCouldExit(*modMain::frmMDIMain) && modMain::frmMDIMain->close()) {
        waiting() = false;
        return;
    }
    QTimer::singleShot(kRetryMs, tryToEnd);
}

} // namespace

void Request()
{
    // A second signal while the first waits changes nothing.
    if (std::exchange(waiting(), true))
        return;
    tryToEnd();
}

} // namespace ProgramStop
