#include "zephlo/bridge/QueuedTracks.h"

#include "platform/files/PlaylistLines.h"
#include "zephlo/bridge/StreamAddress.h"

#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace bridge {

namespace {

bool isPlaylistFile(const QString& path)
{
    return path.endsWith(u".m3u"_s, Qt::CaseInsensitive) || path.endsWith(u".m3u8"_s, Qt::CaseInsensitive);
}

} // namespace

QStringList queuedTracks(const QString& path)
{
    if (!isPlaylistFile(path))
        return {path};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString folder = QFileInfo(path).absolutePath();
    QStringList tracks;
    for (const QString& line : platform::playlistLines(file.readAll())) {
        if (line.trimmed().isEmpty() || line.startsWith(u'#'))
            continue;
        if (isStreamAddress(line) && !platform::isFileUrl(line)) {
            tracks.append(line);
        } else if (const QString track = platform::playlistLinePath(line, folder); !track.isEmpty()) {
            tracks.append(track);
        }
    }
    return tracks;
}

} // namespace bridge
