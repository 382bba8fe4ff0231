#include "zephlo/bridge/ZephloBridge.h"

#include "platform/files/PathJoin.h"
#include "zephlo/PlayerProblem.h"
#include "zephlo/ZephloProtocol.h"
#include "zephlo/bridge/PlayerListFile.h"
#include "zephlo/bridge/PlayerTitle.h"
#include "zephlo/bridge/QueuedTracks.h"
#include "zephlo/bridge/StreamAddress.h"

#include <QDir>
#include <QMetaObject>

#include <algorithm>
#include <cmath>
#include <utility>

using namespace Qt::StringLiterals;
using namespace ZephloProtocol;
using platform::WindowMessage;
namespace WindowMessageNumber = platform::WindowMessageNumber;

namespace bridge {

namespace {

// 1.00, in the player's way of writing its version: one hexadecimal digit a decimal digit.
constexpr std::int32_t kVersion = 0x1000;
// Percent of MPD's volume; the remote control repeats a step every 50 ms while its button is held.
constexpr int kVolumeStep = 2;

using Play = PlayerState::Play;

// Requests that only read what the player does.
bool isQuery(std::int32_t request)
{
    switch (request) {
    case Request::kVersion:
    case Request::kPlayState:
    case Request::kOutputTime:
    case Request::kWritePlaylist:
    case Request::kTrackCount:
    case Request::kTrackPos:
    case Request::kTrackFileName:
        return true;
    default:
        return false;
    }
}

// Paths to queue are only handed over: what MPD makes of them is told in the title, so nothing
// waits for the commands before them.
bool handsOverPath(const WindowMessage& message)
{
    return message.message == WindowMessageNumber::kCopyData
           || (message.message == kRequestMessage && message.lParam == Request::kQueueCharacter);
}

bool changesPlayer(const WindowMessage& message)
{
    switch (message.message) {
    case kCommandMessage:
    case WindowMessageNumber::kCopyData:
        return true;
    case kRequestMessage:
        return !isQuery(message.lParam);
    default:
        return false;
    }
}

// A queue record's path ends at its zero byte.
QByteArray pathIn(const QByteArray& data)
{
    const qsizetype end = data.indexOf('\0');
    return end < 0 ? data : data.first(end);
}

// The characters of a path come as one request each, and a 0 ends the path.
std::optional<QByteArray> addCharacter(QByteArray& characters, std::int32_t code)
{
    const char byte = static_cast<char>(code & 0xFF);
    if (byte != '\0') {
        characters.append(byte);
        return std::nullopt;
    }
    return std::exchange(characters, {});
}

// What queueing the path adds. A player asked to end reads a long list no further, and the time
// the reading takes to stop is the player's, not MPD's.
QueuedTracks tracksToQueue(const QString& path, MpdClient& mpd)
{
    const MpdClient::ListReading reading(mpd);
    return queuedTracks(
        path, [&mpd](const QString& track) { return mpd.carries(track); }, [&mpd] { return mpd.isEnding(); });
}

} // namespace

ZephloBridge::ZephloBridge(const MpdServer& server, const QString& playlistFile, QObject* parent)
    : QObject(parent),
      mpd_(server,
           [this] { QMetaObject::invokeMethod(this, &ZephloBridge::showTitle, Qt::QueuedConnection); }),
      playlistFile_(playlistFile), currentFolder_(QDir::currentPath()),
      window_(kWindowClass, u"Zephlo"_s, [this](const WindowMessage& message) { return receive(message); })
{
    lateWatch_.callOnTimeout(this, &ZephloBridge::showTitle);
    lateWatch_.start(kLateWatchMs);
}

std::optional<std::int32_t> ZephloBridge::receive(const WindowMessage& message)
{
    if (message.sent && !handsOverPath(message))
        mpd_.settle(kCommandWaitMs);
    std::int32_t answer = 0;
    switch (message.message) {
    case kCommandMessage:
        command(message.wParam);
        break;
    case kRequestMessage:
        answer = request(message.lParam, message.wParam);
        break;
    case WindowMessageNumber::kCopyData:
        if (message.lParam == kQueueRecord)
            answer = queue(pathIn(message.data));
        break;
    case WindowMessageNumber::kClose:
        command(Command::kClose);
        return std::nullopt;
    default:
        // Showing, hiding and placing a window the player does not have.
        break;
    }
    // An answer goes with the title of the state it was given from: a remote control that reads
    // the title after the answer reads what the answer saw.
    if (changesPlayer(message) || message.sent)
        showTitle();
    return answer;
}

void ZephloBridge::close() { command(Command::kClose); }

void ZephloBridge::command(MpdSession::Job job)
{
    mpd_.run(
        [job = std::move(job)](MpdClient& mpd) {
            mpd.forgetRefusal();
            job(mpd);
        },
        0);
}

void ZephloBridge::command(std::int32_t number)
{
    switch (number) {
    case Command::kClose:
        // Closing the player ends its music.
        command([](MpdClient& mpd) { mpd.stop(); });
        emit closeRequested();
        break;
    case Command::kPrevious:
        step(-1);
        break;
    case Command::kPlay:
        play();
        break;
    case Command::kPause:
        togglePause();
        break;
    case Command::kStop:
    case Command::kFadeToStop:
        command([](MpdClient& mpd) { mpd.stop(); });
        break;
    case Command::kNext:
        step(1);
        break;
    case Command::kVolumeUp:
        changeVolume(kVolumeStep);
        break;
    case Command::kVolumeDown:
        changeVolume(-kVolumeStep);
        break;
    default:
        // Preferences, equaliser and playlist window: the player has none.
        break;
    }
}

std::int32_t ZephloBridge::request(std::int32_t number, std::int32_t argument)
{
    const PlayerState state = mpd_.state();
    switch (number) {
    case Request::kVersion:
        return kVersion;
    case Request::kQueueCharacter:
        if (const std::optional<QByteArray> path = addCharacter(queueCharacters_, argument))
            queue(*path);
        return 0;
    case Request::kClearPlaylist:
        command([](MpdClient& mpd) { mpd.clear(); });
        return 0;
    case Request::kStartPlay:
        // The remote control's start right after its queue: what the queue refused is kept, so
        // that the remote control can tell it once the player has started.
        play(Refusals::Keep);
        return 0;
    case Request::kChangePathCharacter: {
        const std::optional<QByteArray> folder = addCharacter(folderCharacters_, argument);
        if (folder && !folder->isEmpty())
            currentFolder_ = platform::joinPath(currentFolder_, QString::fromUtf8(*folder));
        return 0;
    }
    case Request::kPlayState:
        return state.play == Play::Playing ? 1 : state.play == Play::Paused ? 3 : 0;
    case Request::kOutputTime:
        return outputTime(argument);
    case Request::kJumpToTime:
        seek(argument);
        return 0;
    case Request::kWritePlaylist:
        return writePlaylist();
    case Request::kJumpToListPos:
        jump(argument);
        return 0;
    case Request::kTrackCount:
        return state.length();
    case Request::kTrackPos:
        return state.entry();
    default:
        // The current entry's file name (211) is a value only the player's own memory could
        // give; any other request is not the player's.
        return 0;
    }
}

// Answered at once: 1 when the tracks are on their way to MPD, 0 when MPD is away. A playlist
// file is read on MPD's thread with the tracks it names, so that a long one never holds the
// remote control; what MPD does not take is told in the title.
std::int32_t ZephloBridge::queue(const QByteArray& path)
{
    const QString text = QString::fromUtf8(path);
    if (text.isEmpty())
        return 0;
    const QString full = isStreamAddress(text) ? text : platform::joinPath(currentFolder_, text);
    command([full](MpdClient& mpd) {
        const QueuedTracks queued = tracksToQueue(full, mpd);
        for (const QString& refusal : queued.refusals)
            mpd.refuse(refusal);
        mpd.add(queued.tracks);
    });
    return mpd_.state().link == PlayerState::Link::Ready ? 1 : 0;
}

void ZephloBridge::play(Refusals refusals)
{
    MpdSession::Job job = [](MpdClient& mpd) {
        const PlayerState& state = mpd.state();
        if (state.chosen)
            mpd.play(*state.chosen);
        else if (state.play == Play::Paused)
            mpd.pause(false);
        else if (state.play == Play::Stopped)
            mpd.play();
    };
    if (refusals == Refusals::Keep)
        mpd_.run(std::move(job), 0);
    else
        command(std::move(job));
}

void ZephloBridge::togglePause()
{
    command([](MpdClient& mpd) {
        if (mpd.state().play != Play::Stopped)
            mpd.pause(mpd.state().play == Play::Playing);
    });
}

// MPD steps only while it plays; stopped, the player moves the entry that play starts from.
// Which it is, MPD's state tells when the step's turn comes: what the player knew when asked is
// nothing while it connects, and may be overtaken by the commands before the step.
void ZephloBridge::step(int delta)
{
    command([delta](MpdClient& mpd) {
        const PlayerState& state = mpd.state();
        if (state.play != Play::Stopped)
            delta > 0 ? mpd.next() : mpd.previous();
        else if (state.length() > 0)
            mpd.choose(std::clamp(state.entry() + delta, 0, state.length() - 1));
    });
}

void ZephloBridge::changeVolume(int delta)
{
    command([delta](MpdClient& mpd) { mpd.changeVolume(delta); });
}

// 0: milliseconds into the song; 1: its length in seconds. Nothing is playing: 0.
std::int32_t ZephloBridge::outputTime(std::int32_t what)
{
    const PlayerState state = mpd_.state();
    if (state.play == Play::Stopped)
        return 0;
    if (what == 0)
        return std::int32_t(std::lround(state.elapsedAt(PlayerState::clockMs()) * 1000));
    return what == 1 ? std::int32_t(std::lround(state.duration)) : 0;
}

void ZephloBridge::seek(std::int32_t milliseconds)
{
    command([milliseconds](MpdClient& mpd) {
        if (mpd.state().play != Play::Stopped)
            mpd.seekCurrent(std::max(milliseconds, 0) / 1000.0);
    });
}

// Playing or paused, the player goes to the entry and stays as it was; stopped, the entry is
// where play starts. As with a step, MPD's state when the jump's turn comes tells which.
void ZephloBridge::jump(std::int32_t entry)
{
    command([entry](MpdClient& mpd) {
        const PlayerState& state = mpd.state();
        if (entry < 0 || entry >= state.length())
            return;
        if (state.play == Play::Stopped)
            mpd.choose(entry);
        else
            mpd.seekEntry(entry);
    });
}

// A list MPD did not give is not written: no file is better than one that passes for the list.
std::int32_t ZephloBridge::writePlaylist()
{
    const PlayerState state = mpd_.state();
    if (state.queue)
        writePlayerList(playlistFile_, *state.queue);
    return state.entry();
}

void ZephloBridge::showTitle()
{
    const PlayerState state = mpd_.state();
    const std::int32_t position = state.entry();
    std::optional<MpdEntry> entry;
    if ((state.chosen || state.song) && state.queue && position < state.length())
        entry = state.queue->at(position);
    const QString problem = state.problem();
    const QString title =
        problem.isEmpty() ? playerTitle(entry, position, state.play == Play::Paused) : PlayerProblem::title(problem);
    if (title != window_.title())
        window_.setTitle(title);
}

} // namespace bridge
