/*
 * Drives an external player by window messages. Each member first finds the player's window
 * through GetZephloHandle, then either posts a command without waiting or sends a request and
 * reads the answer, where 0 stands for no answer. Paths travel as UTF-8 bytes ending in a zero
 * byte, either one byte per message or whole in one copy-data record. Queueing list files reads
 * each matching file whole, hands every track line to ZephloQueueIt and can delete the file
 * afterwards. Most failures are raised as errors; GetCurrentSong and ZephloWritePlaylist instead
 * record and report them and return empty or 0.
 */
#include "zephlo/clsZephlo.h"

#include "common/clsAPIWindow.h"
#include "common/clsFile.h"
#include "common/clsFileIO.h"
#include "common/clsMessage.h"
#include "platform/core/CurrentError.h"
#include "platform/core/EventLoop.h"
#include "platform/core/Limits.h"
#include "platform/core/RuntimeError.h"
#include "platform/files/FileNamePattern.h"
#include "platform/files/FileSystem.h"
#include "platform/files/PlaylistLines.h"
#include "platform/system/WindowMessages.h"
#include "zephlo/PlayState.h"
#include "zephlo/PlayerPlaylistFile.h"
#include "zephlo/ZephloProtocol.h"

#include <QFile>
#include <QProcess>

using namespace Qt::StringLiterals;
using namespace ZephloProtocol;
using platform::Flag;
using platform::kFalse;
using platform::kTrue;

namespace {

// The source name passed with every error raised or recorded in this file.
const QString kSource = u"Zephlo"_s;

void post(std::int32_t handle, std::int32_t command)
{
    // Posting returns at once, so the caller never learns whether the player acted on the command.
    platform::postMessage(handle, kCommandMessage, command, 0);
}

// No answer, or no player, reads as 0.
std::int32_t ask(std::int32_t handle, std::int32_t request, std::int32_t argument = 0)
{
    // The argument goes in the first message parameter and the request in the second, the reverse
    // of the order of this function's parameters.
    return platform::sendMessage(handle, kRequestMessage, argument, request, kAnswerWaitMs).value_or(0);
}

// A path goes to the player as the bytes of its UTF-8 text and a zero byte that ends it: a
// character beyond ASCII takes more than one byte, so a count of characters would cut it short.
QByteArray pathBytes(const QString& path) { return path.toUtf8() + '\0'; }

// A blank line or a comment such as "#EXTINF" names no track.
bool namesTrack(const QString& line) { return !line.trimmed().isEmpty() && !line.startsWith(u'#'); }

// The names of the normal files in the folder that match the pattern, in name order.
QStringList listFilesIn(const QString& folder, const QString& pattern)
{
    QList<QByteArray> names;
    // A folder that cannot be listed gives an empty list, so nothing is queued and no error is
    // raised.
    if (!platform::FileSystem::namesIn(QFile::encodeName(folder), names))
        return {};
    const platform::FileNamePattern matcher(pattern);
    QStringList matches;
    for (const QByteArray& bytes : names) {
        const QString name = QFile::decodeName(bytes);
        // Hidden files are not normal files.
        if (name.startsWith(u'.') || !matcher.matches(name))
            continue;
        // The check uses the full path, so folders whose names match the pattern are skipped.
        if (platform::FileSystem::isFile(clsFile().FullPath(folder, name)))
            matches.append(name);
    }
    return matches;
}

// The lines of a list file, read whole, so that the file is closed again before anything is queued.
QStringList linesOf(const QString& listFile)
{
    QFile file(listFile);
    // A file that cannot be opened throws here, and ZephloQueueListFile turns that into error -1.
    platform::FileSystem::openRegularFile(file).raiseIfFailed(kSource);
    return platform::playlistLines(file.readAll());
}

} // namespace

