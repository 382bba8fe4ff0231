#pragma once

#include "zephlo/bridge/PlayerState.h"

#include <QList>
#include <QString>

namespace bridge {

// Writes the list as the player's playlist file: "#EXTM3U", then for each entry an "#EXTINF"
// line with its seconds and name and a line with its path, UTF-8, lines ended by CR LF. The
// file is replaced whole, so that a reader finds the old list or the new one, never a part.
bool writePlayerList(const QString& file, const QList<MpdEntry>& entries);

} // namespace bridge
