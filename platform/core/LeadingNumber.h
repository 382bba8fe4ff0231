#pragma once

#include <QStringView>

namespace platform {

// The decimal number at the start of a text, 0 when there is none: after leading blanks, an
// optional sign, digits with an optional decimal point, and an optional exponent
// ("e" or "d", as in "1.5e3"). Whatever follows the number is ignored ("-1abc" gives -1).
double leadingNumber(QStringView text);

} // namespace platform
