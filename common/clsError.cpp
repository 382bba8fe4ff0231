/*
 * Appends error lines to a log file in the application folder and runs the retry protocol for
 * record-lock errors, reading the current error from platform::CurrentError. The retry count is
 * process-wide and held by modError, so consecutive lock errors from any caller add to one count.
 */
#include "common/clsError.h"

#include "common/clsApp.h"
#include "common/clsDelay.h"
#include "common/clsMessage.h"
#include "common/clsMouse.h"
#include "common/modError.h"
#include "platform/core/Clock.h"
#include "platform/core/CurrentError.h"
#include "platform/core/RuntimeError.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace {
constexpr int kLockRetryLimit = 10;
}

clsError::Flag clsError::IsLockError(const QString& cSubName, Flag lMsg) const
{
    const std::int32_t number = platform::CurrentError::get().number;
    // By number: a description may quote a user's text or a path that holds the word "lock".
    const bool lockError = number == platform::kErrLocked;
    std::int16_t& counter = modError::lockRetryCounter();
    // Each lock error waits with events and the hourglass, then allows a retry until ten lock
    // errors in a row; the tenth resets the count and warns instead.
    if (lockError) {
        clsDelay().Delay(modError::lockRetryWaitSeconds(), platform::kTrue, platform::kTrue);
        ++counter;
        if (counter < kLockRetryLimit)
            return platform::kTrue;
    }
    // Any other error also resets the count, so a later lock starts again from zero.
    counter = 0;
    clsMouse().HourGlassOff();
    if (lockError) {
        clsMessage().MsgWarning(u"Record locked by another user, please try again or quit!"_s);
    } else {
        platform::CurrentError::setNumber(number);
        if (lMsg != 0)
            clsMessage().MsgSysError(cSubName + u" via IsLockError"_s);
    }
    return platform::kFalse;
}

void clsError::LogError(std::int32_t nErrNum, const QString& cError, const QString& cSubName) const
{
    const QDateTime now = platform::clockNow();
    const clsApp app;
    // Fields are date, time, number, text, procedure and application string 10, joined by "|" and
    // ended by CRLF.
    const QString line = now.toString(u"dd/MM/yyyy"_s) + u'|' + now.toString(u"HH:mm:ss"_s) + u'|'
                         + QString::number(nErrNum) + u'|' + cError + u'|' + cSubName + u'|'
                         + app.appString(10) + u"\r\n"_s;
    // Without an application folder there is no safe place for the log: never the root folder.
    const QString folder = app.GetAppPath();
    const QString logName = app.appString(210);
    bool written = false;
    if (!folder.isEmpty() && !logName.isEmpty()) {
        QFile log(folder + u'/' + logName);
        if (log.open(QIODevice::WriteOnly | QIODevice::Append)) {
            const QByteArray bytes = line.toUtf8();
            written = log.write(bytes) == bytes.size();
            written = log.flush() && written;
        }
    }
    // Any failure, from a missing folder or log name to a short write or a failed flush, shows the
    // number and text instead.
    if (!written)
        clsMessage().MsgError(QString(QString::number(nErrNum) + u", "_s + cError));
}

std::int16_t clsError::lockRetryCount() { return modError::lockRetryCounter(); }
