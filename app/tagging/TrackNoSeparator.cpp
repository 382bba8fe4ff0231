#include "app/tagging/TrackNoSeparator.h"

#include "common/clsString.h"
#include "dialogs/askivo/clsAskivo.h"
#include "platform/core/Flags.h"

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;

std::optional<QString> AskTrackNoSeparator()
{
    clsAskivo askivo;
    const QString answer = askivo.ShowAskivo(
        u"Strip Track Number"_s,
        u"Enter the character that separates the track name from the track number. (Leave blank if it is a space!)"_s,
        3, u"-"_s, QString(), kFalse, kTrue, kFalse, QString(), kFalse, kFalse);
    if (answer == u"<<CANCEL>>"_s)
        return std::nullopt;
    // Trimmed, as a track number and its separator are found with the blanks around them.
    const QString trimmed = clsString().TextTrim(u" "_s, answer);
    return trimmed.isEmpty() ? u" "_s : trimmed;
}
