/*
 * Detects running copies of this or another program, brings a window to the front and ends
 * processes. One clsAPIWindow is shared by all these calls. IsMeRunning links copies: the first
 * copy connects its AppInstance's frontRequested signal to ActivateApp once, and a later copy
 * calls requestFront so the first one raises its own window. Exceptions inside ActivateApp and
 * GetProcessHandle become kFalse or 0. The Shell functions do nothing.
 */
#include "common/clsAPIShell.h"

#include "common/clsAPIWindow.h"
#include "common/clsApp.h"
#include "common/clsMessage.h"
#include "platform/system/AppInstance.h"
#include "platform/core/EventLoop.h"
#include "platform/ui/FormFrame.h"
#include "platform/system/ProcessList.h"
#include "platform/core/RuntimeError.h"
#include "platform/system/WindowCommands.h"
#include "platform/ui/WindowHandle.h"

#include <QObject>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

// The appString ID of the program title shown in the already-running message.
constexpr std::int16_t kAppTitleString = 20;
// Set on an AppInstance once its frontRequested signal is connected, so that repeated calls add no
// second connection.
constexpr const char* kFrontHandlerProperty = "jxFrontHandler";

// The one window helper the shell functions share, made on first use.
const clsAPIWindow& sharedWindow()
{
    static const clsAPIWindow window;
    return window;
}

} // namespace

platform::Flag clsAPIShell::ActivateApp(std::int32_t nHWndApp, const QString& cWndText) const
{
    try {
        // A zero handle means the window is looked up by cWndText.
        const std::int32_t handle =
            nHWndApp != 0 ? nHWndApp : sharedWindow().GetWindowHandle({}, cWndText, platform::kTrue);
        if (!platform::isSet(sharedWindow().IsExistingWindow(handle)))
            return platform::kFalse;
        platform::activateWindow(handle);
        // Lets the event loop handle the activation before the window's state is read.
        platform::yieldToEventLoop();
        // A handle with no widget in this program skips restoring and focusing.
        if (QWidget* widget = platform::widgetForHandle(handle);
            widget && platform::formWindowState(widget) == platform::FormState::kMinimised) {
            sharedWindow().ShowWindow(handle, platform::ShowCommand::kRestore);
            platform::yieldToEventLoop();
        }
        if (QWidget* widget = platform::widgetForHandle(handle))
            widget->setFocus();
        platform::yieldToEventLoop();
        return platform::kTrue;
    } catch (...) {
        return platform::kFalse;
    }
}

platform::Flag clsAPIShell::IsMeRunning(const QString& cPartialTitle, QObject* objApp, Flag lMsg) const
{
    if (!objApp)
        platform::raiseError(platform::kErrObjectNotSet, u"Common"_s);
    auto* instance = qobject_cast<platform::AppInstance*>(objApp);
    // objApp need not be an AppInstance; instance is then null and only its properties are used.
    if (!objApp->property("PrevInstance").toBool()) {
        // The first copy answers later copies' requests for its window.
        if (instance && !instance->property(kFrontHandlerProperty).toBool()) {
            instance->setProperty(kFrontHandlerProperty, true);
            QObject::connect(instance, &platform::AppInstance::frontRequested, instance,
                             [](const QString& partialTitle) { clsAPIShell().ActivateApp(0, partialTitle); });
        }
        return platform::kFalse;
    }
    if (platform::isSet(lMsg))
        clsMessage().MsgInfo(QString(clsApp().appString(kAppTitleString) + u" is already Running !"_s));
    objApp->setProperty("Title", u"Duplicate Instance"_s);
    // The running copy's windows are in its own process: it is asked to bring its window up.
    if (instance)
        instance->requestFront(cPartialTitle);
    else
        ActivateApp(0, cPartialTitle);
    return platform::kTrue;
}

void clsAPIShell::ShellDos(const QString&, const QString&, std::int16_t, std::int16_t, std::int16_t,
                           std::int16_t) const
{
}

void clsAPIShell::ShellDoc(const QString&, const QString&, const QString&, const QString&, std::int16_t) const {}

void clsAPIShell::ShellApp(const QString&, const QString&, const QString&, std::int16_t, std::int16_t, std::int16_t,
                           std::int16_t) const
{
}

// Returns after one pass of the event loop, without waiting on nHWnd.
void clsAPIShell::WaitTillDone(std::int32_t, std::int16_t) const { platform::yieldToEventLoop(); }

platform::Flag clsAPIShell::IsAppRunning(const QString& cEXEName, const QString& cClassName, const QString& cTitle,
                                         std::int16_t /*lPartTitle*/) const
{
    // A matching program file is enough. Otherwise a window search by class name or title decides,
    // when either is given; with all three empty the result is kFalse.
    if (!cEXEName.isEmpty() && GetProcessHandle(cEXEName) != 0)
        return platform::kTrue;
    if (!cClassName.isEmpty() || !cTitle.isEmpty())
        return platform::toFlag(sharedWindow().GetWindowHandle(cClassName, cTitle, platform::kTrue) != 0);
    return platform::kFalse;
}

QVariant clsAPIShell::InDesignMode(QWidget* /*frm*/) const
{
    // The program never runs inside a development environment that hosts its forms.
    return QVariant::fromValue(platform::kFalse);
}

platform::Flag clsAPIShell::IsMeActive() const { return platform::kFalse; }

std::int32_t clsAPIShell::GetProcessHandle(const QString& cEXEName) const
{
    // An exception from findProcess gives 0, the same as no matching process.
    try {
        return platform::findProcess(cEXEName);
    } catch (...) {
        return 0;
    }
}

void clsAPIShell::KillApp(const QString& cEXEName) const
{
    const std::int32_t pid = GetProcessHandle(cEXEName);
    if (pid == 0)
        return;
    // Yields to the event loop on both sides of ending the process.
    platform::yieldToEventLoop();
    platform::endProcess(pid, cEXEName);
    platform::yieldToEventLoop();
}
