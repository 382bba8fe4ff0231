/*
 * Stores and reads a control's array index as the Qt dynamic property "Index".
 */
#include "platform/ui/ControlArray.h"

#include <QVariant>

namespace platform {

namespace {
constexpr const char* kIndexProperty = "Index";
}

std::optional<int> controlArrayIndex(const QObject* control)
{
    const QVariant index = control ? control->property(kIndexProperty) : QVariant();
    // A null control, or one never given the property, gives no index rather than 0.
    if (!index.isValid())
        return std::nullopt;
    return index.toInt();
}

void setControlArrayIndex(QObject* control, int index) { control->setProperty(kIndexProperty, index); }

} // namespace platform
