#pragma once

#include "platform/core/Flags.h"

#include <QString>

#include <cstdint>

// Remote control of the external player: every member finds the player's window again (its
// class "Zephlo v1.x"), so the player may be started, closed or restarted at any time, and
// posts or sends it messages. A send waits one second at most for the player's answer; no
// answer, or no player, reads as 0. Paths and the characters of a path go to the player as the
// bytes of their UTF-8 text. The members keep their order: it is the class's interface.
class clsZephlo {
public:
    using Flag = platform::Flag;

    // Queues the lines of every list file in cPath that matches the pattern cListFile, except
    // blank lines and lines beginning with "#". Any failure raises error -1.
    void ZephloQueueListFile(const QString& cPath, const QString& cListFile, Flag bDeleteWhenDone) const;
    // Puts the player's window at (x, y) in screen pixels, above all others.
    void ZephloMove(std::int16_t x, std::int16_t y) const;
    void ZephloShowPlayList() const;
    void ZephloPrevious() const;
    void ZephloPlay() const;
    void ZephloFadeToStop() const;
    void ZephloVolumeDown() const;
    void ZephloVolumeUp() const;
    // The player toggles its pause.
    void ZephloPause() const;
    void ZephloStop() const;
    void ZephloNext() const;
    void ZephloClearPlayList() const;
    void ZephloJumpToTime(std::int32_t nTime) const;
    void ZephloChangePath(const QString& cPath) const;
    // 0: the position of the playing track in whole seconds (halves to even); 1: its length in
    // seconds.
    std::int32_t ZephloGetOutPutTime(std::uint8_t b0SongPos1SongLen) const;
    // 0 when the player is not running.
    std::int32_t GetZephloHandle() const;
    // The player adds the file, or the tracks of the playlist file, to its list.
    void ZephloQueueIt(const QString& cPath) const;
    // "Stopped", "Playing", "Paused" or "Screwed"; empty when the player is not running.
    QString IsZephloPlaying() const;
    // The path of the track the player plays, from the list it writes into the data folder;
    // cZephloPath becomes the path of that list. Empty when no list written for this call can
    // be read.
    QString GetCurrentSong(QString& cZephloPath) const;
    // True at once when the player runs; else starts the program file cPath. A program that
    // cannot be started raises an error.
    Flag LaunchZephlo(const QString& cPath) const;
    QString ZephloGetVersion() const;
    void ZephloStartPlay() const;
    // Empty when the player is not running.
    QString GetZephloTitle() const;
    // Has the player write its list into the data folder, as for GetCurrentSong; -1 when it did,
    // else 0.
    std::int32_t ZephloWritePlaylist(QString& cZephloPath) const;
    void ZephloShowEQ() const;
    // nPos counts from 1.
    void ZephloJumpToListPos(std::int32_t nPos) const;
    std::int32_t GetPlaylistTrackCount() const;
    // Counted from 1.
    std::int32_t GetPlaylistTrackPos() const;
    // A value that means something only inside the player, handed on unchanged.
    std::int32_t GetPlaylistTrackFileName() const;
    void ZephloKill() const;
    void ZephloPreferences() const;
    void ZephloQueueItOld(const QString& cPath) const;
};
