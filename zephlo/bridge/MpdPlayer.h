#pragma once

#include "zephlo/bridge/MpdConnection.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace bridge {

struct MpdStatus {
    enum class State { Stopped, Playing, Paused };

    State state = State::Stopped;
    // The entry MPD plays or stopped at, counted from 0; nothing at the end of the list.
    std::optional<int> song;
    int length = 0;
    // Seconds into the song and its length; known while it plays or is paused.
    double elapsed = 0;
    double duration = 0;
    // -1 when MPD has no volume to set.
    int volume = -1;
};

// An entry of MPD's list.
struct MpdEntry {
    // A path in the file system, or the address of a stream.
    QString path;
    QString artist;
    QString title;
    // Whole seconds; -1 when unknown.
    int seconds = -1;
};

// MPD's player and its list, in the terms the bridge needs.
class MpdPlayer {
public:
    explicit MpdPlayer(MpdAddress address);

    std::optional<MpdStatus> status();
    std::optional<QList<MpdEntry>> entries();
    std::optional<MpdEntry> entry(int position);
    // True when MPD did it.
    bool run(const QString& name, const QStringList& arguments = {});
    // Adds the files or streams to the end of the list; gives how many MPD took.
    qsizetype add(const QStringList& paths);

private:
    QList<MpdEntry> entriesOf(const QList<MpdPair>& pairs) const;
    QString pathOf(const QString& uri) const;
    QString uriOf(const QString& path) const;

    MpdConnection connection_;
};

} // namespace bridge
