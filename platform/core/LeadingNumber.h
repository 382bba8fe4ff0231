#pragma once

#include <QStringView>

#include <optional>

namespace platform {

// The decimal number at the start of a text, 0 when there is none: after leading blanks, an
// optional sign, digits with an optional decimal point, and an optional exponent
// ("e" or "d", as in "1.5e3"). Whatever follows the number is ignored ("-1abc" gives -1).
double leadingNumber(QStringView text);

// The text as one number of that form, blanks around it allowed; nothing when the text holds
// anything else or no number at all ("12abc", "abc", "1 2").
std::optional<double> wholeNumber(QStringView text);

} // namespace platform
