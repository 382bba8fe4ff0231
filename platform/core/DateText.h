#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace platform {

// The date texts the program reads, in the order its users write dates (day first):
//   "d/m/yyyy"      day and month of one or two digits, a four-digit year;
//   "yyyy-mm-dd"    the ISO form the catalogue stores;
//   either of them followed by blanks and a time;
//   a time alone:   "h:mm" or "h:mm:ss", 24-hour, giving that time on day 0 (30 December 1899).
// Blanks around the text are ignored. A text that names no real day ("31/02/2001") or time
// ("25:99") is not a date. Nothing else is accepted: the program never guesses a text's order.
// The result is a date value (see OleDate.h).
std::optional<double> readDateText(const QString& text);

// The short date form in which the program shows dates: "dd/mm/yyyy".
QString shortDateText(const QDate& date);

} // namespace platform
