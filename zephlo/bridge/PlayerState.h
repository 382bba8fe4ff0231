#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace bridge {

// An entry of MPD's list.
struct MpdEntry {
    // A path in the file system, or the address of a stream.
    QString path;
    QString artist;
    QString title;
    // Whole seconds; -1 when unknown.
    int seconds = -1;

    bool operator==(const MpdEntry&) const = default;
};

// What the player knows of MPD, kept up to date by MPD's own news, so that a question is
// answered from here at once and never waits for MPD.
struct PlayerState {
    // MPD may shut the player out for its password: one it refuses, none where MPD asks for one,
    // or one that gives no right to read what MPD plays.
    enum class Link { Connecting, Missing, NotAnswering, PasswordRefused, PasswordNeeded, ReadRefused, Ready };
    enum class Play { Stopped, Playing, Paused };

    Link link = Link::Connecting;
    Play play = Play::Stopped;
    // The entry MPD plays or stopped at, counted from 0; nothing at the end of the list.
    std::optional<int> song;
    // MPD steps only while it plays: stopped, the player keeps the entry play starts from that
    // the user chose, until MPD plays or its list no longer reaches the entry.
    std::optional<int> chosen;
    // Seconds into the song when it was read, at elapsedAtMs on the monotonic clock, and its
    // length; known while it plays or is paused.
    double elapsed = 0;
    qint64 elapsedAtMs = 0;
    double duration = 0;
    // -1 when MPD has no volume to set.
    int volume = -1;
    // Nothing while MPD cannot be asked.
    std::optional<QList<MpdEntry>> queue;
    // What MPD refused of the last command, with its reason; empty when it did all.
    QString refusal;
    // The refusal tells what was lost with an MPD found gone, or left waiting for it: it is told
    // while MPD stays gone, in place of only saying that MPD is not running.
    bool refusalTellsLoss = false;
    // MPD keeps the player waiting for an answer long past what it takes, at the first connection
    // or later: it is still waited for.
    bool late = false;

    // The monotonic clock that elapsedAtMs is read on.
    static qint64 clockMs();

    int length() const { return queue ? int(queue->size()) : 0; }
    // The entry the player is at: the one chosen, else MPD's own.
    int entry() const { return chosen.value_or(song.value_or(0)); }
    // Seconds into the song now.
    double elapsedAt(qint64 nowMs) const;
    // What keeps the player from doing what it is asked, for its title; empty when nothing.
    QString problem() const;
    // Why MPD shuts the player out over such a link; empty when it does not.
    static QString shutOut(Link link);
};

} // namespace bridge
