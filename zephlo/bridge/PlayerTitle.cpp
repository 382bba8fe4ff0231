/*
 * Names list entries and builds the window title from them; kPlayerName ends every title, or
 * stands alone with no entry.
 */
#include "zephlo/bridge/PlayerTitle.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace bridge {

namespace {

const QString kPlayerName = u"Zephlo"_s;

} // namespace

QString songName(const MpdEntry& entry)
{
    if (entry.title.isEmpty())
        return QFileInfo(entry.path).completeBaseName();
    return entry.artist.isEmpty() ? entry.title : entry.artist + u" - "_s + entry.title;
}

QString playerTitle(const std::optional<MpdEntry>& entry, int position, bool paused)
{
    if (!entry)
        return kPlayerName;
    // Position counts from 0 and the title from 1: the entry at 0 titled "T" with no artist gives
    // "1. T - Zephlo".
    return QString::number(position + 1) + u". "_s + songName(*entry) + u" - "_s + kPlayerName
           + (paused ? u" [Paused]"_s : QString());
}

} // namespace bridge
