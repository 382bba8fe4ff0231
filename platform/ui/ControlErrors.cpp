/*
 * Raises a control error with the standard text for its number, or with no text for any other
 * number.
 */
#include "platform/ui/ControlErrors.h"

#include "platform/core/RuntimeError.h"

using namespace Qt::StringLiterals;

namespace platform {

void raiseControlError(std::int32_t number, const QString& source)
{
    switch (number) {
    case kErrInvalidPropertyValue: raiseError(number, source, u"Invalid property value"_s);
    case kErrIndexOutOfBounds: raiseError(number, source, u"Index out of bounds"_s);
    case kErrElementNotFound: raiseError(number, source, u"Element not found"_s);
    // An unlisted number reaches raiseError without a text of its own.
    default: raiseError(number, source);
    }
}

} // namespace platform
