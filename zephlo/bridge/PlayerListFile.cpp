/*
 * Builds the whole M3U text in memory and writes it through platform::SaveFile, which commits only
 * when every byte was written; an entry of unknown length writes "#EXTINF:-1,".
 */
#include "zephlo/bridge/PlayerListFile.h"

#include "platform/files/SaveFile.h"
#include "zephlo/bridge/PlayerTitle.h"

namespace bridge {

bool writePlayerList(const QString& file, const QList<MpdEntry>& entries)
{
    QByteArray text = "#EXTM3U\r\n";
    for (const MpdEntry& entry : entries)
        text += "#EXTINF:" + QByteArray::number(entry.seconds) + ',' + songName(entry).toUtf8() + "\r\n"
                + entry.path.toUtf8() + "\r\n";
    platform::SaveFile save(file);
    return save.open(QIODevice::WriteOnly) && save.write(text) == text.size() && save.commit();
}

} // namespace bridge
