/*
 * Administers database files through short, independent checks: closing an open database
 * (optionally after a question), probing whether a database object is still open, compacting a
 * file in place and testing whether a file can be opened exclusively. Each member wraps its engine
 * calls in a catch-all handler, turning any exception into false or False, and some record it with
 * CurrentError under the "Ledra" source before showing the system error message. No state is kept
 * between calls.
 */
#include "ledra/clsLedraAdmin.h"

#include "common/clsMessage.h"
#include "common/clsMouse.h"
#include "platform/core/CurrentError.h"
#include "platform/db/DBEngine.h"
#include "platform/core/EventLoop.h"
#include "platform/ui/MessagePresenter.h"

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;

namespace {
// Source name under which caught exceptions are recorded.
const QString kSource = u"Ledra"_s;
}

QVariant clsLedraAdmin::DBClose(platform::Database& dbDB, Flag lConfirmMsg, Flag lErrorMsg) const
{
    try {
        if (lConfirmMsg == kTrue) {
            const QString question = u"Do you wish to close the current database..."_s + u"\r\r"_s + dbDB.Name();
            // Only a No answer leaves the database open and returns false.
            if (clsMessage().MsgYesNoCancel(question, platform::MessageResult::kYes, kFalse)
                == platform::MessageResult::kNo)
                return false;
        }
        dbDB.Close();
        // Lets pending events run after the close before true is returned.
        platform::yieldToEventLoop();
        return true;
    } catch (...) {
        if (lErrorMsg == kTrue) {
            platform::CurrentError::setFromException(std::current_exception(), kSource);
            clsMessage().MsgSysError(u"DBClose"_s);
        }
        return false;
    }
}

std::int16_t clsLedraAdmin::IsDBOpen(platform::Database& dbDB) const
{
    try {
        // Reading the name is the whole test: any exception it raises means the database is not
        // usable, so False.
        dbDB.Name();
        return kTrue;
    } catch (...) {
        return kFalse;
    }
}

std::int16_t clsLedraAdmin::DBCompact(const QString& cFileName) const
{
    // An empty name gives False before the hourglass is shown or the engine is touched.
    if (cFileName.isEmpty())
        return kFalse;
    try {
        clsMouse().HourGlassOn(kTrue);
        platform::yieldToEventLoop();
        platform::DBEngine().CompactDatabaseInPlace(cFileName);
        platform::yieldToEventLoop();
        clsMouse().HourGlassOff();
        return kTrue;
    } catch (...) {
        platform::CurrentError::setFromException(std::current_exception(), kSource);
        clsMessage().MsgSysError(u"DBCompact"_s);
        return kFalse;
    }
}

std::int16_t clsLedraAdmin::CanOpenExclusive(const QString& cExcName, Flag lMsg) const
{
    try {
        // Opening with these options and closing again at once is the test; any exception,
        // including one from the close, gives False.
        platform::Database db = platform::DBEngine().OpenDatabase(cExcName, true, false, QString());
        db.Close();
        return kTrue;
    } catch (...) {
        if (lMsg == kTrue)
            clsMessage().MsgError(QString(u"Database:"_s + cExcName + u"\r"_s + u"cannot be used exclusively!"_s));
        return kFalse;
    }
}
