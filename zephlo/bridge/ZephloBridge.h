#pragma once

#include "platform/system/MessageWindow.h"
#include "zephlo/bridge/MpdSession.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <optional>

namespace bridge {

// The player: a window of class "Zephlo v1.x" that does what the player's messages ask with
// MPD's player and list, and keeps its title on the entry MPD plays, or on what keeps MPD from
// playing. A posted command goes to MPD without waiting; a sent message is answered from what
// the player knows of MPD once the commands before it are done, or after kCommandWaitMs at
// most, so that a question after a command sees what it did; what MPD has not done by then is
// answered from the last state the player knows, and at once while MPD is still at it (a long
// list to take or to read), so that the remote control, which waits for the answer, is never
// held long. A path to queue is answered at once, and a playlist file read with its tracks on
// MPD's thread. While MPD is away nothing waits. The playlist file it is asked for is written to
// playlistFile, where the remote control looks for it.
class ZephloBridge : public QObject {
    Q_OBJECT

public:
    // Well within the 80 ms the program's status poll waits for its answer.
    static constexpr int kCommandWaitMs = 50;
    // How often the title is brought up to date with whether MPD is late with an answer, which
    // no news of MPD's tells.
    static constexpr int kLateWatchMs = 1000;

    ZephloBridge(const MpdServer& server, const QString& playlistFile, QObject* parent = nullptr);

    // 0 when the window could not register.
    std::int32_t handle() const { return window_.handle(); }
    // What the remote control's close asks: MPD stops, and closeRequested follows.
    void close();

signals:
    // The player was asked to close; it goes once the message is handled.
    void closeRequested();

private:
    std::optional<std::int32_t> receive(const platform::WindowMessage& message);
    void command(std::int32_t number);
    std::int32_t request(std::int32_t number, std::int32_t argument);
    std::int32_t queue(const QByteArray& path);
    enum class Refusals { Forget, Keep };
    void play(Refusals refusals = Refusals::Forget);
    void togglePause();
    void step(int delta);
    void changeVolume(int delta);
    std::int32_t outputTime(std::int32_t what);
    void seek(std::int32_t milliseconds);
    void jump(std::int32_t entry);
    std::int32_t writePlaylist();
    // A command of the remote control: what MPD refused before is forgotten.
    void command(MpdSession::Job job);
    void showTitle();

    MpdSession mpd_;
    const QString playlistFile_;
    // Relative paths to queue are taken from here; the remote control may change it.
    QString currentFolder_;
    // Paths that come a character at a time, until the 0 that ends them.
    QByteArray queueCharacters_;
    QByteArray folderCharacters_;
    QTimer lateWatch_;
    // Last: it registers once the rest is ready to answer.
    platform::MessageWindow window_;
};

} // namespace bridge
