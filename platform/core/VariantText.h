#pragma once

#include <QString>
#include <QVariant>

namespace platform {

// The text a value gives when it is joined to a text: empty for an empty or Null value,
// "True" or "False" for a Boolean, "dd/mm/yyyy" for a date at midnight and
// "dd/mm/yyyy hh:mm:ss" for one with a time, numbers in plain decimal with ".".
QString variantText(const QVariant& value);

} // namespace platform
