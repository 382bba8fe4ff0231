/*
 * Hands out the one resource file name, empty until a caller assigns it through the returned
 * reference.
 */
#include "common/modResource.h"

namespace modResource {

QString& resourceFile()
{
    static QString file;
    return file;
}

} // namespace modResource
