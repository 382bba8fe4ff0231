#include "zephlo/bridge/MpdClient.h"

#include "zephlo/bridge/StreamAddress.h"

#include <mpd/client.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>

using namespace Qt::StringLiterals;

namespace bridge {

namespace {

constexpr unsigned kNews = MPD_IDLE_QUEUE | MPD_IDLE_PLAYER | MPD_IDLE_MIXER | MPD_IDLE_OPTIONS | MPD_IDLE_UPDATE;
constexpr int kUpdatePollMs = 50;
// libmpdclient bounds each wait for MPD; once MPD has greeted, the bound is one no MPD that keeps
// the connection reaches, so that a busy MPD's late answer is taken: a command given up closes
// the connection, and whatever it did is then unknown. The player's end, not a clock, ends the
// wait (abandon).
constexpr unsigned kAnswerWaitMs = std::numeric_limits<int>::max();
// What a user who meets MPD's full list needs to know to raise its limit.
const QString kPlaylistLimit = QStringLiteral(" (MPD's playlist limit, max_playlist_length, is 16,384 by default)");
// MPD drops a client whose answer outgrows its output buffer (max_output_buffer_size, 8 MiB by
// default), and a list may hold hundreds of thousands of entries: it is read this many entries
// an answer, which leaves each entry 32 KiB, more than the longest path and its tags take.
constexpr unsigned kEntriesPerAnswer = 256;
// libmpdclient builds no command line longer than 4 KiB with its end, and a command it cannot
// send loses the player its connection, with the rest of a list; MPD itself reads 8 KiB a line.
constexpr qsizetype kLongestCommandLine = 4096;
// The tags the player shows: MPD sends no others, so that the list's answers stay short.
constexpr mpd_tag_type kShownTags[] = {MPD_TAG_ARTIST, MPD_TAG_TITLE};

bool is(const mpd_pair& pair, const char* name) { return std::strcmp(pair.name, name) == 0; }

QString text(const char* value) { return value ? QString::fromUtf8(value) : QString(); }

QString mpdRefused(const QString& what) { return u"MPD refused "_s + what; }

QString mpdDidNotAnswer(const QString& what) { return u"MPD did not answer when asked "_s + what; }

// Marks the time the player waits for MPD's answer, for isLate.
class Awaited {
public:
    explicit Awaited(std::atomic<qint64>& sinceMs) : sinceMs_(sinceMs) { sinceMs_ = PlayerState::clockMs(); }
    ~Awaited() { sinceMs_ = -1; }
    Awaited(const Awaited&) = delete;
    Awaited& operator=(const Awaited&) = delete;

private:
    std::atomic<qint64>& sinceMs_;
};

PlayerState::Play playOf(mpd_state state)
{
    switch (state) {
    case MPD_STATE_PLAY:
        return PlayerState::Play::Playing;
    case MPD_STATE_PAUSE:
        return PlayerState::Play::Paused;
    default:
        return PlayerState::Play::Stopped;
    }
}

// Whether a failed connection found nobody to answer at all: no MPD to hand anything.
bool nobodyListens(mpd_connection* connection)
{
    switch (mpd_connection_get_error(connection)) {
    case MPD_ERROR_OOM:
    case MPD_ERROR_RESOLVER:
        return true;
    case MPD_ERROR_SYSTEM:
        switch (mpd_connection_get_system_error(connection)) {
        case ECONNREFUSED:
        case ENOENT:
        case ENOTDIR:
        case EACCES:
        case EHOSTUNREACH:
        case EHOSTDOWN:
        case ENETUNREACH:
        case ENETDOWN:
        case EADDRNOTAVAIL:
            return true;
        default:
            return false;
        }
    default:
        return false;
    }
}

// What a connection that failed tells of MPD.
PlayerState::Link linkOf(mpd_connection* connection)
{
    // libmpdclient hands MPD the password MPD_HOST holds before it hands over the connection.
    if (mpd_connection_get_error(connection) == MPD_ERROR_SERVER
        && mpd_connection_get_server_error(connection) == MPD_SERVER_ERROR_PASSWORD)
        return PlayerState::Link::PasswordRefused;
    // One that nobody listens for, or that cannot be reached, is not running. Any other is there
    // but not answering: it takes the connection and says nothing, says what MPD would not, or
    // drops it, as an MPD too busy to greet the player in time may.
    return nobodyListens(connection) ? PlayerState::Link::Missing : PlayerState::Link::NotAnswering;
}

} // namespace

MpdClient::~MpdClient()
{
    if (connection_)
        mpd_connection_free(connection_);
}

bool MpdClient::open(const MpdServer& server)
{
    close(PlayerState::Link::Connecting);
    mpd_connection* connection = mpd_connection_new(server.host.isEmpty() ? nullptr : server.host.constData(),
                                                    server.port, kGreetingWaitMs);
    if (!connection) {
        state_.link = PlayerState::Link::Missing;
        return false;
    }
    if (mpd_connection_get_error(connection) != MPD_ERROR_SUCCESS) {
        state_.link = linkOf(connection);
        mpd_connection_free(connection);
        return false;
    }
    mpd_connection_set_timeout(connection, kAnswerWaitMs);
    {
        const std::lock_guard lock(socketMutex_);
        if (abandoned_) {
            mpd_connection_free(connection);
            state_.link = PlayerState::Link::NotAnswering;
            return false;
        }
        connection_ = connection;
        socket_ = mpd_connection_get_fd(connection);
    }
    state_.link = PlayerState::Link::Ready;
    queueRead_ = false;
    const mpd_settings* settings = mpd_connection_get_settings(connection);
    givesPassword_ = settings && mpd_settings_get_password(settings);
    // An MPD too old to be asked sends every tag, which only makes its answers longer.
    if (!run(
            [](mpd_connection* c) {
                return mpd_command_list_begin(c, false) && mpd_send_clear_tag_types(c)
                       && mpd_send_enable_tag_types(c, kShownTags, unsigned(std::size(kShownTags)))
                       && mpd_command_list_end(c);
            },
            {})
        && !connection_)
        return false;
    // MPD tells its music folder only to a client on its socket, the only one that may add
    // files by their path.
    musicFolder_.clear();
    if (!run([](mpd_connection* c) { return mpd_send_command(c, "config", nullptr); }, {},
             [this](const mpd_pair& pair) {
                 if (is(pair, "music_directory"))
                     musicFolder_ = QString::fromUtf8(pair.value);
             })
        && !connection_)
        return false;
    return refresh();
}

void MpdClient::close(PlayerState::Link why)
{
    if (connection_) {
        // The socket closes here, and its number may be another's at once.
        const std::lock_guard lock(socketMutex_);
        mpd_connection_free(connection_);
        connection_ = nullptr;
        socket_ = -1;
    }
    const QString refusal = state_.refusal;
    state_ = {};
    state_.link = why;
    state_.refusal = refusal;
}

int MpdClient::descriptor() const { return connection_ ? mpd_connection_get_fd(connection_) : -1; }

bool MpdClient::refresh()
{
    // What MPD does now is shown to no one once the player ends.
    if (ending_)
        return isOpen();
    Numbers numbers;
    if (!readStatus(numbers))
        return false;
    const bool queueChanged = !queueRead_ || numbers.queueVersion != queueVersion_;
    if (queueChanged && !readQueue(numbers))
        return false;
    // Once MPD plays, it is at an entry of its own; a list cut short may no longer reach the one
    // chosen.
    if (state_.play != PlayerState::Play::Stopped || (state_.chosen && *state_.chosen >= state_.length()))
        state_.chosen.reset();
    return true;
}

bool MpdClient::readStatus(Numbers& numbers, const QString& what)
{
    mpd_status* status = mpd_status_begin();
    double duration = 0;
    const bool read = run(mpd_send_status, what, [&](const mpd_pair& pair) {
        mpd_status_feed(status, &pair);
        // Finer than the whole seconds of the status's own time.
        if (is(pair, "duration"))
            duration = std::atof(pair.value);
    });
    if (read) {
        state_.play = playOf(mpd_status_get_state(status));
        const int song = mpd_status_get_song_pos(status);
        state_.song = song >= 0 ? std::optional(song) : std::nullopt;
        state_.elapsed = mpd_status_get_elapsed_ms(status) / 1000.0;
        state_.elapsedAtMs = PlayerState::clockMs();
        state_.duration = duration > 0 ? duration : double(mpd_status_get_total_time(status));
        state_.volume = mpd_status_get_volume(status);
        numbers.queueVersion = mpd_status_get_queue_version(status);
        numbers.queueLength = mpd_status_get_queue_length(status);
        numbers.updateJob = mpd_status_get_update_id(status);
    }
    mpd_status_free(status);
    if (!read && connection_)
        readingRefused();
    return read;
}

// Once the list has been read, only the entries changed since are asked for, where MPD has them
// now; the list is cut or lengthened to MPD's length. Should the list change while it is read,
// its version is newer than the one kept, and MPD's news has it read again.
bool MpdClient::readQueue(const Numbers& numbers)
{
    const bool changesOnly = queueRead_ && state_.queue;
    QList<MpdEntry> entries = changesOnly ? *state_.queue : QList<MpdEntry>();
    entries.resize(numbers.queueLength);
    const auto take = [&entries](unsigned position, MpdEntry entry) {
        if (position < unsigned(entries.size()))
            entries[position] = std::move(entry);
    };
    for (unsigned start = 0; start < numbers.queueLength; start += kEntriesPerAnswer) {
        const unsigned end = std::min(numbers.queueLength, start + kEntriesPerAnswer);
        const unsigned since = queueVersion_;
        const auto send = [&](mpd_connection* c) {
            return changesOnly ? mpd_send_queue_changes_meta_range(c, since, start, end)
                               : mpd_send_list_queue_range_meta(c, start, end);
        };
        if (!readEntries(send, take))
            return false;
    }
    state_.queue = std::move(entries);
    queueVersion_ = numbers.queueVersion;
    queueRead_ = true;
    return true;
}

bool MpdClient::readEntries(const std::function<bool(mpd_connection*)>& send,
                            const std::function<void(unsigned position, MpdEntry entry)>& each)
{
    mpd_song* song = nullptr;
    const auto take = [&] {
        if (!song)
            return;
        MpdEntry entry{pathOf(text(mpd_song_get_uri(song))), text(mpd_song_get_tag(song, MPD_TAG_ARTIST, 0)),
                       text(mpd_song_get_tag(song, MPD_TAG_TITLE, 0)), -1};
        const unsigned ms = mpd_song_get_duration_ms(song);
        if (ms > 0)
            entry.seconds = int(std::lround(ms / 1000.0));
        each(mpd_song_get_pos(song), std::move(entry));
        mpd_song_free(song);
        song = nullptr;
    };
    const bool read = run(send, {}, [&](const mpd_pair& pair) {
        if (song && mpd_song_feed(song, &pair))
            return;
        take();
        song = mpd_song_begin(&pair);
    });
    take();
    return read;
}

bool MpdClient::startIdle() { return maySend() && mpd_send_idle_mask(connection_, mpd_idle(kNews)); }

bool MpdClient::stopIdle() { return maySend() && mpd_send_noidle(connection_); }

bool MpdClient::finishIdle()
{
    if (!connection_)
        return false;
    ReplyEnd end = ReplyEnd::Done;
    {
        const Awaited awaited(awaitedSinceMs_);
        end = readReply(connection_);
    }
    if (end != ReplyEnd::Done) {
        failed(end, {});
        if (connection_)
            readingRefused();
        return false;
    }
    return refresh();
}

// MPD refuses the player its status or its news at once each time it is asked, as long as the
// connection lasts: the player says why and tries again on a new connection later, as for an MPD
// that is not running, where asking on would keep it and MPD busy without end.
void MpdClient::readingRefused()
{
    if (lastServerError_ != MPD_SERVER_ERROR_PERMISSION)
        close(PlayerState::Link::NotAnswering);
    else
        close(givesPassword_ ? PlayerState::Link::ReadRefused : PlayerState::Link::PasswordNeeded);
}

bool MpdClient::run(const std::function<bool(mpd_connection*)>& send, const QString& what,
                    const std::function<void(const mpd_pair&)>& each)
{
    if (!connection_)
        return false;
    ReplyEnd end = ReplyEnd::Done;
    {
        const Awaited awaited(awaitedSinceMs_);
        end = maySend() && send(connection_) ? readReply(connection_, each) : ReplyEnd::Broken;
    }
    if (end == ReplyEnd::Done)
        return true;
    failed(end, what);
    return false;
}

void MpdClient::failed(ReplyEnd end, const QString& what)
{
    if (end == ReplyEnd::Refused) {
        lastReason_ = text(mpd_connection_get_error_message(connection_));
        lastServerError_ = mpd_connection_get_server_error(connection_);
        if (mpd_connection_clear_error(connection_)) {
            if (!what.isEmpty())
                refuse(mpdRefused(what + u": "_s + lastReason_));
            return;
        }
    }
    // A connection that breaks off an answer, or gives one that is not MPD's, is a server that
    // does not answer; when MPD is gone, connecting again tells so. The command may have been
    // done or not: it is told, never lost without a word.
    if (!what.isEmpty())
        refuse(mpdDidNotAnswer(what));
    close(PlayerState::Link::NotAnswering);
}

void MpdClient::refuse(const QString& refusal, qsizetype count)
{
    const bool first = refusals_ == 0;
    refusals_ += count;
    if (first)
        firstRefusal_ = refusal;
    state_.refusal = refusals_ == 1 ? firstRefusal_
                                    : firstRefusal_ + u" (and %1 more)"_s.arg(refusals_ - 1);
}

bool MpdClient::play(std::optional<int> entry)
{
    if (entry)
        return run([&](mpd_connection* c) { return mpd_send_play_pos(c, unsigned(*entry)); }, u"to play"_s);
    return run(mpd_send_play, u"to play"_s);
}

bool MpdClient::pause(bool paused)
{
    return run([&](mpd_connection* c) { return mpd_send_pause(c, paused); }, u"to pause"_s);
}

bool MpdClient::stop() { return run(mpd_send_stop, u"to stop"_s); }

bool MpdClient::next() { return run(mpd_send_next, u"to go on"_s); }

bool MpdClient::previous() { return run(mpd_send_previous, u"to go back"_s); }

bool MpdClient::seekCurrent(double seconds)
{
    return run([&](mpd_connection* c) { return mpd_send_seek_current(c, float(seconds), false); }, u"to seek"_s);
}

bool MpdClient::seekEntry(int entry)
{
    return run([&](mpd_connection* c) { return mpd_send_seek_pos(c, unsigned(entry), 0); }, u"to jump"_s);
}

bool MpdClient::setVolume(int volume)
{
    return run([&](mpd_connection* c) { return mpd_send_set_volume(c, unsigned(volume)); }, u"to set the volume"_s);
}

bool MpdClient::changeVolume(int delta)
{
    // The step is a command of its own from the moment its reading begins: a connection that
    // goes then takes it, and it is told.
    Numbers numbers;
    return readStatus(numbers, u"to set the volume"_s) && state_.volume >= 0
           && setVolume(std::clamp(state_.volume + delta, 0, 100));
}

bool MpdClient::clear() { return run(mpd_send_clear, u"to clear its list"_s); }

bool MpdClient::isLate(qint64 nowMs) const
{
    const qint64 since = awaitedSinceMs_;
    return since >= 0 && nowMs - since >= kLateMs;
}

void MpdClient::end() { ending_ = true; }

// An abandoned connection is shut: a command would only fail there, and its write would raise
// SIGPIPE.
bool MpdClient::maySend() const { return connection_ && !abandoned_; }

void MpdClient::abandon()
{
    const std::lock_guard lock(socketMutex_);
    abandoned_ = true;
    if (socket_ >= 0)
        ::shutdown(socket_, SHUT_RDWR);
}

MpdClient::ListReading::ListReading(MpdClient& client) : client_(client)
{
    const std::lock_guard lock(client_.readingMutex_);
    client_.readingSinceMs_ = PlayerState::clockMs();
}

MpdClient::ListReading::~ListReading()
{
    const std::lock_guard lock(client_.readingMutex_);
    client_.readMs_ += PlayerState::clockMs() - client_.readingSinceMs_;
    client_.readingSinceMs_ = -1;
}

qint64 MpdClient::listReadingMs(qint64 nowMs) const
{
    const std::lock_guard lock(readingMutex_);
    return readMs_ + (readingSinceMs_ >= 0 ? nowMs - readingSinceMs_ : 0);
}

void MpdClient::add(const QStringList& paths)
{
    for (qsizetype next = 0; next < paths.size() && connection_ && !ending_; ++next) {
        const QString& path = paths[next];
        const QString uri = uriOf(path);
        const QByteArray bytes = uri.toUtf8();
        const auto send = [&](mpd_connection* c) { return mpd_send_add(c, bytes.constData()); };
        // Refused as unknown, it is asked again once MPD has read its folder.
        bool done = run(send, {});
        if (!done && connection_ && lastServerError_ == MPD_SERVER_ERROR_NO_EXIST && updateFolderOf(uri))
            done = run(send, {});
        if (done)
            continue;
        if (!connection_) {
            // The connection went partway (MPD gone, or what it sent not MPD's): the rest of the
            // list is told, not lost without a word while the player connects again. The track
            // asked for last may still reach MPD, which can read the command after the connection
            // is gone.
            refuse(mpdDidNotAnswer(u"to queue "_s + path), paths.size() - next);
            return;
        }
        if (lastServerError_ == MPD_SERVER_ERROR_PLAYLIST_MAX) {
            // A full list takes none of the rest either: asking for each would only cost time.
            refuse(mpdRefused(path + u": "_s + lastReason_ + kPlaylistLimit), paths.size() - next);
            return;
        }
        refuse(mpdRefused(path + u": "_s + lastReason_));
    }
}

bool MpdClient::carries(const QString& path) const
{
    const QByteArray uri = uriOf(path).toUtf8();
    // add "<uri>" and the line's end, each quote and backslash of the URI escaped.
    const qsizetype escapes = uri.count('"') + uri.count('\\');
    return qsizetype(sizeof("add \"\"\n") - 1) + uri.size() + escapes <= kLongestCommandLine;
}

QString MpdClient::uriOf(const QString& path) const
{
    if (!path.startsWith(u'/'))
        return path;
    const QString clean = QDir::cleanPath(path);
    // MPD knows the files of its music folder by their names in it.
    if (!musicFolder_.isEmpty()) {
        const QString folder = QDir::cleanPath(musicFolder_) + u'/';
        if (clean.startsWith(folder))
            return clean.mid(folder.size());
    }
    return u"file://"_s + clean;
}

// MPD names its own songs relative to its music folder, and other files by their path.
QString MpdClient::pathOf(const QString& uri) const
{
    if (uri.startsWith(u"file://"_s))
        return uri.mid(7);
    if (uri.startsWith(u'/') || isStreamAddress(uri) || musicFolder_.isEmpty())
        return uri;
    return QDir(musicFolder_).filePath(uri);
}

bool MpdClient::updateFolderOf(const QString& uri)
{
    if (uri.startsWith(u"file://"_s) || uri.startsWith(u'/') || isStreamAddress(uri))
        return false;
    const QString folder = QFileInfo(uri).path();
    const QByteArray bytes = (folder == u"."_s ? QString() : folder).toUtf8();
    unsigned job = 0;
    if (!run([&](mpd_connection* c) { return mpd_send_update(c, bytes.isEmpty() ? nullptr : bytes.constData()); },
             u"to read its folder "_s + folder,
             [&](const mpd_pair& pair) {
                 if (is(pair, "updating_db"))
                     job = unsigned(std::atoll(pair.value));
             }))
        return false;
    const QDeadlineTimer deadline(kUpdateWaitMs);
    while (!deadline.hasExpired() && !ending_) {
        Numbers numbers;
        if (!readStatus(numbers))
            return false;
        // MPD runs one reading at a time, in the order asked, and numbers them upwards.
        if (numbers.updateJob == 0 || numbers.updateJob > job)
            return true;
        QThread::msleep(kUpdatePollMs);
    }
    refuse(mpdRefused(u"to read its folder "_s + folder + u" in time"_s));
    return false;
}

} // namespace bridge
