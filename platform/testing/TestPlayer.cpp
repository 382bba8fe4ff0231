/*
 * Simulates the external player behind a message window that runs on its own thread. Every message
 * enters through receive, which logs it, wakes any waiter and then hands it to command, request or
 * queue, or handles the show and close cases itself. The test thread sets the script and reads the
 * state through the same mutex the window thread holds while answering. A queued playlist file is
 * expanded into its tracks, and a write-playlist request saves the current list as an extended M3U
 * file.
 */
#include "platform/testing/TestPlayer.h"

#include "platform/files/AppFolder.h"
#include "platform/files/PlaylistLines.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace platform::testing {

namespace {

// The player's messages, as the player knows them.
constexpr std::uint32_t kCommandMessage = 0x0111;
constexpr std::uint32_t kRequestMessage = 0x0400;
constexpr std::int32_t kQueueRecord = 100;

namespace Command {
constexpr std::int32_t kClose = 40001;
constexpr std::int32_t kPrevious = 40044;
constexpr std::int32_t kPlay = 40045;
constexpr std::int32_t kPause = 40046;
constexpr std::int32_t kStop = 40047;
constexpr std::int32_t kNext = 40048;
constexpr std::int32_t kFadeToStop = 40147;
} // namespace Command

namespace Request {
constexpr std::int32_t kVersion = 0;
constexpr std::int32_t kClear = 101;
constexpr std::int32_t kStartPlay = 102;
constexpr std::int32_t kState = 104;
constexpr std::int32_t kTime = 105;
constexpr std::int32_t kJumpToTime = 106;
constexpr std::int32_t kWritePlaylist = 120;
constexpr std::int32_t kJumpToEntry = 121;
constexpr std::int32_t kCount = 124;
constexpr std::int32_t kCurrent = 125;
constexpr std::int32_t kFileName = 211;
} // namespace Request

// The tracks a playlist file lists, its comment and blank lines left out.
QStringList tracksOf(const QString& listFile)
{
    // A list that cannot be opened adds no tracks.
    QFile file(listFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The list's own folder goes to playlistLinePath with each line, so entries can be read
    // relative to where the list lives.
    const QString folder = QFileInfo(listFile).absolutePath();
    QStringList tracks;
    // Blank lines and lines starting with '#', such as the #EXTINF headers, are skipped.
    for (const QString& line : playlistLines(file.readAll()))
        if (!line.trimmed().isEmpty() && !line.startsWith(u'#'))
            tracks.append(playlistLinePath(line, folder));
    return tracks;
}

} // namespace

// window_ is declared last, so every other member is initialised before the window exists and can
// deliver a message to receive.
TestPlayer::TestPlayer(const Setup& setup)
    : silent_(setup.silent),
      window_(kClassName, setup.title, [this](const WindowMessage& message) { return receive(message); },
              setup.registerAfterMs)
{
}

// The file the player writes when asked for its list, and where tests read it back.
QString TestPlayer::playlistFile() const { return platform::applicationFilePath(u"zephlo.m3u"_s); }

void TestPlayer::setState(State state)
{
    // The setters lock mutex_ because receive reads these fields on the window's thread.
    const QMutexLocker lock(&mutex_);
    state_ = state;
}

void TestPlayer::setPlaylist(const QStringList& paths, std::int32_t current)
{
    const QMutexLocker lock(&mutex_);
    playlist_ = paths;
    current_ = current;
}

void TestPlayer::setTime(std::int32_t positionMs, std::int32_t lengthSeconds)
{
    const QMutexLocker lock(&mutex_);
    positionMs_ = positionMs;
    lengthSeconds_ = lengthSeconds;
}

void TestPlayer::setVersion(std::int32_t version)
{
    const QMutexLocker lock(&mutex_);
    version_ = version;
}

// Goes through the window thread rather than mutex_, since the title belongs to the window.
void TestPlayer::setTitle(const QString& title) { window_.setTitle(title); }

void TestPlayer::setWritesPlaylist(bool writes)
{
    const QMutexLocker lock(&mutex_);
    writesPlaylist_ = writes;
}

void TestPlayer::setStartsPlaying(bool starts)
{
    const QMutexLocker lock(&mutex_);
    startsPlaying_ = starts;
}

void TestPlayer::closeOnRequest(std::int32_t request)
{
    const QMutexLocker lock(&mutex_);
    closeOn_ = request;
}

TestPlayer::State TestPlayer::state() const
{
    const QMutexLocker lock(&mutex_);
    return state_;
}

QStringList TestPlayer::playlist() const
{
    const QMutexLocker lock(&mutex_);
    return playlist_;
}

std::int32_t TestPlayer::current() const
{
    const QMutexLocker lock(&mutex_);
    return current_;
}

std::int32_t TestPlayer::positionMs() const
{
    const QMutexLocker lock(&mutex_);
    return positionMs_;
}

// A copy is returned, so the caller can inspect it while more messages arrive.
QList<WindowMessage> TestPlayer::messages() const
{
    const QMutexLocker lock(&mutex_);
    return messages_;
}

bool TestPlayer::waitForMessages(qsizetype count, int timeoutMs) const
{
    // The deadline is fixed once, so repeated wakeups do not stretch the total wait; with count 3
    // and two messages logged, it waits for a third or until timeoutMs runs out.
    const QDeadlineTimer deadline(timeoutMs);
    QMutexLocker lock(&mutex_);
    while (messages_.size() < count)
        if (!arrived_.wait(&mutex_, deadline))
            break;
    // A timed-out wait re-acquires the mutex, so the count is read afresh rather than assumed
    // short.
    return messages_.size() >= count;
}

std::optional<std::int32_t> TestPlayer::receive(const WindowMessage& message)
{
    // Held for the whole dispatch, so command, request and queue touch the state without locking
    // again.
    const QMutexLocker lock(&mutex_);
    messages_.append(message);
    arrived_.wakeAll();
    // A silent player still logs and wakes waiters, so a test can see what a hung player was sent.
    if (silent_)
        return std::nullopt;
    switch (message.message) {
    case kCommandMessage:
        return command(message.wParam);
    case kRequestMessage:
        // The request number travels in lParam and its argument in wParam.
        return request(message.lParam, message.wParam);
    case WindowMessageNumber::kCopyData:
        // Only copy-data records tagged kQueueRecord are queued, but any copy-data message is
        // acknowledged with 1.
        if (message.lParam == kQueueRecord)
            queue(message.data);
        return 1;
    case WindowMessageNumber::kShow:
        // std::exchange returns the old flag, so the answer tells whether the window was visible
        // before: hiding a shown window answers 1, showing a hidden one answers 0.
        return std::exchange(visible_, message.wParam != 0) ? 1 : 0;
    case WindowMessageNumber::kClose:
        // Called from the handler on the window thread, close only schedules the window's
        // deletion, and no answer is given.
        window_.close();
        return std::nullopt;
    default:
        return 0;
    }
}

std::optional<std::int32_t> TestPlayer::command(std::int32_t number)
{
    // The last index, held at 0 for an empty list so clamp never gets an upper bound below its
    // lower; with three tracks it is 2, and Next from 2 stays at 2.
    const std::int32_t last = std::max<std::int32_t>(0, std::int32_t(playlist_.size()) - 1);
    switch (number) {
    case Command::kClose:
        window_.close();
        return std::nullopt;
    case Command::kPrevious:
        current_ = std::clamp(current_ - 1, 0, last);
        break;
    case Command::kNext:
        current_ = std::clamp(current_ + 1, 0, last);
        break;
    case Command::kPlay:
        state_ = kPlaying;
        break;
    case Command::kPause:
        // Pause toggles between playing and paused and leaves a stopped player stopped.
        state_ = state_ == kPlaying ? kPaused : state_ == kPaused ? kPlaying : state_;
        break;
    case Command::kStop:
    case Command::kFadeToStop:
        state_ = kStopped;
        break;
    default:
        break;
    }
    return 0;
}

std::optional<std::int32_t> TestPlayer::request(std::int32_t number, std::int32_t argument)
{
    // Checked before the switch so a scripted close overrides the normal answer; an unset closeOn_
    // matches no number.
    if (closeOn_ == number) {
        window_.close();
        return std::nullopt;
    }
    switch (number) {
    case Request::kVersion:
        return version_;
    case Request::kClear:
        playlist_.clear();
        current_ = 0;
        return 0;
    case Request::kStartPlay:
        // With startsPlaying_ off the request still answers 0, but the state is left as it was.
        if (startsPlaying_)
            state_ = kPlaying;
        return 0;
    case Request::kState:
        return state_;
    case Request::kTime:
        // Argument 0 asks for the position in milliseconds and 1 for the length in seconds;
        // anything else gets 0.
        return argument == 0 ? positionMs_ : argument == 1 ? lengthSeconds_ : 0;
    case Request::kJumpToTime:
        positionMs_ = argument;
        return 0;
    case Request::kWritePlaylist:
        if (writesPlaylist_)
            writePlaylist();
        // The current index is answered whether or not a file was written.
        return current_;
    case Request::kJumpToEntry:
        current_ = argument;
        return 0;
    case Request::kCount:
        return std::int32_t(playlist_.size());
    case Request::kCurrent:
        return current_;
    case Request::kFileName:
        return kFileNameValue;
    default:
        return 0;
    }
}

void TestPlayer::queue(const QByteArray& data)
{
    // The record is read up to its first NUL; with none, indexOf gives -1 and left keeps the whole
    // array.
    const QString path = QString::fromUtf8(data.left(data.indexOf('\0')));
    // A path ending in .m3u, in any case, is expanded into its tracks; any other path adds one
    // track.
    if (path.endsWith(u".m3u"_s, Qt::CaseInsensitive))
        playlist_.append(tracksOf(path));
    else
        playlist_.append(path);
}

void TestPlayer::writePlaylist() const
{
    // Each entry gets an #EXTINF line with length -1 and the file's complete base name as its
    // title, so /music/a.b.mp3 is titled a.b; every line ends in CRLF.
    QByteArray content = "#EXTM3U\r\n";
    for (const QString& path : playlist_)
        content += "#EXTINF:-1," + QFileInfo(path).completeBaseName().toUtf8() + "\r\n" + path.toUtf8() + "\r\n";
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed or
    // short write leaves any earlier list as it was.
    QSaveFile file(playlistFile());
    if (file.open(QIODevice::WriteOnly) && file.write(content) == content.size())
        file.commit();
}

} // namespace platform::testing
