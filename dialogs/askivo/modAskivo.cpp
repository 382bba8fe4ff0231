/*
 * Holds the cancel-marker text and the library's single clsAskivo object, created on first use.
 */
#include "dialogs/askivo/modAskivo.h"

#include "dialogs/askivo/clsAskivo.h"

using namespace Qt::StringLiterals;

namespace modAskivo {

QString cancelMarker() { return u"<<CANCEL>>"_s; }

clsAskivo& shared()
{
    static clsAskivo object;
    return object;
}

} // namespace modAskivo
