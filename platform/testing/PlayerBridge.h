#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace platform::testing {

// Our player program, for tests that play through MPD: a copy of it runs from a folder of its
// own, and keeps its playlist file in the test's data folder (JUBILOX_HOME), so that tests
// running at once each have theirs. It
// finds its libraries where it was built, registers its window in the test's window folder and
// talks to the MPD that mpdHost and mpdPort name, as MPD_HOST and MPD_PORT would.
class PlayerBridge {
public:
    PlayerBridge(const QString& program, const QString& mpdHost, const QString& mpdPort = {});
    // Ends the player.
    ~PlayerBridge();
    PlayerBridge(const PlayerBridge&) = delete;
    PlayerBridge& operator=(const PlayerBridge&) = delete;

    // Starts the player and waits until its window is there, ten seconds at most.
    bool start();
    // Starts another copy of the player from the same file and waits until it ends; its exit
    // code, or -1 when it did not end within ten seconds.
    int runAgain();
    // Waits until the player has ended, ten seconds at most.
    bool waitFinished();
    // How the player ended: a signal that killed it is a crash.
    QProcess::ExitStatus exitStatus() const { return process_.exitStatus(); }

    // The running player's process, to look at from outside.
    qint64 processId() const { return process_.processId(); }
    // The player's program file and its folder.
    QString programFile() const;
    QString folder() const { return folder_.path(); }

private:
    void prepare(QProcess& process) const;

    QString program_;
    QString mpdHost_;
    QString mpdPort_;
    QTemporaryDir folder_;
    QProcess process_;
};

} // namespace platform::testing
