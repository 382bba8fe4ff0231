#pragma once

#include "zephlo/bridge/MpdReply.h"
#include "zephlo/bridge/PlayerState.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <mutex>

struct mpd_connection;

namespace bridge {

// Where MPD listens. An empty host leaves it to libmpdclient, which reads MPD_HOST ("password@"
// in front when MPD asks for one) and MPD_PORT, else takes MPD's usual socket or port.
struct MpdServer {
    QByteArray host;
    unsigned port = 0;
};

// One connection to MPD and what the player does with it. MPD that greets the player is waited
// for as long as it keeps the connection, however busy the machine keeps it, until the player
// ends; every answer is bounded by readReply's bounds, and an answer that breaks them closes the
// connection. Refused commands are told in state().refusal with MPD's reason, and so are those
// the connection went with.
class MpdClient {
public:
    // The longest MPD may take to greet the player: a server that takes the connection and says
    // nothing is not answering.
    static constexpr unsigned kGreetingWaitMs = 3000;
    // How long MPD may keep the player waiting for an answer before it is told to be late.
    static constexpr qint64 kLateMs = 3000;
    // The longest the player waits for MPD to read a folder it was asked to update.
    static constexpr int kUpdateWaitMs = 30'000;

    MpdClient() = default;
    ~MpdClient();
    MpdClient(const MpdClient&) = delete;
    MpdClient& operator=(const MpdClient&) = delete;

    // Connects and reads MPD's state; false, with the link in the state and the connection
    // closed, when MPD cannot be reached, does not answer or shuts the player out.
    bool open(const MpdServer& server);
    void close(PlayerState::Link why);
    bool isOpen() const { return connection_ != nullptr; }
    int descriptor() const;
    const PlayerState& state() const { return state_; }

    // Reads the status, and the list when it changed; false when the connection went.
    bool refresh();

    // MPD's news: sends the wait, and reads what it brings once the descriptor is readable or
    // stopIdle was sent.
    bool startIdle();
    bool stopIdle();
    bool finishIdle();

    // The player's commands; each gives false when MPD did not do it.
    bool play(std::optional<int> entry = std::nullopt);
    bool pause(bool paused);
    bool stop();
    bool next();
    bool previous();
    bool seekCurrent(double seconds);
    bool seekEntry(int entry);
    bool setVolume(int volume);
    // Moves the volume by delta from where MPD has it now: another client may have moved it since
    // MPD last told the player.
    bool changeVolume(int delta);
    bool clear();
    // While MPD is stopped, the entry play starts from; MPD is not asked.
    void choose(int entry) { state_.chosen = entry; }
    // Adds the files or streams to the end of the list; what MPD does not take is refused. A
    // file in MPD's music folder that MPD does not know yet is added after MPD has read its
    // folder. Where MPD stops answering partway, the rest is refused, the first of it named.
    void add(const QStringList& paths);
    // Whether the command that adds the file or stream fits the longest line the player can
    // hand to MPD, as it is sent: its name in MPD's music folder or its file URL, quoted.
    bool carries(const QString& path) const;

    // A command from a new request: what MPD refused before is forgotten, unless kept.
    void forgetRefusal()
    {
        if (keepsRefusal_)
            return;
        state_.refusal.clear();
        refusals_ = 0;
    }
    // For commands given before what was told could be seen: they tell theirs after it.
    void keepRefusal(bool keep) { keepsRefusal_ = keep; }
    // Tells in state().refusal what the current request could not do, the first of count things.
    void refuse(const QString& refusal, qsizetype count = 1);

    // Whether MPD has kept the player waiting for an answer kLateMs or longer by nowMs, on
    // PlayerState's clock. May be asked from any thread.
    bool isLate(qint64 nowMs) const;
    // For a player that ends; from any thread. A list is handed over no further than the track at
    // hand, MPD's reading of a folder is no longer waited for, and nothing more is read of MPD:
    // only the commands already given go.
    void end();
    // Whether end was asked for; from any thread.
    bool isEnding() const { return ending_; }
    // For a player that ends while MPD keeps it waiting; from any thread. The wait ends at once,
    // with the connection, nothing more is sent, and no other connection is opened.
    void abandon();

    // Marks the reading of a list to hand to MPD, for as long as it lasts: the time it takes is
    // the player's own, not time MPD keeps the player waiting.
    class ListReading {
    public:
        explicit ListReading(MpdClient& client);
        ~ListReading();
        ListReading(const ListReading&) = delete;
        ListReading& operator=(const ListReading&) = delete;

    private:
        MpdClient& client_;
    };
    // How long lists were read in all by nowMs, on PlayerState's clock; from any thread.
    qint64 listReadingMs(qint64 nowMs) const;

private:
    // Sends with send, then reads the answer; false when MPD refused it or the connection went.
    bool run(const std::function<bool(mpd_connection*)>& send, const QString& what,
             const std::function<void(const mpd_pair&)>& each = {});
    bool maySend() const;
    // Takes a failed answer into the state: a refusal, or a connection that has to go.
    void failed(ReplyEnd end, const QString& what);
    // Closes a connection on which MPD refused the player's own reading, saying why.
    void readingRefused();
    // What the status tells of the list and of MPD's reading of its folders.
    struct Numbers {
        unsigned queueVersion = 0;
        unsigned queueLength = 0;
        unsigned updateJob = 0;
    };
    // what names the command the reading is for, to tell when it fails; none for the player's own.
    bool readStatus(Numbers& numbers, const QString& what = {});
    bool readQueue(const Numbers& numbers);
    // Asks with send for entries of the list, and hands each to each.
    bool readEntries(const std::function<bool(mpd_connection*)>& send,
                     const std::function<void(unsigned position, MpdEntry entry)>& each);
    QString uriOf(const QString& path) const;
    QString pathOf(const QString& uri) const;
    // A file in the music folder that MPD does not know yet: MPD reads its folder first.
    bool updateFolderOf(const QString& uri);

    mpd_connection* connection_ = nullptr;
    // The connection's socket, for abandon, which may come from another thread while the
    // connection opens or closes.
    std::mutex socketMutex_;
    int socket_ = -1;
    std::atomic<bool> abandoned_ = false;
    std::atomic<bool> ending_ = false;
    // Since when the player waits for MPD's answer, on PlayerState's clock; -1 while it does not.
    std::atomic<qint64> awaitedSinceMs_ = -1;
    // The lists read, for listReadingMs: since when one is read, -1 while none is, and how long
    // those before took.
    mutable std::mutex readingMutex_;
    qint64 readingSinceMs_ = -1;
    qint64 readMs_ = 0;
    PlayerState state_;
    QString musicFolder_;
    unsigned queueVersion_ = 0;
    bool queueRead_ = false;
    // Whether MPD_HOST gives MPD a password: without one, MPD that refuses to be read asks for one.
    bool givesPassword_ = false;
    // MPD's reason for the command it refused last, and its number for it.
    QString lastReason_;
    int lastServerError_ = 0;
    // What the current request had refused: the first, and how many in all.
    QString firstRefusal_;
    qsizetype refusals_ = 0;
    bool keepsRefusal_ = false;
};

} // namespace bridge
