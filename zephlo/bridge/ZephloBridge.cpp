#include "zephlo/bridge/ZephloBridge.h"

#include "zephlo/ZephloProtocol.h"
#include "zephlo/bridge/PlayerListFile.h"
#include "zephlo/bridge/PlayerTitle.h"
#include "zephlo/bridge/QueuedTracks.h"
#include "zephlo/bridge/StreamAddress.h"

#include <QDir>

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
// The title follows what MPD does by itself too: the end of a song, other clients.
constexpr int kTitleIntervalMs = 500;

using State = MpdStatus::State;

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

} // namespace

ZephloBridge::ZephloBridge(const MpdAddress& address, const QString& programFolder, QObject* parent)
    : QObject(parent), mpd_(address), programFolder_(programFolder), currentFolder_(QDir::currentPath()),
      window_(kWindowClass, u"Zephlo"_s, [this](const WindowMessage& message) { return receive(message); })
{
    connect(&titleTimer_, &QTimer::timeout, this, &ZephloBridge::showTitle);
    titleTimer_.start(kTitleIntervalMs);
}

std::optional<std::int32_t> ZephloBridge::receive(const WindowMessage& message)
{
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
    if (changesPlayer(message))
        showTitle();
    return answer;
}

void ZephloBridge::command(std::int32_t number)
{
    switch (number) {
    case Command::kClose:
        // Closing the player ends its music.
        mpd_.run(u"stop"_s);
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
        mpd_.run(u"stop"_s);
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
    switch (number) {
    case Request::kVersion:
        return kVersion;
    case Request::kQueueCharacter:
        if (const std::optional<QByteArray> path = addCharacter(queueCharacters_, argument))
            queue(*path);
        return 0;
    case Request::kClearPlaylist:
        mpd_.run(u"clear"_s);
        chosen_.reset();
        return 0;
    case Request::kStartPlay:
        play();
        return 0;
    case Request::kChangePathCharacter: {
        const std::optional<QByteArray> folder = addCharacter(folderCharacters_, argument);
        if (folder && !folder->isEmpty())
            currentFolder_ = QDir(currentFolder_).absoluteFilePath(QString::fromUtf8(*folder));
        return 0;
    }
    case Request::kPlayState: {
        const std::optional<MpdStatus> status = mpd_.status();
        return !status ? 0 : status->state == State::Playing ? 1 : status->state == State::Paused ? 3 : 0;
    }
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
    case Request::kTrackCount: {
        const std::optional<MpdStatus> status = mpd_.status();
        return status ? status->length : 0;
    }
    case Request::kTrackPos: {
        const std::optional<MpdStatus> status = mpd_.status();
        return status ? currentEntry(*status) : 0;
    }
    default:
        // The current entry's file name (211) is a value only the player's own memory could
        // give; any other request is not the player's.
        return 0;
    }
}

std::int32_t ZephloBridge::queue(const QByteArray& path)
{
    const QString text = QString::fromUtf8(path);
    if (text.isEmpty())
        return 0;
    const QString full = isStreamAddress(text) ? text : QDir(currentFolder_).absoluteFilePath(text);
    return mpd_.add(queuedTracks(full)) > 0 ? 1 : 0;
}

void ZephloBridge::play()
{
    const std::optional<MpdStatus> status = mpd_.status();
    if (!status)
        return;
    const std::int32_t entry = currentEntry(*status);
    if (chosen_)
        mpd_.run(u"play"_s, {QString::number(entry)});
    else if (status->state == State::Paused)
        mpd_.run(u"pause"_s, {u"0"_s});
    else if (status->state == State::Stopped)
        mpd_.run(u"play"_s);
    chosen_.reset();
}

void ZephloBridge::togglePause()
{
    const std::optional<MpdStatus> status = mpd_.status();
    if (status && status->state != State::Stopped)
        mpd_.run(u"pause"_s, {status->state == State::Playing ? u"1"_s : u"0"_s});
}

// MPD steps only while it plays; stopped, the player moves the entry that play starts from.
void ZephloBridge::step(int delta)
{
    const std::optional<MpdStatus> status = mpd_.status();
    if (!status)
        return;
    if (status->state != State::Stopped)
        mpd_.run(delta > 0 ? u"next"_s : u"previous"_s);
    else if (status->length > 0)
        chosen_ = std::clamp(currentEntry(*status) + delta, 0, status->length - 1);
}

void ZephloBridge::changeVolume(int delta)
{
    const std::optional<MpdStatus> status = mpd_.status();
    if (status && status->volume >= 0)
        mpd_.run(u"setvol"_s, {QString::number(std::clamp(status->volume + delta, 0, 100))});
}

// 0: milliseconds into the song; 1: its length in seconds. Nothing is playing: 0.
std::int32_t ZephloBridge::outputTime(std::int32_t what)
{
    const std::optional<MpdStatus> status = mpd_.status();
    if (!status || status->state == State::Stopped)
        return 0;
    if (what == 0)
        return std::int32_t(std::lround(status->elapsed * 1000));
    return what == 1 ? std::int32_t(std::lround(status->duration)) : 0;
}

void ZephloBridge::seek(std::int32_t milliseconds)
{
    const std::optional<MpdStatus> status = mpd_.status();
    if (status && status->state != State::Stopped)
        mpd_.run(u"seekcur"_s, {QString::number(std::max(milliseconds, 0) / 1000.0, 'f', 3)});
}

// Playing or paused, the player goes to the entry and stays as it was; stopped, the entry is
// where play starts.
void ZephloBridge::jump(std::int32_t entry)
{
    const std::optional<MpdStatus> status = mpd_.status();
    if (!status || entry < 0 || entry >= status->length)
        return;
    if (status->state == State::Stopped)
        chosen_ = entry;
    else
        mpd_.run(u"seek"_s, {QString::number(entry), u"0"_s});
}

// A list MPD did not give is not written: no file is better than one that passes for the list.
std::int32_t ZephloBridge::writePlaylist()
{
    const std::optional<MpdStatus> status = mpd_.status();
    const std::optional<QList<MpdEntry>> entries = mpd_.entries();
    if (entries)
        writePlayerList(QDir(programFolder_).filePath(kPlaylistFileName), *entries);
    return status ? currentEntry(*status) : 0;
}

std::int32_t ZephloBridge::currentEntry(const MpdStatus& status)
{
    if (status.state != State::Stopped || (chosen_ && *chosen_ >= status.length))
        chosen_.reset();
    return chosen_.value_or(status.song.value_or(0));
}

void ZephloBridge::showTitle()
{
    const std::optional<MpdStatus> status = mpd_.status();
    std::optional<MpdEntry> entry;
    std::int32_t position = 0;
    if (status) {
        position = currentEntry(*status);
        if (chosen_ || status->song)
            entry = mpd_.entry(position);
    }
    const QString title = playerTitle(entry, position, status && status->state == State::Paused);
    if (title != window_.title())
        window_.setTitle(title);
}

} // namespace bridge
