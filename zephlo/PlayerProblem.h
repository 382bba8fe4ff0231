#pragma once

#include <QString>

// The player says what keeps it from playing (MPD away, a track MPD refused) in its window
// title, the one text every program can read of it without waiting: "Zephlo [<problem>]".
namespace PlayerProblem {

QString title(const QString& problem);
// The problem a player title tells; empty when it tells none.
QString in(const QString& title);

} // namespace PlayerProblem
