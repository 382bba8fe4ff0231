/*
 * Gives run-time errors their text. raiseError throws a RuntimeError, and when no description is
 * passed it takes the one standardErrorDescription gives.
 */
#include "platform/core/RuntimeError.h"

using namespace Qt::StringLiterals;

namespace platform {

QString standardErrorDescription(std::int32_t number)
{
    // Numbers without a case, kErrLocked among them, give an empty text, so raising one without a
    // description throws an empty description.
    switch (number) {
    case kErrInvalidCall: return u"Invalid procedure call or argument"_s;
    case kErrOverflow: return u"Overflow"_s;
    case kErrSubscriptOutOfRange: return u"Subscript out of range"_s;
    case kErrTypeMismatch: return u"Type mismatch"_s;
    case kErrBadFileName: return u"Bad file name or number"_s;
    case kErrFileNotFound: return u"File not found"_s;
    case kErrBadFileMode: return u"Bad file mode"_s;
    case kErrDeviceIO: return u"Device I/O error"_s;
    case kErrFileAlreadyExists: return u"File already exists"_s;
    case kErrDiskFull: return u"Disk full"_s;
    case kErrInputPastEndOfFile: return u"Input past end of file"_s;
    case kErrBadRecordNumber: return u"Bad record number"_s;
    case kErrPathFileAccess: return u"Path/File access error"_s;
    case kErrPathNotFound: return u"Path not found"_s;
    case kErrObjectNotSet: return u"Object variable not set"_s;
    case kErrNoSuchMember: return u"Object doesn't support this property or method"_s;
    case kErrDuplicateKey: return u"This key is already associated with an element of this collection"_s;
    default: return {};
    }
}

RuntimeError::RuntimeError(std::int32_t number, QString description, QString source)
    : number_(number), description_(std::move(description)), source_(std::move(source)),
      what_(QString(QString::number(number) + u" "_s + description_).toStdString())
{
}

void raiseError(std::int32_t number, const QString& source, const QString& description)
{
    // A description that is passed in wins, even for a number that has a standard one.
    throw RuntimeError(number, description.isEmpty() ? standardErrorDescription(number) : description, source);
}

} // namespace platform
