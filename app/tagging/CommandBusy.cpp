/*
 * Counts the busy levels a command turns on, so that Run can take back exactly those left on and a
 * failure report starts from one level.
 */
#include "app/tagging/CommandBusy.h"

#include "common/clsMessage.h"
#include "common/clsMouse.h"
#include "platform/core/CurrentError.h"

#include <exception>

using namespace Qt::StringLiterals;

void CommandBusy::on()
{
    clsMouse().HourGlassOn(platform::kTrue);
    ++levels_;
}

void CommandBusy::off()
{
    // An off without a matching on does nothing, so the count never drops below zero.
    if (levels_ == 0)
        return;
    clsMouse().HourGlassOff();
    --levels_;
}

void CommandBusy::Run(const QString& cName, const std::function<void(CommandBusy&)>& command)
{
    CommandBusy busy;
    try {
        command(busy);
    } catch (...) {
        platform::CurrentError::setFromException(std::current_exception(), u"modFileTasks"_s);
        busy.report(cName);
        return;
    }
    while (busy.levels_ > 0)
        busy.off();
}

void CommandBusy::report(const QString& cName)
{
    // Leaves exactly one level for MsgSysError to take back: one is set when none is held, extra
    // ones go.
    if (levels_ == 0)
        clsMouse().HourGlassOn(platform::kFalse);
    while (levels_ > 1)
        off();
    levels_ = 0;
    clsMessage().MsgSysError(cName);
}
