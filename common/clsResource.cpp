/*
 * Reads bitmaps and strings by numeric ID from a resource library that each call loads for itself.
 * A call given an empty library name uses the name kept by modResource, which SetResFile writes
 * and GetResFile reads, so SetResFile has to run before such calls. GetResBitmap and GetResString
 * turn every error into False or an empty string, while GetResStrings records the error and shows
 * a system error message.
 */
#include "common/clsResource.h"

#include "common/clsMessage.h"
#include "common/clsString.h"
#include "common/modResource.h"
#include "platform/core/CurrentError.h"
#include "platform/core/EventLoop.h"
#include "platform/core/Limits.h"
#include "platform/files/ResourceLibrary.h"

#include <QLabel>
#include <QPixmap>

#include <cmath>
#include <exception>

using namespace Qt::StringLiterals;

namespace {

const QString kSource = u"Common"_s;

// A resource ID given as a variant: a number rounds half to even, a text must hold a
// number, an empty variant counts as 0.
long long resourceId(const QVariant& value)
{
    if (!value.isValid())
        return 0;
    bool isNumber = false;
    const double number = value.toDouble(&isNumber);
    if (!isNumber || !std::isfinite(number))
        platform::raiseError(platform::kErrTypeMismatch, kSource);
    // The bound keeps the cast below the long long limit of about 9.22e18: 1e19 raises Overflow
    // instead of going into an out-of-range conversion.
    if (std::fabs(number) > 9.0e18)
        platform::raiseError(platform::kErrOverflow, kSource);
    return static_cast<long long>(std::nearbyint(number));
}

} // namespace

clsResource::Flag clsResource::GetResBitmap(QString& cResFile, QLabel* pic1, const QVariant& nResID) const
{
    try {
        if (cResFile.isEmpty())
            cResFile = GetResFile();
        if (cResFile.isEmpty())
            return platform::kFalse;
        platform::ResourceLibrary library;
        if (!library.load(cResFile))
            return platform::kFalse;
        // Checked after the load, so a bad library name returns False first; a null box raises,
        // and the catch turns that into False.
        if (!pic1)
            platform::raiseError(platform::kErrObjectNotSet, kSource);
        // Cleared before the read, so a missing bitmap leaves the box empty rather than showing
        // the previous picture.
        pic1->clear();
        const QImage bitmap = library.bitmap(platform::checkedInt32(resourceId(nResID), kSource));
        if (bitmap.isNull())
            return platform::kFalse;
        pic1->resize(bitmap.size());
        pic1->setPixmap(QPixmap::fromImage(bitmap));
        platform::yieldToEventLoop();
        return platform::kTrue;
    } catch (...) {
        return platform::kFalse;
    }
}

QString clsResource::GetResString(QString& cResFile, const QVariant& nResID) const
{
    try {
        if (cResFile.isEmpty())
            cResFile = GetResFile();
        if (cResFile.isEmpty())
            return {};
        platform::ResourceLibrary library;
        if (!library.load(cResFile))
            return {};
        return library.string(platform::checkedInt32(resourceId(nResID), kSource));
    } catch (...) {
        return {};
    }
}

void clsResource::GetResStrings(QString& cResFile, const QVariant& nResID1, const QVariant& nResID2,
                                ResStringTable& aStrings) const
{
    try {
        if (cResFile.isEmpty())
            cResFile = GetResFile();
        if (cResFile.isEmpty())
            return;
        platform::ResourceLibrary library;
        if (!library.load(cResFile))
            return;
        // Both ends must fit in 16 bits; a range whose first ID is above its last adds nothing.
        const int first = platform::checkedInt16(resourceId(nResID1), kSource);
        const int last = platform::checkedInt16(resourceId(nResID2), kSource);
        const clsString strings;
        int column = 0;
        for (int id = first; id <= last; ++id) {
            const QString text = strings.TextTrim(u" "_s, library.string(id));
            if (text.isEmpty())
                continue;
            ++column;
            // Row 1 holds the ID and row 2 the text, from column 1 on, and blank IDs leave no gap:
            // for IDs 100 to 102 with 101 blank, column 1 gets 100 and column 2 gets 102.
            aStrings.resizeColumns(column + 1);
            aStrings.set(1, column, QString::number(id));
            aStrings.set(2, column, text);
        }
    } catch (...) {
        // Columns added before the error stay in the table.
        platform::CurrentError::setFromException(std::current_exception(), kSource);
        clsMessage().MsgSysError(u"GetResStrings"_s);
    }
}

void clsResource::SetResFile(const QString& cNewValue) const { modResource::resourceFile() = cNewValue; }

QString clsResource::GetResFile() const
{
    const QString& file = modResource::resourceFile();
    // The message does not stop the call: the empty name is still returned, and each caller then
    // gives up.
    if (file.isEmpty())
        clsMessage().MsgError(u"The application resource file has not been set via SetResFile('filename')!"_s);
    return file;
}
