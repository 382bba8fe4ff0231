#include "zephlo/bridge/QueuedTracks.h"

#include "platform/core/TextFileLines.h"
#include "platform/files/FileSystem.h"
#include "platform/files/PlaylistLines.h"
#include "zephlo/bridge/StreamAddress.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <climits>

using namespace Qt::StringLiterals;

namespace bridge {

namespace {

// The words that tell why a line, or a path, names no track the player can queue. Passed over
// without a word, such a line would leave the user with a list that lost tracks for no reason to
// be seen.
const QString kTooLong = u": no track path is that long"_s;
const QString kNotCarried = u": MPD cannot be handed a command that long"_s;

bool isPlaylistFile(const QString& path)
{
    return path.endsWith(u".m3u"_s, Qt::CaseInsensitive) || path.endsWith(u".m3u8"_s, Qt::CaseInsensitive);
}

bool isStream(const QString& line) { return isStreamAddress(line) && !platform::isFileUrl(line); }

// Why the track cannot be queued; empty when it can. No path that Linux opens is longer than
// PATH_MAX bytes with its end; a stream has no such bound, and either may still be too long for
// the command that hands it to MPD.
QString refusalOf(const QString& track, bool stream, const TrackCarried& carried)
{
    if (!stream && track.toUtf8().size() >= PATH_MAX)
        return kTooLong;
    return carried(track) ? QString() : kNotCarried;
}

// Why each line too long to be read names nothing the player can queue, by its number; a comment
// line names no track, and is passed over as any comment is. Such lines are rare: the file is read
// again only to tell what they held, as far as stopped lets it. A line not read again, as the file
// was cut short meanwhile, is taken for a path.
QHash<qsizetype, QString> tooLongRefusals(QFile& file, const QList<qsizetype>& tooLong,
                                          const std::function<bool()>& stopped)
{
    QHash<qsizetype, QString> refusals;
    if (tooLong.isEmpty())
        return refusals;
    const QStringList lines = file.seek(0) ? platform::textFileLines(file, stopped) : QStringList();
    for (const qsizetype number : tooLong) {
        const QString line = lines.value(number - 1);
        if (!line.startsWith(u'#'))
            refusals.insert(number, isStream(line) ? kNotCarried : kTooLong);
    }
    return refusals;
}

} // namespace

QueuedTracks queuedTracks(const QString& path, const TrackCarried& carried, const std::function<bool()>& stopped)
{
    const auto isStopped = [&stopped] { return stopped && stopped(); };
    if (!isPlaylistFile(path)) {
        const QString refusal = refusalOf(path, isStreamAddress(path), carried);
        if (refusal.isEmpty())
            return {{path}, {}};
        return {{}, {path + refusal}};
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
    const QStringList lines = platform::playlistLines(file, &tooLong, stopped);
    if (isStopped())
        return {};
    const QHash<qsizetype, QString> tooLongRefused = tooLongRefusals(file, tooLong, stopped);
    for (qsizetype index = 0; index < lines.size(); ++index) {
        if (isStopped())
            return {};
        const QString& line = lines[index];
        const bool stream = isStream(line);
        QString track;
        if (stream)
            track = line;
        else if (!line.trimmed().isEmpty() && !line.startsWith(u'#'))
            track = platform::playlistLinePath(line, folder);
        const QString refusal =
            track.isEmpty() ? tooLongRefused.value(index + 1) : refusalOf(track, stream, carried);
        if (!refusal.isEmpty())
            queued.refusals.append(u"Line %1 of %2"_s.arg(index + 1).arg(path) + refusal);
        else if (!track.isEmpty())
            queued.tracks.append(track);
    }
    return queued;
}

} // namespace bridge
