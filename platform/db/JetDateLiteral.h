#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace platform {

// The stored date text ('yyyy-mm-dd hh:mm:ss', without quotes) of the inside of a #...# date
// literal: month first as "m/d/yyyy" or "m-d-yyyy" (a two-digit year counts from 1930 to 2029),
// or "yyyy-mm-dd", each with an optional time "h:mm" or "h:mm:ss" and optional AM or PM;
// a time alone stands on 30 December 1899. Nothing when the text names no real date or time.
std::optional<QString> jetDateLiteralText(QStringView inside);

} // namespace platform
