#include "zephlo/bridge/MpdPlayer.h"

#include "zephlo/bridge/StreamAddress.h"

#include <QDir>

#include <cmath>

using namespace Qt::StringLiterals;

namespace bridge {

namespace {

// Any text other than "play" or "pause", an empty or unknown one included, is taken as stopped.
MpdStatus::State stateOf(const QString& text)
{
    if (text == u"play")
        return MpdStatus::State::Playing;
    if (text == u"pause")
        return MpdStatus::State::Paused;
    return MpdStatus::State::Stopped;
}

} // namespace

MpdPlayer::MpdPlayer(MpdAddress address) : connection_(std::move(address)) {}

std::optional<MpdStatus> MpdPlayer::status()
{
    const std::optional<QList<MpdPair>> pairs = connection_.run(u"status"_s);
    if (!pairs)
        return std::nullopt;
    MpdStatus status;
    // Keys MPD leaves out keep their defaults: song stays empty and volume stays -1; keys not
    // listed are passed over.
    for (const auto& [key, value] : *pairs) {
        if (key == u"state")
            status.state = stateOf(value);
        else if (key == u"song")
            status.song = value.toInt();
        else if (key == u"playlistlength")
            status.length = value.toInt();
        else if (key == u"elapsed")
            status.elapsed = value.toDouble();
        else if (key == u"duration")
            status.duration = value.toDouble();
        else if (key == u"volume")
            status.volume = value.toInt();
    }
    return status;
}

std::optional<QList<MpdEntry>> MpdPlayer::entries()
{
    const std::optional<QList<MpdPair>> pairs = connection_.run(u"playlistinfo"_s);
    if (!pairs)
        return std::nullopt;
    return entriesOf(*pairs);
}

std::optional<MpdEntry> MpdPlayer::entry(int position)
{
    // A position beyond the list gives no entry, whether the command fails or its answer holds no
    // "file" line.
    const std::optional<QList<MpdPair>> pairs =
        connection_.run(mpdCommand(u"playlistinfo"_s, {QString::number(position)}));
    if (!pairs)
        return std::nullopt;
    const QList<MpdEntry> found = entriesOf(*pairs);
    return found.isEmpty() ? std::nullopt : std::optional(found.first());
}

bool MpdPlayer::run(const QString& name, const QStringList& arguments)
{
    return connection_.run(mpdCommand(name, arguments)).has_value();
}

qsizetype MpdPlayer::add(const QStringList& paths)
{
    QStringList commands;
    for (const QString& path : paths)
        commands.append(mpdCommand(u"add"_s, {uriOf(path)}));
    // Each path is its own "add" command; the result counts the true values runEach gives, so
    // three paths of which MPD refused one give 2.
    return connection_.runEach(commands).count(true);
}

QList<MpdEntry> MpdPlayer::entriesOf(const QList<MpdPair>& pairs) const
{
    QList<MpdEntry> entries;
    // A "file" key starts a new entry, and the keys after it fill that entry until the next
    // "file"; keys before any "file" are dropped.
    for (const auto& [key, value] : pairs) {
        if (key == u"file") {
            entries.append({pathOf(value), {}, {}, -1});
            continue;
        }
        if (entries.isEmpty())
            continue;
        MpdEntry& entry = entries.last();
        // A tag with several values comes once for each; the first one names the song.
        if (key == u"Artist" && entry.artist.isEmpty())
            entry.artist = value;
        else if (key == u"Title" && entry.title.isEmpty())
            entry.title = value;
        else if (key == u"duration")
            entry.seconds = int(std::lround(value.toDouble()));
        else if (key == u"Time" && entry.seconds < 0)
            entry.seconds = value.toInt();
    }
    return entries;
}

// MPD names its own songs relative to its music folder, and other files by their path.
QString MpdPlayer::pathOf(const QString& uri) const
{
    // An absolute path, a stream address or an unknown music folder leaves the name as it is;
    // "a/b.flac" under "/music" gives "/music/a/b.flac".
    if (uri.startsWith(u'/') || isStreamAddress(uri) || connection_.musicFolder().isEmpty())
        return uri;
    return QDir(connection_.musicFolder()).filePath(uri);
}

// MPD maps a file in its music folder to its own song itself.
QString MpdPlayer::uriOf(const QString& path) const
{
    return path.startsWith(u'/') ? u"file://"_s + QDir::cleanPath(path) : path;
}

} // namespace bridge
