#include "zephlo/bridge/StreamAddress.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace bridge {

bool isStreamAddress(const QString& text)
{
    static const QRegularExpression scheme(u"^[A-Za-z][A-Za-z0-9+.-]*://"_s);
    return scheme.match(text).hasMatch();
}

} // namespace bridge