void clsZephlo::ZephloQueueListFile(const QString& cPath, const QString& cListFile, Flag bDeleteWhenDone) const
{
    // A failure partway through leaves the files and lines handled before it queued, and possibly
    // deleted.
    try {
        for (const QString& name : listFilesIn(cPath, cListFile)) {
            const QString listFile = clsFile().FullPath(cPath, name);
            for (const QString& line : linesOf(listFile)) {
                // Pending events run before and after each line, because each ZephloQueueIt may
                // wait for the player's answer.
                platform::yieldToEventLoop();
                if (namesTrack(line))
                    ZephloQueueIt(line);
                platform::yieldToEventLoop();
            }
            // A list file is removed only after all of its lines were queued, so a failure before
            // that point keeps it.
            if (platform::isSet(bDeleteWhenDone))
                platform::FileSystem::removeFile(listFile).raiseIfFailed(kSource);
        }
    } catch (...) {
        platform::raiseError(-1, u"ZephloQueueListFile"_s, u"Error in Zephlo Server: ZephloQueueListFile"_s);
    }
}

void clsZephlo::ZephloMove(std::int16_t x, std::int16_t y) const
{
    using Placement = platform::WindowPlacement;
    // With kNoSize, the 0, 0 width and height are ignored and the window keeps its size;
    // kNoActivate leaves the focus where it is.
    platform::setWindowPlacement(GetZephloHandle(),
                                 {Placement::kTopmost, x, y, 0, 0, Placement::kNoSize | Placement::kNoActivate});
}

void clsZephlo::ZephloShowPlayList() const { post(GetZephloHandle(), Command::kShowPlaylist); }

void clsZephlo::ZephloPrevious() const { post(GetZephloHandle(), Command::kPrevious); }

void clsZephlo::ZephloPlay() const { post(GetZephloHandle(), Command::kPlay); }

void clsZephlo::ZephloFadeToStop() const { post(GetZephloHandle(), Command::kFadeToStop); }

void clsZephlo::ZephloVolumeDown() const { post(GetZephloHandle(), Command::kVolumeDown); }

void clsZephlo::ZephloVolumeUp() const { post(GetZephloHandle(), Command::kVolumeUp); }

void clsZephlo::ZephloPause() const { post(GetZephloHandle(), Command::kPause); }

void clsZephlo::ZephloStop() const { post(GetZephloHandle(), Command::kStop); }

void clsZephlo::ZephloNext() const { post(GetZephloHandle(), Command::kNext); }

// This is a send rather than a post, so it returns only once the player answers or the wait ends;
// the answer itself is dropped.
void clsZephlo::ZephloClearPlayList() const { ask(GetZephloHandle(), Request::kClearPlaylist); }

void clsZephlo::ZephloJumpToTime(std::int32_t nTime) const
{
    platform::postMessage(GetZephloHandle(), kRequestMessage, nTime, Request::kJumpToTime);
}

void clsZephlo::ZephloChangePath(const QString& cPath) const
{
    const std::int32_t handle = GetZephloHandle();
    // Every byte, including the ending zero, is posted in order as its own message. For example,
    // "C:\é" gives three ASCII bytes, two bytes for é and the zero, which is six messages.
    for (const char byte : pathBytes(cPath))
        platform::postMessage(handle, kRequestMessage, static_cast<std::uint8_t>(byte), Request::kChangePathCharacter);
}

std::int32_t clsZephlo::ZephloGetOutPutTime(std::uint8_t b0SongPos1SongLen) const
{
    const std::int32_t answer = ask(GetZephloHandle(), Request::kOutputTime, b0SongPos1SongLen);
    // The position answer is in milliseconds and is rounded to seconds, so 12500 gives 12 and
    // 13500 gives 14. The length is returned unchanged.
    return b0SongPos1SongLen == 0 ? platform::roundedInt32(answer / 1000.0, kSource) : answer;
}

// The window is looked up by class alone, with no title.
std::int32_t clsZephlo::GetZephloHandle() const { return platform::findWindow(kWindowClass, {}); }

void clsZephlo::ZephloQueueIt(const QString& cPath) const
{
    const std::int32_t handle = GetZephloHandle();
    // With no player running, nothing is sent.
    if (handle == 0)
        return;
    platform::sendMessage(handle, platform::WindowMessageNumber::kCopyData, 0, kQueueRecord, kAnswerWaitMs,
                          pathBytes(cPath));
}

QString clsZephlo::IsZephloPlaying() const
{
    const std::int32_t handle = GetZephloHandle();
    if (handle == 0)
        return {};
    return PlayState::word(ask(handle, Request::kPlayState));
}

