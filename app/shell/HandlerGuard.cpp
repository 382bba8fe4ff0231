/*
 * Runs handlers so that any exception becomes the current error and is shown as a system error
 * message naming the handler. RunBusy also stops the main window's status timer around the run.
 */
#include "app/shell/HandlerGuard.h"

#include "app/shell/frmMDIMain.h"
#include "app/shell/modMain.h"
#include "common/clsMessage.h"
#include "platform/core/CurrentError.h"

#include <QTimer>

#include <exception>

using namespace Qt::StringLiterals;

namespace HandlerGuard {

namespace {

const QString kSource = u"Jubilox"_s;

void setStatusTimer(bool on)
{
    frmMDIMain* main = modMain::frmMDIMain;
    if (!main)
        return;
    if (!on)
        main->tmrTimer->stop();
    // Once the program is ending, nothing must poll the player again.
    else if (!main->IsUnloaded())
        main->tmrTimer->start();
}

} // namespace

void RunReported(const QString& cHandler, const std::function<void()>& action)
{
    try {
        action();
    } catch (...) {
        // Any exception type is recorded as the current error, with "Jubilox" as its source,
        // before the message names the handler.
        platform::CurrentError::setFromException(std::current_exception(), kSource);
        clsMessage().MsgSysError(cHandler);
    }
}

void RunBusy(const QString& cHandler, const std::function<void()>& action)
{
    setStatusTimer(false);
    RunReported(cHandler, action);
    // This is reached after a failure too, since RunReported does not rethrow.
    setStatusTimer(true);
}

} // namespace HandlerGuard
