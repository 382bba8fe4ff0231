#include "zephlo/bridge/QueuedTracks.h"

#include "platform/files/FileSystem.h"
#include "platform/files/PlaylistLines.h"
#include "zephlo/bridge/StreamAddress.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <climits>

using namespace Qt::StringLiterals;

namespace bridge {

namespace {

// The words that tell why a line, or a path, names no track. Passed over without a word, such a
// line would leave the user with a list that lost tracks for no reason to be seen.
const QString kTooLong = u": no track path is that long"_s;

bool isPlaylistFile(const QString& path)
{
    return path.endsWith(u".m3u"_s, Qt::CaseInsensitive) || path.endsWith(u".m3u8"_s, Qt::CaseInsensitive);
}

bool isStream(const QString& line) { return isStreamAddress(line) && !platform::isFileUrl(line); }

// No path that Linux opens is longer than PATH_MAX bytes with its end; a stream has no such bound.
bool fits(const QString& track, bool stream, const TrackCarried& carried)
{
    return (stream || track.toUtf8().size() < PATH_MAX) && carried(track);
}

} // namespace

QueuedTracks queuedTracks(const QString& path, const TrackCarried& carried)
{
    if (!isPlaylistFile(path)) {
        if (fits(path, isStreamAddress(path), carried))
            return {{path}, {}};
        return {{}, {path + kTooLong}};
    }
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
    const QStringList lines = platform::playlistLines(file.readAll(), &tooLong);
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const QString& line = lines[index];
        const bool stream = isStream(line);
        QString track;
        if (stream)
            track = line;
        else if (!line.trimmed().isEmpty() && !line.startsWith(u'#'))
            track = platform::playlistLinePath(line, folder);
        const bool refused = std::binary_search(tooLong.cbegin(), tooLong.cend(), index + 1)
                             || (!track.isEmpty() && !fits(track, stream, carried));
        if (refused)
            queued.refusals.append(u"Line %1 of %2"_s.arg(index + 1).arg(path) + kTooLong);
        else if (!track.isEmpty())
            queued.tracks.append(track);
    }
    return queued;
}

} // namespace bridge