QString clsZephlo::GetCurrentSong(QString& cZephloPath) const
{
    try {
        // The request sets cZephloPath to the path of the list that was written.
        const PlayerPlaylistFile list = PlayerPlaylistFile::request(GetZephloHandle(), cZephloPath);
        // Without the answer the playing entry is unknown; with the comment lines still in,
        // line k is not entry k.
        if (!list.written || !list.current || clsFileIO().StripAsciiLines(cZephloPath, u"#"_s, kTrue) == kFalse)
            return {};
        return clsFileIO().GetFileLine(cZephloPath, platform::checkedInt32(qint64(*list.current) + 1, kSource));
    } catch (...) {
        // The error is recorded, shown as a system error, and turned into an empty result.
        platform::CurrentError::setFromException(std::current_exception(), kSource);
        clsMessage().MsgSysError(u"GetCurrentSong"_s);
        return {};
    }
}

Flag clsZephlo::LaunchZephlo(const QString& cPath) const
{
    if (GetZephloHandle() != 0)
        return kTrue;
    qint64 process = 0;
    if (!QProcess::startDetached(cPath, {}, {}, &process))
        platform::raiseError(platform::FileSystem::exists(cPath) ? platform::kErrPathFileAccess
                                                                 : platform::kErrFileNotFound,
                             kSource);
    // Reaches the player only when its window is there already.
    ZephloClearPlayList();
    // True only when the started process reported a nonzero id.
    return platform::toFlag(process != 0);
}

// With no player running this gives "0".
QString clsZephlo::ZephloGetVersion() const { return QString::number(ask(GetZephloHandle(), Request::kVersion)); }

void clsZephlo::ZephloStartPlay() const
{
    platform::postMessage(GetZephloHandle(), kRequestMessage, 0, Request::kStartPlay);
}

QString clsZephlo::GetZephloTitle() const
{
    const std::int32_t handle = GetZephloHandle();
    // Window 0 would give the first titled window of any program.
    return handle == 0 ? QString() : clsAPIWindow().GetFullWindowText(handle, {});
}

std::int32_t clsZephlo::ZephloWritePlaylist(QString& cZephloPath) const
{
    try {
        // A written list gives -1, meaning true.
        return PlayerPlaylistFile::request(GetZephloHandle(), cZephloPath).written ? -1 : 0;
    } catch (...) {
        platform::CurrentError::setFromException(std::current_exception(), kSource);
        clsMessage().MsgSysError(u"ZephloWritePlaylist"_s);
        return 0;
    }
}

void clsZephlo::ZephloShowEQ() const { post(GetZephloHandle(), Command::kShowEqualiser); }

void clsZephlo::ZephloJumpToListPos(std::int32_t nPos) const
{
    // nPos 1 becomes the player's entry 0. Widening keeps the subtraction from overflowing before
    // the check.
    ask(GetZephloHandle(), Request::kJumpToListPos, platform::checkedInt32(qint64(nPos) - 1, kSource));
}

std::int32_t clsZephlo::GetPlaylistTrackCount() const { return ask(GetZephloHandle(), Request::kTrackCount); }

std::int32_t clsZephlo::GetPlaylistTrackPos() const
{
    // The player counts from 0. No answer reads as 0, so it comes back as 1.
    return platform::checkedInt32(qint64(ask(GetZephloHandle(), Request::kTrackPos)) + 1, kSource);
}

std::int32_t clsZephlo::GetPlaylistTrackFileName() const { return ask(GetZephloHandle(), Request::kTrackFileName); }

void clsZephlo::ZephloKill() const { post(GetZephloHandle(), Command::kClose); }

void clsZephlo::ZephloPreferences() const { post(GetZephloHandle(), Command::kPreferences); }

void clsZephlo::ZephloQueueItOld(const QString& cPath) const
{
    const std::int32_t handle = GetZephloHandle();
    if (handle == 0)
        return;
    // Each byte, including the zero, waits for its own answer in turn, unlike the posted bytes of
    // ZephloChangePath.
    for (const char byte : pathBytes(cPath))
        ask(handle, Request::kQueueCharacter, static_cast<std::uint8_t>(byte));
}
