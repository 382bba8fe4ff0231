#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>

namespace platform::testing {

// An MPD of the test's own: it plays into a null output in real time and keeps its socket, its
// state, its database and its log in a temporary folder, so that it never meets the user's MPD
// nor another test's. Its music folder starts empty.
class PrivateMpd {
public:
    // The mpd program on the search path; empty when it is not installed (Debian package mpd).
    static QString program();

    PrivateMpd();
    // Ends MPD.
    ~PrivateMpd();
    PrivateMpd(const PrivateMpd&) = delete;
    PrivateMpd& operator=(const PrivateMpd&) = delete;

    struct Setup {
        // A client that gives none may only read.
        QString password = {};
        // MPD listens on a free port of this machine's loopback address too.
        bool listensOnPort = false;
        // The most entries MPD's list holds; 0 leaves MPD's own limit.
        int maxPlaylistLength = 0;
        // The most KiB an answer of MPD's may take before MPD drops its client; 0 leaves MPD's own
        // limit (8 MiB).
        int maxOutputBufferKiB = 0;
        // A client that gives no password may do nothing at all, not even read.
        bool nothingWithoutPassword = false;
        // What a client that gives the password may do, in the words of MPD's configuration.
        QString passwordRights = QStringLiteral("read,add,control");
        // MPD writes each command it is given to its log, for commands().
        bool logsCommands = false;
    };

    // Starts MPD and waits until it answers on its socket, a minute at most. Started again,
    // MPD takes up its list and state where it left them.
    bool start(const Setup& setup);
    bool start() { return start(Setup{}); }
    // Ends MPD, as the system ending it would: it saves its state first.
    void stop();
    // Ends MPD at once, paused or not, as a crash would: its clients' connections close.
    void kill();
    // Stops MPD where it stands, once it is stopped whole, and lets it go on, as a machine too
    // busy for it would: its clients' connections stay, and nothing it is sent meanwhile is
    // answered.
    void pause();
    void resume();

    QString socketPath() const;
    // 0 unless MPD listens on a port.
    std::uint16_t port() const { return port_; }
    QString musicFolder() const;
    // What MPD wrote to its log, for a test's failure message.
    QString log() const;
    // The commands MPD was given by all its clients, in the order it took them, as its log tells
    // them once started with logsCommands; each as its client wrote it.
    QStringList commands() const;

private:
    bool launch(const Setup& setup);
    bool writeConfiguration(const Setup& setup) const;
    bool answers() const;

    QTemporaryDir folder_;
    QProcess process_;
    std::uint16_t port_ = 0;
};

} // namespace platform::testing
