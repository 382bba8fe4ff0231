#include "zephlo/bridge/QueuedTracks.h"

#include "platform/files/FileSystem.h"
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

QueuedTracks queuedTracks(const QString& path)
{
    if (!isPlaylistFile(path))
        return {{path}, {}};
    QFile file(path);
    bool notRegular = false;
    if (!platform::FileSystem::openRegularFile(file, &notRegular).ok()) {
        if (notRegular)
            return {{}, {path + u" is not a playlist file"_s}};
        return {};
    }
    const QString folder = QFileInfo(path).absolutePath();
    QueuedTracks queued;
    QList<qsizetype> tooLong;
    for (const QString& line : platform::playlistLines(file.readAll(), &tooLong)) {
        if (line.trimmed().isEmpty() || line.startsWith(u'#'))
            continue;
        if (isStreamAddress(line) && !platform::isFileUrl(line)) {
            queued.tracks.append(line);
        } else if (const QString track = platform::playlistLinePath(line, folder); !track.isEmpty()) {
            queued.tracks.append(track);
        }
    }
    // Passed over without a word, such a line would leave the user with a list that lost tracks
    // for no reason to be seen.
    for (const qsizetype line : tooLong)
        queued.refusals.append(u"Line %1 of %2: no track path is that long"_s.arg(line).arg(path));
    return queued;
}

} // namespace bridge
