#include "common/clsApp.h"
#include "platform/core/TextCodec.h"
#include "platform/core/TextLines.h"
#include "platform/system/WindowCommands.h"
#include "platform/system/WindowFolder.h"
#include "platform/system/WindowMessages.h"
#include "platform/testing/ApplicationHome.h"
#include "platform/testing/Eventually.h"
#include "platform/testing/MusicFixtures.h"
#include "platform/testing/FakeMpd.h"
#include "platform/testing/FifoReader.h"
#include "platform/testing/MpdDirect.h"
#include "platform/testing/PlayerBridge.h"
#include "platform/testing/PrivateMpd.h"
#include "platform/testing/Programs.h"
#include "platform/testing/QtPrinters.h"
#include "zephlo/PlayerProblem.h"
#include "zephlo/clsZephlo.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>
#include <memory>
#include <optional>
#include <utility>

#include <csignal>

using namespace Qt::StringLiterals;
using platform::testing::eventually;
using platform::testing::FakeMpd;
using platform::testing::PlayerBridge;
using platform::testing::PrivateMpd;

namespace {

const QString kProgram = QString::fromUtf8(JX_ZEPHLO_PROGRAM);
constexpr int kSettleMs = 10000;
// More than a player waiting between its tries writes in a few seconds; a player that never waits
// writes that many times in a fraction of a second, even on a machine busy with other work.
constexpr qint64 kFewWrites = 300;
// How long a test watches the player for what it writes: long enough for several of its tries.
constexpr unsigned long kWatchMs = 3000;

// What the remote control sees of the player: its state, its current entry (counted from 1),
// its title and the path of the current entry in its list.
struct Seen {
    QString state;
    std::int32_t position = 0;
    QString title;
    QString song;

    bool operator==(const Seen&) const = default;
};

void PrintTo(const Seen& seen, std::ostream* os)
{
    *os << seen.state.toStdString() << ", entry " << seen.position << ", \"" << seen.title.toStdString() << "\", "
        << seen.song.toStdString();
}

// A command to the player and what it is seen doing afterwards.
struct Step {
    const char* name;
    std::function<void(const clsZephlo&)> action;
    QString state;
    std::int32_t position;
    QString title;
};

// The player's memory in use, from outside.
qint64 residentMegabytes(qint64 processId)
{
    QFile status(u"/proc/%1/status"_s.arg(processId));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() / 1024;
    return -1;
}

// How many times the player has written, to MPD or anyone: a player that waits between its tries
// writes a few times a second at most, one that asks again at once as often as it is answered.
qint64 writesOf(qint64 processId)
{
    QFile io(u"/proc/%1/io"_s.arg(processId));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n'))
        if (line.startsWith("syscw:"))
            return line.mid(6).trimmed().toLongLong();
    return -1;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The player's list and a real MPD behind it, playing the base files (0.8 to 2.2 seconds each,
// without tags) from a folder outside MPD's music folder.
class Bridge : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(platform::testing::haveProgram(u"mpd"_s, "mpd")) << "the player's tests need an MPD of their own";
        ASSERT_TRUE(platform::testing::haveBaseFiles());
        ASSERT_TRUE(home.isValid() && tracks.isValid());
        clsApp().LetAppPath(home.path());
        clsApp().SetAppString(210, u"errors.log"_s);
    }

    void startMpd(const PrivateMpd::Setup& setup = {}) { ASSERT_TRUE(mpd.start(setup)) << mpd.log().toStdString(); }

    void startPlayer(const QString& mpdHost, const QString& mpdPort = {})
    {
        player = std::make_unique<PlayerBridge>(kProgram, mpdHost, mpdPort);
        ASSERT_TRUE(player->start());
    }

    void startBoth()
    {
        ASSERT_NO_FATAL_FAILURE(startMpd());
        ASSERT_NO_FATAL_FAILURE(startPlayer(mpd.socketPath()));
    }

    // A base file under a name of the test's choice, in the test's folder.
    QString track(const QString& baseName, const QString& name = {})
    {
        const QString path = tracks.filePath(name.isEmpty() ? baseName : name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        EXPECT_TRUE(QFile::copy(platform::testing::baseFile(baseName), path)) << path.toStdString();
        return path;
    }

    QStringList queueBaseFiles(const QStringList& baseNames)
    {
        const std::int32_t before = zephlo.GetPlaylistTrackCount();
        QStringList paths;
        for (const QString& name : baseNames) {
            paths.append(track(name));
            zephlo.ZephloQueueIt(paths.last());
        }
        expectTrackCount(before + std::int32_t(paths.size()));
        return paths;
    }

    // The player answers a queue before MPD has the tracks.
    void expectTrackCount(std::int32_t count) const
    {
        EXPECT_TRUE(eventually([&] { return zephlo.GetPlaylistTrackCount() == count; }))
            << zephlo.GetPlaylistTrackCount() << " tracks, not " << count << "; " << zephlo.GetZephloTitle().toStdString();
    }

    // The list as the player writes it, without its comment lines.
    QStringList playerList() const
    {
        QString path = player->programFile();
        EXPECT_EQ(zephlo.ZephloWritePlaylist(path), -1);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList paths = platform::textLines(QString::fromUtf8(file.readAll()));
        paths.removeIf([](const QString& line) { return line.startsWith(u'#'); });
        return paths;
    }

    // Whether the player is connected to MPD: only then does it know MPD's list, which it writes
    // when asked.
    bool knowsMpdsList() const
    {
        QString path = player->programFile();
        return zephlo.ZephloWritePlaylist(path) == -1;
    }

    QString currentSong() const
    {
        QString path = player->programFile();
        return zephlo.GetCurrentSong(path);
    }

    // Gives the player the time it gives the commands before a question, for a test that expects
    // nothing to change: a question is answered once they are done, or a short while after, from
    // the last state the player knows. What a test expects to change it waits for (eventually).
    void settle() const { EXPECT_TRUE(answers()) << "the player does not answer"; }
    // Whether the player answers a message that asks nothing of it.
    bool answers() const
    {
        constexpr std::uint32_t kNoMessage = 0x7FFF;
        return platform::sendMessage(zephlo.GetZephloHandle(), kNoMessage, 0, 0, kSettleMs).has_value();
    }

    Seen seen() const
    {
        return {zephlo.IsZephloPlaying(), zephlo.GetPlaylistTrackPos(), zephlo.GetZephloTitle(), currentSong()};
    }

    // Each step starts where the one before left the player: once one is not seen, the rest are
    // not tried, as each would only wait its full minute for a state it cannot reach.
    void expectSteps(const QStringList& paths, const std::vector<Step>& steps)
    {
        for (const Step& step : steps) {
            step.action(zephlo);
            settle();
            const Seen expected{step.state, step.position, step.title, paths.value(step.position - 1)};
            ASSERT_TRUE(eventually([&] { return seen() == expected; }))
                << step.name << ": " << ::testing::PrintToString(seen());
        }
    }

    // MPD as the test sees it, past the player.
    QString mpdValue(const QString& command, const QString& key) { return direct().value(command, key); }
    void mpdRun(const QString& command, const QStringList& arguments = {})
    {
        EXPECT_TRUE(direct().run(command, arguments)) << command.toStdString();
    }
    platform::testing::MpdDirect& direct()
    {
        if (!direct_)
            direct_ = std::make_unique<platform::testing::MpdDirect>(mpd.socketPath());
        return *direct_;
    }

    static QStringList windowFiles()
    {
        return QDir(platform::windowFolder()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }

    // MPD plays the song it has over and over, so that nothing moves on while the test looks.
    void holdTheSong()
    {
        mpdRun(u"repeat"_s, {u"1"_s});
        mpdRun(u"single"_s, {u"1"_s});
    }

    platform::testing::ApplicationHome home;
    QTemporaryDir tracks;
    PrivateMpd mpd;
    std::unique_ptr<PlayerBridge> player;
    std::unique_ptr<platform::testing::MpdDirect> direct_;
    const clsZephlo zephlo{};
};

TEST_F(Bridge, QueuedFilesAndPlaylistFilesJoinTheListInOrder)
{
    ASSERT_NO_FATAL_FAILURE(startBoth());
    const QString first = track(u"cbr128-44k.mp3"_s);
    // Quotes, backslashes and letters beyond ASCII reach MPD as they are.
    const QString odd = track(u"cbr320-48k.mp3"_s, u"Café \"Bar\" 100% \\ x.mp3"_s);
    const QString nested = track(u"mono-8k-8.mp3"_s, u"sub/relative.mp3"_s);
    const QString accent = track(u"vbr-v2-44k.mp3"_s, u"Déjà vu.mp3"_s);
    // A playlist made on Windows: Windows-1252, CR LF, extended lines, a blank line, relative
    // and absolute lines, and a file that is gone, which keeps no other line out.
    const QString list = tracks.filePath(u"list.m3u"_s);
    ASSERT_TRUE(writeFile(list, platform::toWindows1252(u"#EXTM3U\r\n#EXTINF:2,Relative\r\nsub/relative.mp3\r\n\r\n"
                                                        "gone.mp3\r\nDéjà vu.mp3\r\n"_s
                                                        + first + u"\r\n"_s)));

    zephlo.ZephloQueueIt(first);
    zephlo.ZephloQueueIt(odd);
    zephlo.ZephloQueueIt(list);
    zephlo.ZephloQueueItOld(nested);
    // A relative path is taken from the folder the remote control gave.
    zephlo.ZephloChangePath(tracks.path());
    zephlo.ZephloQueueIt(u"sub/relative.mp3"_s);

    expectTrackCount(7);
    EXPECT_EQ(playerList(), (QStringList{first, odd, nested, accent, first, nested, nested}));
    // In the user's data folder, never beside the player's program file.
    EXPECT_TRUE(QFile::exists(home.filePath(u"zephlo.m3u"_s)));
    EXPECT_FALSE(QFile::exists(QDir(player->folder()).filePath(u"zephlo.m3u"_s)));
}

// A playlist that is a FIFO or a folder is refused at once, saying so, as MPD's refusals are: the
// player never waits for a FIFO's writer, so that what is queued after it still reaches MPD and
// the player still ends on a signal.
TEST_F(Bridge, APlaylistThatIsNoRegularFileIsRefusedAndThePlayerGoesOn)
{
    ASSERT_NO_FATAL_FAILURE(startBoth());
    const QString first = track(u"cbr128-44k.mp3"_s);
    const QString fifo = tracks.filePath(u"pipe.m3u"_s);
    const QString folder = tracks.filePath(u"folder.m3u"_s);
    ASSERT_TRUE(platform::testing::makeFifo(fifo));
    ASSERT_TRUE(QDir().mkpath(folder));

    for (const QString& list : {fifo, folder}) {
        zephlo.ZephloQueueIt(list);
        const QString title = PlayerProblem::title(list + u" is not a playlist file"_s);
        EXPECT_TRUE(eventually([&] { return zephlo.GetZephloTitle() == title; }))
            << zephlo.GetZephloTitle().toStdString();
    }
    zephlo.ZephloQueueIt(first);
    expectTrackCount(1);
    holdTheSong();
    zephlo.ZephloPlay();
    EXPECT_TRUE(eventually([&] { return zephlo.GetZephloTitle() == u"1. cbr128-44k - Zephlo"_s; }))
        << zephlo.GetZephloTitle().toStdString();

    ASSERT_TRUE(platform::testing::signalProgram(player->processId(), SIGTERM));
    EXPECT_TRUE(player->waitFinished());
    EXPECT_EQ(mpdValue(u"status"_s, u"state"_s), u"stop"_s);
}

// What MPD's full list cannot take is refused as one, naming MPD's limit.
TEST_F(Bridge, WhatAFullListCannotTakeIsRefusedNamingMpdsLimit)
{
    ASSERT_NO_FATAL_FAILURE(startMpd({.maxPlaylistLength = 3}));
    ASSERT_NO_FATAL_FAILURE(startPlayer(mpd.socketPath()));
    QStringList paths;
    for (int n = 1; n <= 6; ++n)
        paths.append(track(u"mono-8k-8.mp3"_s, u"%1.mp3"_s.arg(n)));
    const QString list = tracks.filePath(u"long.m3u"_s);
    ASSERT_TRUE(writeFile(list, paths.join(u"\n"_s).toUtf8()));
    zephlo.ZephloQueueIt(list);

    const QString refusal = u"Zephlo [MPD refused "_s + paths[3] + u": "_s;
    EXPECT_TRUE(eventually([&] { return zephlo.GetZephloTitle().startsWith(refusal); }))
        << zephlo.GetZephloTitle().toStdString();
    const QString title = zephlo.GetZephloTitle();
    EXPECT_TRUE(title.contains(u"max_playlist_length"_s) && title.contains(u"16,384"_s)) << title.toStdString();
    EXPECT_TRUE(title.endsWith(u" (and 2 more)]"_s)) << title.toStdString();
    EXPECT_EQ(playerList(), paths.first(3));
}

// MPD drops a client whose answer outgrows its output buffer: a list longer than one answer can
// carry is read a part at a time, and what changes in it afterwards too.
TEST_F(Bridge, AListLongerThanOneOfMpdsAnswersCanCarryIsReadWhole)
{
    // 1,000 entries of some 240 bytes each: two and a half times what one answer may hold. The
    // tracks lie in MPD's music folder, which MPD adds from its database without reading them.
    ASSERT_NO_FATAL_FAILURE(startMpd({.maxOutputBufferKiB = 96}));
    ASSERT_NO_FATAL_FAILURE(startPlayer(mpd.socketPath()));
    const QString padding(120, u'n');
    QStringList files;
    for (const auto& [base, name] : {std::pair{u"cbr128-44k.mp3"_s, u"a "_s}, std::pair{u"mono-8k-8.mp3"_s, u"b "_s}}) {
        files.append(QDir(mpd.musicFolder()).filePath(name + padding + u".mp3"_s));
        ASSERT_TRUE(QFile::copy(platform::testing::baseFile(base), files.last()));
    }
    // MPD reads them now, so that the list meets an MPD that is not reading its folder: what a
    // list meets while MPD is too busy to answer is another test's.
    mpdRun(u"update"_s);
    ASSERT_TRUE(eventually([&] {
        return mpdValue(u"stats"_s, u"songs"_s) == u"2"_s && mpdValue(u"status"_s, u"updating_db"_s).isEmpty();
    }));
    QStringList paths;
    for (int n = 0; n < 1000; ++n)
        paths.append(files[n % 3 == 0 ? 1 : 0]);
    const QString list = tracks.filePath(u"long.m3u"_s);
    ASSERT_TRUE(writeFile(list, paths.join(u"\n"_s).toUtf8()));

    zephlo.ZephloQueueIt(list);
    expectTrackCount(1000);
    EXPECT_EQ(zephlo.GetZephloTitle(), u"Zephlo"_s);
    EXPECT_EQ(playerList(), paths);

    // Changed by another client: entries gone from the start and the middle, one added at the end.
    mpdRun(u"delete"_s, {u"0:2"_s});
    mpdRun(u"delete"_s, {u"500"_s});
    mpdRun(u"add"_s, {QFileInfo(files[1]).fileName()});
    paths.remove(502);
    paths.remove(0, 2);
    paths.append(files[1]);
    // The count is 998 already after the first of the three changes: the list itself tells when
    // the player has them all.
    EXPECT_TRUE(eventually([&] { return playerList() == paths; }));

    holdTheSong();
    zephlo.ZephloPlay();
    EXPECT_TRUE(eventually([&] { return zephlo.GetZephloTitle() == u"1. a "_s + padding + u" - Zephlo"_s; }))
        << zephlo.GetZephloTitle().toStdString();
    EXPECT_FALSE(mpd.log().contains(u"Output buffer is full"_s));
}

// MPD that a busy machine holds up (stopped here, for longer than it takes to be told late) is
// waited for, not lost: the player says so meanwhile, and the whole list reaches MPD once it goes
// on, with no word of loss. Asked to end while MPD is held up, the player ends all the same.
TEST_F(Bridge, AnMpdThatAnswersLateIsWaitedForAndTheWholeListGoes)
{
    ASSERT_NO_FATAL_FAILURE(startBoth());
    constexpr int kTracks = 2000;
    const QStringList paths(kTracks, track(u"mono-8k-8.mp3"_s));
    const QString list = tracks.filePath(u"many.m3u"_s);
    ASSERT_TRUE(writeFile(list, paths.join(u"\n"_s).toUtf8()));
    const auto holdMpdWhileTheListGoes = [&] {
        zephlo.ZephloQueueIt(list);
        ASSERT_TRUE(eventually([&] { return mpdValue(u"status"_s, u"playlistlength"_s).toInt() > 0; }));
        mpd.pause();
        EXPECT_TRUE(eventually([&] { return zephlo.GetZephloTitle() == u"Zephlo [MPD is not answering]"_s; }))
            << zephlo.GetZephloTitle().toStdString();
    };

    ASSERT_NO_FATAL_FAILURE(holdMpdWhileTheListGoes());
    mpd.resume();
    expectTrackCount(kTracks);
    EXPECT_EQ(zephlo.GetZephloTitle(), u"Zephlo"_s);
    EXPECT_EQ(playerList(), paths);

    zephlo.ZephloClearPlayList();
    expectTrackCount(0);
    ASSERT_NO_FATAL_FAILURE(holdMpdWhileTheListGoes());
    ASSERT_TRUE(platform::testing::signalProgram(player->processId(), SIGTERM));
    EXPECT_TRUE(player->waitFinished());
    EXPECT_EQ(player->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(platform::windowFolder(), QString());
    mpd.resume();
    EXPECT_LT(mpdValue(u"status"_s, u"playlistlength"_s).toInt(), kTracks);
}

// MPD that goes away while the player waits for its answer takes the connection with it: what it
// may not have done, and what was asked behind it, is told as soon as the player finds MPD gone,
// and for as long as it stays gone, never lost without a word nor kept until MPD is back. What MPD
// refused before is not counted with it. The track named may still have reached MPD; each line of
// the list names a file of its own, so that the word tells where the list broke off.
TEST_F(Bridge, WhatAnMpdThatWentAwayMayNotHaveDoneIsToldOnceThePlayerFindsItGone)
{
    ASSERT_NO_FATAL_FAILURE(startBoth());
    constexpr int kTracks = 2000;
    const QString song = track(u"mono-8k-8.mp3"_s);
    QStringList lines;
    for (int n = 0; n < kTracks; ++n) {
        lines.append(tracks.filePath(u"%1.mp3"_s.arg(n)));
        ASSERT_TRUE(QFile::link(song, lines.last()));
    }
    const QString list = tracks.filePath(u"many.m3u"_s);
    ASSERT_TRUE(writeFile(list, lines.join(u"\n"_s).toUtf8()));
    const QString marker = track(u"cbr128-44k.mp3"_s, u"marker.mp3"_s);
    const QString notAudio = tracks.filePath(u"notes.mp3"_s);
    ASSERT_TRUE(writeFile(notAudio, "these are no frames of audio"));

    // MPD is held up once it holds some of the list, with the player waiting for its answer.
    const auto holdMpdWithPartOfTheList = [&] {
        ASSERT_TRUE(eventually([&] { return mpdValue(u"status"_s, u"playlistlength"_s).toInt() > 0; }))
            << zephlo.GetZephloTitle().toStdString();
        mpd.pause();
    };
    // The word names the first line MPD may not have, and counts what follows it: the list's
    // rest, and the commands asked behind it.
    const QRegularExpression brokenOff(u"^Zephlo \\[MPD did not answer when asked to queue "_s
                                       + QRegularExpression::escape(tracks.path())
                                       + u"/(\\d+)\\.mp3 \\(and (\\d+) more\\)\\]$"_s);
    const auto listBrokenOff = [&](int behind) {
        return [&brokenOff, behind](const QString& title) {
            const QRegularExpressionMatch match = brokenOff.match(title);
            return match.hasMatch() && match.captured(2).toInt() + 1 == kTracks - match.captured(1).toInt() + behind;
        };
    };
    const auto commandNotDone = [](const QString& title) {
        return title == u"Zephlo [A command was not done: MPD was not running]"_s;
    };
    const struct {
        const char* name;
        // Asks, and holds MPD up with the player waiting for it.
        std::function<void()> askAndHold;
        std::function<bool(const QString& title)> told;
    } cases[] = {
        {"a list partway",
         [&] {
             zephlo.ZephloQueueIt(list);
             holdMpdWithPartOfTheList();
         },
         listBrokenOff(0)},
        {"a list partway, and commands behind it",
         [&] {
             zephlo.ZephloQueueIt(list);
             zephlo.ZephloStop();
             zephlo.ZephloVolumeUp();
             zephlo.ZephloQueueIt(marker);
             holdMpdWithPartOfTheList();
         },
         listBrokenOff(3)},
        {"a command",
         [&] {
             mpd.pause();
             zephlo.ZephloPlay();
         },
         commandNotDone},
        {"a command after a track MPD refused",
         [&] {
             zephlo.ZephloQueueIt(notAudio);
             ASSERT_TRUE(eventually([&] {
                 return zephlo.GetZephloTitle().startsWith(u"Zephlo [MPD refused "_s + notAudio);
             })) << zephlo.GetZephloTitle().toStdString();
             mpd.pause();
             zephlo.ZephloPlay();
         },
         commandNotDone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A command of the player's own, so that what was told before is forgotten.
        zephlo.ZephloClearPlayList();
        expectTrackCount(0);
        ASSERT_NO_FATAL_FAILURE(c.askAndHold());
        settle();
        EXPECT_TRUE(eventually([&] { return zephlo.GetZephloTitle() == u"Zephlo [MPD is not answering]"_s; }))
            << zephlo.GetZephloTitle().toStdString();
        mpd.kill();
        direct_.reset();
        EXPECT_TRUE(eventually([&] { return c.told(zephlo.GetZephloTitle()); }))
            << zephlo.GetZephloTitle().toStdString();
        // Not a wait for something to happen: the player tries MPD again meanwhile, and finds it
        // gone each time.
        QThread::msleep(kWatchMs);
        EXPECT_TRUE(c.told(zephlo.GetZephloTitle())) << zephlo.GetZephloTitle().toStdString();

        // Back, MPD has the player connect again; the word stays until the next command.
        ASSERT_NO_FATAL_FAILURE(startMpd());
        ASSERT_TRUE(eventually([&] { return knowsMpdsList(); })) << zephlo.GetZephloTitle().toStdString();
        EXPECT_TRUE(c.told(zephlo.GetZephloTitle())) << zephlo.GetZephloTitle().toStdString();
    }
}

// MPD restarted as a service restart does (ended, its state saved, and started again) while a
// long list is handed to it takes the connection with it. What the user asked behind the list, a
// stop, a volume step and a track, is done once MPD is back, or else told as not done with the
// list's rest: none of it is lost without a word. Each line of the list names a file of its own,
// so that the word tells where the list broke off.
TEST_F(Bridge, CommandsGivenBehindAListThatARestartBreaksAreDoneOrTold)
{
    constexpr int kTracks = 20'000;
    const PrivateMpd::Setup setup{.maxPlaylistLength = kTracks + 1};
    ASSERT_NO_FATAL_FAILURE(startMpd(setup));
    ASSERT_NO_FATAL_FAILURE(startPlayer(mpd.socketPath()));
    holdTheSong();
    mpdRun(u"setvol"_s, {u"50"_s});
    const QString song = track(u"mono-8k-8.mp3"_s);
    QStringList lines;
    for (int n = 0; n < kTracks; ++n) {
        lines.append(tracks.filePath(u"%1.mp3"_s.arg(n)));
        ASSERT_TRUE(QFile::link(song, lines.last()));
    }
    const QString list = tracks.filePath(u"long.m3u"_s);
    ASSERT_TRUE(writeFile(list, lines.join(u"\n"_s).toUtf8()));
    const QString marker = track(u"cbr128-44k.mp3"_s, u"marker.mp3"_s);

    zephlo.ZephloQueueIt(list);
    ASSERT_TRUE(eventually([&] { return mpdValue(u"status"_s, u"playlistlength"_s).toInt() > 1; }));
    mpdRun(u"play"_s);
    // Held up partway through the list, MPD takes nothing more until it ends.
    mpd.pause();
    zephlo.ZephloStop();
    zephlo.ZephloVolumeUp();
    zephlo.ZephloQueueIt(marker);
    settle();
    direct_.reset();
    mpd.stop();
    ASSERT_NO_FATAL_FAILURE(startMpd(setup));

    // The word names the first line MPD may not have, and counts what follows it: the list's
    // rest, and the commands not done.
    const QRegularExpression word(u"^Zephlo \\[MPD did not answer when asked to queue "_s
                                  + QRegularExpression::escape(tracks.path())
                                  + u"/(\\d+)\\.mp3 \\(and (\\d+) more\\)\\]$"_s);
    struct {
        int rest = -1;
        int told = -2;
        bool stopped = false;
        bool louder = false;
        bool queued = false;
    } seen;
    // The word comes as soon as the player finds MPD gone; what MPD did is looked at once the
    // player is back with it.
    const auto look = [&] {
        const QRegularExpressionMatch match = word.match(zephlo.GetZephloTitle());
        if (!match.hasMatch() || !knowsMpdsList())
            return false;
        seen.rest = kTracks - match.captured(1).toInt();
        seen.told = match.captured(2).toInt() + 1;
        seen.stopped = mpdValue(u"status"_s, u"state"_s) == u"stop"_s;
        seen.louder = mpdValue(u"status"_s, u"volume"_s) == u"52"_s;
        // The player's list is long: it is read only once the rest is done.
        seen.queued = seen.stopped && seen.louder && playerList().endsWith(marker);
        return (seen.told == seen.rest && seen.queued) || seen.told == seen.rest + 3;
    };
    EXPECT_TRUE(eventually(look)) << zephlo.GetZephloTitle().toStdString() << "; " << seen.rest
                                  << " of the list not queued, " << seen.told << " told; stopped " << seen.stopped
                                  << ", louder " << seen.louder << ", the track queued " << seen.queued;
    if (seen.told == seen.rest + 3) {
        EXPECT_FALSE(seen.louder);
        EXPECT_FALSE(playerList().contains(marker));
    }
}

// Asked to end while a long list is handed to MPD, the player hands it no further than the track
// at hand and ends as it does otherwise: MPD's music ends, and the window's files go.
TEST_F(Bridge, AnEndAskedForWhileAListIsHandedOverStopsTheListAtTheNextTrack)
{
    constexpr int kTracks = 100'000;
    ASSERT_NO_FATAL_FAILURE(startMpd({.maxPlaylistLength = kTracks}));
    holdTheSong();
    const QString song = track(u"cbr128-44k.mp3"_s);
    const QString list = tracks.filePath(u"long.m3u"_s);
    ASSERT_TRUE(writeFile(list, QStringList(kTracks, track(u"mono-8k-8.mp3"_s)).join(u"\n"_s).toUtf8()));
    const auto signal = [this](int number) {
        ASSERT_TRUE(platform::testing::signalProgram(player->processId(), number));
    };
    const struct {
        const char* name;
        std::function<void()> end;
    } ends[] = {
        {"Close Zephlo", [this] { zephlo.ZephloKill(); }},
        {"SIGTERM", [&] { signal(SIGTERM); }},
        {"SIGHUP", [&] { signal(SIGHUP); }},
    };
    for (const auto& e : ends) {
        SCOPED_TRACE(e.name);
        mpdRun(u"clear"_s);
        ASSERT_NO_FATAL_FAILURE(startPlayer(mpd.socketPath()));
        zephlo.ZephloQueueIt(song);
        expectTrackCount(1);
        zephlo.ZephloPlay();
        zephlo.ZephloQueueIt(list);
        ASSERT_TRUE(eventually([&] {
            return mpdValue(u"status"_s, u"playlistlength"_s).toInt() > 1 && zephlo.IsZephloPlaying() == u"Playing"_s;
        }));

        e.end();
        EXPECT_TRUE(player->waitFinished());
        EXPECT_EQ(player->exitStatus(), QProcess::NormalExit);
        EXPECT_LT(mpdValue(u"status"_s, u"playlistlength"_s).toInt(), kTracks / 2);
        EXPECT_EQ(mpdValue(u"status"_s, u"state"_s), u"stop"_s);
        EXPECT_EQ(platform::windowFolder(), QString());
    }
}

// Asked to end while it reads a long list, whatever the list holds, the player stops MPD's music
// and is gone within about a second: the list is read no further than some thousand lines, and
// the stop given last reaches MPD however long the reading took to end. Lists of line ends alone
// are a million lines a megabyte.
TEST_F(Bridge, AnEndAskedForWhileAListIsReadStopsMpdAndThePlayerWithinASecond)
{
    constexpr int kLines = 1'000'000;
    constexpr qint64 kEndMs = 1000;
    ASSERT_NO_FATAL_FAILURE(startMpd({.logsCommands = true}));
    holdTheSong();
    const QString song = track(u"cbr128-44k.mp3"_s);
    const auto lines = [](const char* line) {
        QByteArray bytes;
        for (int n = 0; n < kLines; ++n)
            bytes += QByteArray(line).replace("%1", QByteArray::number(n));
        return bytes;
    };
    const struct {
        const char* name;
        QByteArray bytes;
    } lists[] = {
        {"3 MiB of CR alone", QByteArray(3 << 20, '\r')},
        {"3 MiB of LF alone", QByteArray(3 << 20, '\n')},
        {"lines that start with Cyrillic letters", lines("\xD0\x98\xD1\x81\xD0\xBF\xD0\xBE\xD0\xBB\xD0\xBD/%1.mp3\n")},
        {"lines ended by CR alone", lines("/music/%1.mp3\r")},
    };
    const auto signal = [this](int number) {
        ASSERT_TRUE(platform::testing::signalProgram(player->processId(), number));
    };
    const struct {
        const char* name;
        std::function<void()> end;
    } ends[] = {
        {"Close Zephlo", [this] { zephlo.ZephloKill(); }},
        {"SIGTERM", [&] { signal(SIGTERM); }},
    };
    for (const auto& l : lists) {
        const QString list = tracks.filePath(u"long.m3u"_s);
        ASSERT_TRUE(writeFile(list, l.bytes));
        for (const auto& e : ends) {
            SCOPED_TRACE(std::string(l.name) + ", " + e.name);
            mpdRun(u"clear"_s);
            ASSERT_NO_FATAL_FAILURE(startPlayer(mpd.socketPath()));
            zephlo.ZephloQueueIt(song);
            expectTrackCount(1);
            zephlo.ZephloPlay();
            ASSERT_TRUE(eventually([&] { return zephlo.IsZephloPlaying() == u"Playing"_s; }));
            const qsizetype mark = mpd.commands().size();
            zephlo.ZephloQueueIt(list);
            QThread::msleep(50);

            QElapsedTimer ending;
            ending.start();
            e.end();
            EXPECT_TRUE(player->waitFinished());
            EXPECT_LT(ending.elapsed(), kEndMs);
            EXPECT_EQ(player->exitStatus(), QProcess::NormalExit);
            EXPECT_TRUE(mpd.commands().mid(mark).contains(u"stop"_s)) << mpd.commands().mid(mark).join(u", "_s).toStdString();
            EXPECT_EQ(mpdValue(u"status"_s, u"state"_s), u"stop"_s);
        }
    }
}

// A playlist line that names a path longer than any, or a track whose command no line to MPD can
// carry (4,096 bytes with its end, as it is sent: the track's name in MPD's music folder or its
// file URL, quoted), is refused as MPD's refusals are, saying which it is and why, and the tracks
// after it go; a comment line too long to be read names no track, and is passed over. The start
// that follows the queue keeps the refusal in the title, where the program reads it once the
// player plays. Whatever such a line can be handed goes to MPD, which tells what it makes of it.
TEST_F(Bridge, APlaylistLineLongerThanAnyPathIsRefusedSayingWhy)
{
    ASSERT_NO_FATAL_FAILURE(startBoth());
    holdTheSong();
    const QStringList good = {track(u"cbr128-44k.mp3"_s), track(u"mono-8k-8.mp3"_s)};
    // add "file://<path>" and the line's end take 14 bytes besides the path.
    const auto path = [](qsizetype bytes, QChar letter = u'x') -> QString {
        return u'/' + QString(bytes - 1, letter);
    };
    const QString inMusicFolder = mpd.musicFolder() + u'/';
    enum class Told { ByMpd, NoPathThatLong, NoCommandThatLong, Nothing };
    const struct {
        const char* name;
        QString line;
        Told told;
    } cases[] = {
        {"the longest path MPD is handed as a file URL", path(4082), Told::ByMpd},
        {"a byte longer", path(4083), Told::NoCommandThatLong},
        {"4,090 bytes", path(4090), Told::NoCommandThatLong},
        {"6,036 bytes", path(6036), Told::NoPathThatLong},
        {"longer than any line naming a path", path(20005), Told::NoPathThatLong},
        {"escaped quotes that fit", path(2041, u'"'), Told::ByMpd},
        {"escaped quotes that do not", path(2042, u'"'), Told::NoCommandThatLong},
        {"letters of two bytes", path(2042, u'\u00e9'), Told::NoCommandThatLong},
        {"a path in MPD's music folder, handed by its name there",
         inMusicFolder + QString(4090 - inMusicFolder.toUtf8().size(), u'x'), Told::ByMpd},
        {"a stream", u"http://radio.example/"_s + QString(4069, u's'), Told::NoCommandThatLong},
        {"a comment longer than any line naming a path", u"#EXTINF:1,"_s + QString(20005, u'c'), Told::Nothing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        zephlo.ZephloClearPlayList();
        expectTrackCount(0);
        EXPECT_TRUE(eventually([&] { return zephlo.IsZephloPlaying() == u"Stopped"_s; }));
        const QString list = tracks.filePath(u"long line.m3u"_s);
        ASSERT_TRUE(writeFile(list, (QStringList{c.line} + good).join(u"\n"_s).toUtf8()));

        zephlo.ZephloQueueIt(list);
        zephlo.ZephloStartPlay();
        EXPECT_TRUE(eventually([&] {
            return zephlo.IsZephloPlaying() == u"Playing"_s && zephlo.GetPlaylistTrackCount() == 2;
        })) << zephlo.GetZephloTitle().toStdString();
        const QString title = zephlo.GetZephloTitle();
        const QString line = u"Line 1 of "_s + list;
        switch (c.told) {
        case Told::ByMpd:
            EXPECT_TRUE(title.startsWith(u"Zephlo [MPD refused "_s + c.line + u": "_s)) << title.toStdString();
            break;
        case Told::NoPathThatLong:
            EXPECT_EQ(title, PlayerProblem::title(line + u": no track path is that long"_s));
            break;
        case Told::NoCommandThatLong:
            EXPECT_EQ(title, PlayerProblem::title(line + u": MPD cannot be handed a command that long"_s));
            break;
        case Told::Nothing:
            EXPECT_EQ(title, u"1. cbr128-44k - Zephlo"_s);
            break;
        }
        EXPECT_EQ(playerList(), good);
    }

    // The next command starts afresh.
    zephlo.ZephloPlay();
    EXPECT_TRUE(eventually([&] { return zephlo.GetZephloTitle() == u"1. cbr128-44k - Zephlo"_s; }))
        << zephlo.GetZephloTitle().toStdString();
}

TEST_F(Bridge, TransportCommandsDriveMpd)
{
    ASSERT_NO_FATAL_FAILURE(startBoth());
    const QStringList paths = queueBaseFiles({u"cbr128-44k.mp3"_s, u"mono-8k-8.mp3"_s, u"vbr-v2-44k.mp3"_s});
    holdTheSong();
    expectSteps(paths, {
        {"queued", [](const clsZephlo&) {}, u"Stopped"_s, 1, u"Zephlo"_s},
        {"play", &clsZephlo::ZephloPlay, u"Playing"_s, 1, u"1. cbr128-44k - Zephlo"_s},
        {"pause", &clsZephlo::ZephloPause, u"Paused"_s, 1, u"1. cbr128-44k - Zephlo [Paused]"_s},
        {"pause again resumes", &clsZephlo::ZephloPause, u"Playing"_s, 1, u"1. cbr128-44k - Zephlo"_s},
        {"next", &clsZephlo::ZephloNext, u"Playing"_s, 2, u"2. mono-8k-8 - Zephlo"_s},
        {"previous", &clsZephlo::ZephloPrevious, u"Playing"_s, 1, u"1. cbr128-44k - Zephlo"_s},
        {"stop", &clsZephlo::ZephloStop, u"Stopped"_s, 1, u"1. cbr128-44k - Zephlo"_s},
        {"pause while stopped", &clsZephlo::ZephloPause, u"Stopped"_s, 1, u"1. cbr128-44k - Zephlo"_s},
        {"next while stopped moves on", &clsZephlo::ZephloNext, u"Stopped"_s, 2, u"2. mono-8k-8 - Zephlo"_s},
        {"next at the end", &clsZephlo::ZephloNext, u"Stopped"_s, 3, u"3. vbr-v2-44k - Zephlo"_s},
        {"and again", &clsZephlo::ZephloNext, u"Stopped"_s, 3, u"3. vbr-v2-44k - Zephlo"_s},
        {"play where it moved", &clsZephlo::ZephloPlay, u"Playing"_s, 3, u"3. vbr-v2-44k - Zephlo"_s},
        {"fade to stop", &clsZephlo::ZephloFadeToStop, u"Stopped"_s, 3, u"3. vbr-v2-44k - Zephlo"_s},
        {"previous while stopped", &clsZephlo::ZephloPrevious, u"Stopped"_s, 2, u"2. mono-8k-8 - Zephlo"_s},
        {"start play", &clsZephlo::ZephloStartPlay, u"Playing"_s, 2, u"2. mono-8k-8 - Zephlo"_s},
    });
}

TEST_F(Bridge, JumpGoesToTheEntryAndKeepsThePlayState)
{
    ASSERT_NO_FATAL_FAILURE(startBoth());
    const QStringList paths =
        queueBaseFiles({u"cbr128-44k.mp3"_s, u"mono-8k-8.mp3"_s, u"vbr-v2-44k.mp3"_s, u"mono-22k-64.mp3"_s});
    holdTheSong();
    expectSteps(paths, {
        {"stopped: play starts there", [](const clsZephlo& z) { z.ZephloJumpToListPos(3); }, u"Stopped"_s, 3,
         u"3. vbr-v2-44k - Zephlo"_s},
        {"play", &clsZephlo::ZephloPlay, u"Playing"_s, 3, u"3. vbr-v2-44k - Zephlo"_s},
        {"playing", [](const clsZephlo& z) { z.ZephloJumpToListPos(1); }, u"Playing"_s, 1,
         u"1. cbr128-44k - Zephlo"_s},
        {"pause", &clsZephlo::ZephloPause, u"Paused"_s, 1, u"1. cbr128-44k - Zephlo [Paused]"_s},
        {"paused", [](const clsZephlo& z) { z.ZephloJumpToListPos(4); }, u"Paused"_s, 4,
         u"4. mono-22k-64 - Zephlo [Paused]"_s},
        {"past the end", [](const clsZephlo& z) { z.ZephloJumpToListPos(5); }, u"Paused"_s, 4,
         u"4. mono-22k-64 - Zephlo [Paused]"_s},
        {"before the start", [](const clsZephlo& z) { z.ZephloJumpToListPos(0); }, u"Paused"_s, 4,
         u"4. mono-22k-64 - Zephlo [Paused]"_s},
        {"resume", &clsZephlo::ZephloPause, u"Playing"_s, 4, u"4. mono-22k-64 - Zephlo"_s},
    });
}

TEST_F(Bridge, PositionAndLengthOfTheSongAndSeek)
{
    ASSERT_NO_FATAL_FAILURE(startBoth());
    queueBaseFiles({u"mono-8k-8.mp3"_s});
    holdTheSong();
    const auto milliseconds = [this] {
        return platform::sendMessage(zephlo.GetZephloHandle(), 0x400, 0, 105, kSettleMs).value_or(-1);
    };
    // Nothing plays.
    EXPECT_EQ(zephlo.ZephloGetOutPutTime(0), 0);
    EXPECT_EQ(zephlo.ZephloGetOutPutTime(1), 0);

    zephlo.ZephloPlay();
    zephlo.ZephloPause();
    // A seek is for a song MPD has begun: a person seeks in what the player shows paused.
    ASSERT_TRUE(eventually([&] { return zephlo.IsZephloPlaying() == u"Paused"_s; }));
    zephlo.ZephloJumpToTime(1200);
    // The player answers a busy MPD's commands before they are done, after a short wait.
    EXPECT_TRUE(eventually([&] { return std::abs(milliseconds() - 1200) <= 50; }));
    EXPECT_EQ(zephlo.IsZephloPlaying(), u"Paused"_s);
    EXPECT_NEAR(milliseconds(), 1200, 50);
    EXPECT_EQ(zephlo.ZephloGetOutPutTime(0), 1);
    // 2.16 seconds.
    EXPECT_EQ(zephlo.ZephloGetOutPutTime(1), 2);

    // Playing, the position moves on.
    zephlo.ZephloPause();
    EXPECT_TRUE(eventually([&] { return std::abs(milliseconds() - 1200) > 100; }));
    EXPECT_EQ(zephlo.IsZephloPlaying(), u"Playing"_s);

    zephlo.ZephloStop();
    EXPECT_TRUE(eventually([&] { return zephlo.IsZephloPlaying() == u"Stopped"_s; }));
    EXPECT_EQ(zephlo.ZephloGetOutPutTime(0), 0);
    // A seek while stopped does not start the player.
    zephlo.ZephloJumpToTime(500);
    settle();
    EXPECT_EQ(zephlo.IsZephloPlaying(), u"Stopped"_s);
}

TEST_F(Bridge, TitleAndListFollowWhatMpdPlaysByItself)
{
    ASSERT_NO_FATAL_FAILURE(startBoth());
    const QStringList paths = queueBaseFiles({u"cbr320-48k.mp3"_s, u"mono-8k-8.mp3"_s});
    zephlo.ZephloPlay();
    EXPECT_TRUE(eventually([&] { return zephlo.GetZephloTitle() == u"2. mono-8k-8 - Zephlo"_s; }))
        << zephlo.GetZephloTitle().toStdString();
    EXPECT_EQ(currentSong(), paths[1]);
    // At the end of the list MPD stops and plays no entry.
    EXPECT_TRUE(eventually([&] { return zephlo.GetZephloTitle() == u"Zephlo"_s; }))
        << zephlo.GetZephloTitle().toStdString();
    EXPECT_EQ(zephlo.IsZephloPlaying(), u"Stopped"_s);
}

TEST_F(Bridge, VolumeStepsMoveMpdsVolumeWithinItsRange)
{
    ASSERT_NO_FATAL_FAILURE(startBoth());
    const struct {
        int start;
        int ups;
        int downs;
        QString expected;
    } cases[] = {{50, 1, 0, u"52"_s}, {50, 0, 2, u"46"_s}, {99, 2, 0, u"100"_s}, {1, 0, 1, u"0"_s}};
    const QString marker = track(u"mono-8k-8.mp3"_s);
    std::int32_t queued = 0;
    for (const auto& c : cases) {
        mpdRun(u"setvol"_s, {QString::number(c.start)});
        for (int i = 0; i < c.ups; ++i)
            zephlo.ZephloVolumeUp();
        for (int i = 0; i < c.downs; ++i)
            zephlo.ZephloVolumeDown();
        // A track queued behind the steps reaches the list once they are done, and not before.
        zephlo.ZephloQueueIt(marker);
        expectTrackCount(++queued);
        EXPECT_EQ(mpdValue(u"status"_s, u"volume"_s), c.expected) << c.start << " up " << c.ups << " down " << c.downs;
    }
}

TEST_F(Bridge, ClearEmptiesTheListAndEndsTheMusic)
{
    ASSERT_NO_FATAL_FAILURE(startBoth());
    queueBaseFiles({u"cbr128-44k.mp3"_s, u"mono-8k-8.mp3"_s});
    holdTheSong();
    zephlo.ZephloPlay();
    zephlo.ZephloClearPlayList();
    expectTrackCount(0);
    EXPECT_TRUE(eventually([&] { return zephlo.IsZephloPlaying() == u"Stopped"_s; }));
    EXPECT_EQ(zephlo.GetZephloTitle(), u"Zephlo"_s);
    EXPECT_EQ(playerList(), QStringList());
    EXPECT_EQ(currentSong(), QString());
}

TEST_F(Bridge, MessagesMpdCannotCarryLeaveThePlayerAsItWas)
{
    ASSERT_NO_FATAL_FAILURE(startBoth());
    queueBaseFiles({u"cbr128-44k.mp3"_s, u"mono-8k-8.mp3"_s});
    holdTheSong();
    zephlo.ZephloPlay();
    zephlo.ZephloPause();
    zephlo.ZephloPreferences();
    zephlo.ZephloShowEQ();
    zephlo.ZephloShowPlayList();
    zephlo.ZephloMove(10, 20);
    EXPECT_TRUE(eventually([&] { return zephlo.IsZephloPlaying() == u"Paused"_s; }));
    // The player has no window to show or hide.
    EXPECT_EQ(platform::showWindow(zephlo.GetZephloHandle(), platform::ShowCommand::kShowNormal), 0);
    EXPECT_EQ(platform::showWindow(zephlo.GetZephloHandle(), platform::ShowCommand::kHide), 0);
    EXPECT_EQ(zephlo.ZephloGetVersion(), u"4096"_s);
    EXPECT_EQ(zephlo.GetPlaylistTrackFileName(), 0);

    EXPECT_EQ(zephlo.IsZephloPlaying(), u"Paused"_s);
    EXPECT_EQ(zephlo.GetPlaylistTrackCount(), 2);
    EXPECT_EQ(zephlo.GetPlaylistTrackPos(), 1);
    EXPECT_EQ(zephlo.GetZephloTitle(), u"1. cbr128-44k - Zephlo [Paused]"_s);
}

TEST_F(Bridge, CloseEndsThePlayerAndItsMusic)
{
    ASSERT_NO_FATAL_FAILURE(startBoth());
    queueBaseFiles({u"cbr128-44k.mp3"_s});
    holdTheSong();
    zephlo.ZephloPlay();
    EXPECT_TRUE(eventually([&] { return zephlo.IsZephloPlaying() == u"Playing"_s; }));
    zephlo.ZephloKill();
    EXPECT_TRUE(player->waitFinished());
    EXPECT_EQ(zephlo.GetZephloHandle(), 0);
    EXPECT_EQ(mpdValue(u"status"_s, u"state"_s), u"stop"_s);
    // The last window takes the windows' folder with it: the runtime folder is left clean.
    EXPECT_EQ(platform::windowFolder(), QString());
}

// A logout, a shutdown or a closed terminal closes the player as Close Zephlo does: its music
// ends, and its window's files go with it. A SIGPIPE, which a write on a connection MPD or the
// player itself has shut raises, ends nothing: the write fails, and the player goes on.
TEST_F(Bridge, TermAndHangUpCloseThePlayerAsCloseDoes)
{
    ASSERT_NO_FATAL_FAILURE(startMpd());
    holdTheSong();
    for (const int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        ASSERT_NO_FATAL_FAILURE(startPlayer(mpd.socketPath()));
        // Its own: once the player is gone, QProcess gives 0.
        const qint64 processId = player->processId();
        // Before any message: handling one may have the player's libraries ignore SIGPIPE by
        // themselves.
        ASSERT_TRUE(platform::testing::signalProgram(processId, SIGPIPE));
        ASSERT_TRUE(answers()) << "the player does not answer";
        zephlo.ZephloClearPlayList();
        zephlo.ZephloQueueIt(track(u"cbr128-44k.mp3"_s, u"%1.mp3"_s.arg(signal)));
        expectTrackCount(1);
        zephlo.ZephloPlay();
        EXPECT_TRUE(eventually([&] { return zephlo.IsZephloPlaying() == u"Playing"_s; }));

        ASSERT_TRUE(platform::testing::signalProgram(processId, signal));
        EXPECT_TRUE(player->waitFinished());
        EXPECT_EQ(player->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(mpdValue(u"status"_s, u"state"_s), u"stop"_s);
        EXPECT_EQ(platform::windowFolder(), QString());
    }
}

// MPD that lets the player in only with a password it does not give, or with a password that gives
// no right to read, is told, and what is asked meanwhile is not done, as with no MPD at all, rather
// than done whenever MPD lets the player in, long after it was asked for. What waited for MPD
// before is told as not done once MPD lets the player in. Meanwhile the player tries again as it
// does for an MPD that is not running, and never asks without end what MPD refuses at once.
TEST_F(Bridge, AnMpdThatShutsThePlayerOutForItsPasswordIsToldAndWhatIsAskedMeanwhileIsNotDone)
{
    const PrivateMpd::Setup onlyWithPassword{.password = u"secret"_s, .nothingWithoutPassword = true};
    const struct {
        const char* name;
        // The password in front of the socket in MPD_HOST.
        QString given;
        PrivateMpd::Setup refusing;
        QString word;
        PrivateMpd::Setup letsIn;
    } cases[] = {
        {"a wrong password", u"wrong@"_s, onlyWithPassword, u"MPD refused the password"_s,
         {.password = u"wrong"_s, .nothingWithoutPassword = true}},
        {"no password", {}, onlyWithPassword, u"MPD asks for a password"_s, {}},
        {"a password that may not read", u"secret@"_s,
         {.password = u"secret"_s, .nothingWithoutPassword = true, .passwordRights = u"add,control"_s},
         u"MPD gives the password no right to read"_s, onlyWithPassword},
    };
    const QString file = track(u"cbr128-44k.mp3"_s);
    const auto title = [&](const QString& expected) {
        return eventually([&] { return zephlo.GetZephloTitle() == expected; });
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(startMpd(c.refusing));
        // Too busy to greet the player at first: what is asked waits for it.
        mpd.pause();
        ASSERT_NO_FATAL_FAILURE(startPlayer(c.given + mpd.socketPath()));
        ASSERT_TRUE(title(u"Zephlo [MPD is not answering]"_s)) << zephlo.GetZephloTitle().toStdString();
        zephlo.ZephloQueueIt(file);
        zephlo.ZephloPlay();
        mpd.resume();
        const QString refused = u"Zephlo ["_s + c.word + u']';
        EXPECT_TRUE(title(refused)) << zephlo.GetZephloTitle().toStdString();
        const qint64 writes = writesOf(player->processId());
        ASSERT_GE(writes, 0) << "the player's writes cannot be counted";
        // Not a wait for something to happen: the player is watched doing nothing much meanwhile.
        QThread::msleep(kWatchMs);
        EXPECT_LT(writesOf(player->processId()) - writes, kFewWrites) << "the player asks MPD without end";
        zephlo.ZephloQueueIt(file);
        zephlo.ZephloPlay();
        settle();
        EXPECT_EQ(zephlo.GetZephloTitle(), refused);

        mpd.stop();
        ASSERT_NO_FATAL_FAILURE(startMpd(c.letsIn));
        EXPECT_TRUE(title(u"Zephlo [A command was not done: "_s + c.word + u" (and 1 more)]"_s))
            << zephlo.GetZephloTitle().toStdString();
        EXPECT_EQ(zephlo.GetPlaylistTrackCount(), 0);
        EXPECT_EQ(zephlo.IsZephloPlaying(), u"Stopped"_s);
        zephlo.ZephloKill();
        ASSERT_TRUE(player->waitFinished());
        mpd.stop();
    }
}

// MPD that greets the player and then keeps it waiting, as one stopped right after its greeting
// (held here by a server in between), is told not to answer from the first connection on, and
// is waited for: once it answers, the word goes and what was asked meanwhile is done.
TEST_F(Bridge, AnMpdThatKeepsThePlayerWaitingAfterItsGreetingIsToldAndWaitedFor)
{
    ASSERT_NO_FATAL_FAILURE(startMpd());
    FakeMpd server(FakeMpd::Way::GreetsThenListens);
    ASSERT_NE(server.port(), 0);
    ASSERT_NO_FATAL_FAILURE(startPlayer(u"127.0.0.1"_s, QString::number(server.port())));
    EXPECT_TRUE(eventually([&] { return zephlo.GetZephloTitle() == u"Zephlo [MPD is not answering]"_s; }))
        << zephlo.GetZephloTitle().toStdString();
    const QString file = track(u"cbr128-44k.mp3"_s);
    zephlo.ZephloQueueIt(file);

    server.answerFrom(mpd.socketPath());
    expectTrackCount(1);
    EXPECT_EQ(zephlo.GetZephloTitle(), u"Zephlo"_s);
    EXPECT_EQ(playerList(), QStringList{file});
}

// A step (Next, Previous) is done as MPD stands when its turn comes among the commands, never as
// the player last knew MPD: that is nothing while the player connects, on its first connection or
// on one after a connection went. Here MPD plays and is held up on such a connection, right after
// its greeting (by a server in between) or before it; what the user asks meanwhile is done once
// MPD answers, each once and in order, the steps with the rest. MPD's log tells what it was asked.
TEST_F(Bridge, StepsAskedWhileThePlayerConnectsAreDoneInTheirPlace)
{
    constexpr int kEntries = 10;
    const QString song = track(u"mono-8k-8.mp3"_s);
    const QString marker = track(u"cbr128-44k.mp3"_s);
    const QString link = tracks.filePath(u"socket"_s);
    std::unique_ptr<FakeMpd> server;
    const auto startBehindServer = [&](const QString& password) {
        server = std::make_unique<FakeMpd>(FakeMpd::Way::GreetsThenListens);
        ASSERT_NE(server->port(), 0);
        ASSERT_NO_FATAL_FAILURE(startPlayer(password + u"127.0.0.1"_s, QString::number(server->port())));
    };
    const struct {
        const char* name;
        QString password;
        // The entry MPD plays.
        int playing;
        // Starts the player and holds MPD up on its connection.
        std::function<void()> hold;
        std::function<void()> letGo;
    } cases[] = {
        {"the first connection, after MPD's greeting", {}, 0, [&] { startBehindServer({}); },
         [&] { server->answerFrom(mpd.socketPath()); }},
        // The player gives its password once greeted, and waits for MPD's answer to it as for
        // the greeting.
        {"the first connection, with a password", u"secret"_s, 0, [&] { startBehindServer(u"secret@"_s); },
         [&] { server->answerFrom(mpd.socketPath()); }},
        // MPD ends, saving its state, while the player plays through a link to its socket; started
        // again it takes up its list and plays on, held up before it greets the player.
        {"a connection after one that went, before MPD's greeting", {}, 4,
         [&] {
             ASSERT_TRUE(QFile::link(mpd.socketPath(), link));
             ASSERT_NO_FATAL_FAILURE(startPlayer(link));
             ASSERT_TRUE(eventually([&] { return zephlo.GetZephloTitle() == u"5. mono-8k-8 - Zephlo"_s; }))
                 << zephlo.GetZephloTitle().toStdString();
             ASSERT_TRUE(QFile::remove(link));
             direct_.reset();
             mpd.stop();
             ASSERT_TRUE(eventually([&] { return zephlo.GetZephloTitle() == u"Zephlo [MPD is not running]"_s; }))
                 << zephlo.GetZephloTitle().toStdString();
             ASSERT_NO_FATAL_FAILURE(startMpd({.logsCommands = true}));
             ASSERT_EQ(mpdValue(u"status"_s, u"song"_s), u"4"_s);
             ASSERT_EQ(mpdValue(u"status"_s, u"state"_s), u"play"_s);
             direct_.reset();
             mpd.pause();
             ASSERT_TRUE(QFile::link(mpd.socketPath(), link));
         },
         [&] { mpd.resume(); }},
    };
    // What the player asked of MPD's playing and list since the mark, in order: a pause with
    // its argument, unquoted, the rest by their names.
    const auto asked = [this](qsizetype mark) {
        static const QStringList kPlaying = {u"pause"_s, u"seekcur"_s, u"play"_s, u"next"_s, u"previous"_s, u"add"_s};
        QStringList commands;
        for (const QString& command : mpd.commands().mid(mark)) {
            const QString name = command.section(u' ', 0, 0);
            if (kPlaying.contains(name))
                commands.append(name == u"pause"_s ? QString(command).remove(u'"') : name);
        }
        return commands;
    };
    const QStringList expected = {u"pause 1"_s, u"seekcur"_s, u"pause 0"_s, u"next"_s,
                                  u"next"_s,    u"previous"_s, u"add"_s};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mpd.stop();
        direct_.reset();
        ASSERT_NO_FATAL_FAILURE(startMpd({.password = c.password, .logsCommands = true}));
        if (!c.password.isEmpty())
            mpdRun(u"password"_s, {c.password});
        mpdRun(u"clear"_s);
        for (int n = 0; n < kEntries; ++n)
            mpdRun(u"add"_s, {u"file://"_s + song});
        holdTheSong();
        mpdRun(u"play"_s, {QString::number(c.playing)});
        ASSERT_NO_FATAL_FAILURE(c.hold());
        ASSERT_TRUE(eventually([&] { return zephlo.GetZephloTitle() == u"Zephlo [MPD is not answering]"_s; }))
            << zephlo.GetZephloTitle().toStdString();

        const qsizetype mark = mpd.commands().size();
        zephlo.ZephloPause();
        zephlo.ZephloJumpToTime(500);
        zephlo.ZephloPlay();
        zephlo.ZephloNext();
        zephlo.ZephloNext();
        zephlo.ZephloPrevious();
        zephlo.ZephloQueueIt(marker);
        settle();
        c.letGo();
        EXPECT_TRUE(eventually([&] { return asked(mark) == expected; })) << asked(mark).join(u", "_s).toStdString();
        // A connection of the test's own: MPD drops one that has kept quiet as long as that wait
        // may last.
        direct_.reset();
        if (!c.password.isEmpty())
            mpdRun(u"password"_s, {c.password});
        EXPECT_EQ(mpdValue(u"status"_s, u"song"_s), QString::number(c.playing + 1));
        EXPECT_EQ(mpdValue(u"status"_s, u"state"_s), u"play"_s);
        EXPECT_EQ(mpdValue(u"status"_s, u"playlistlength"_s), QString::number(kEntries + 1));

        zephlo.ZephloKill();
        ASSERT_TRUE(player->waitFinished());
        EXPECT_EQ(player->exitStatus(), QProcess::NormalExit);
        server.reset();
        QFile::remove(link);
    }
}

// A player killed outright leaves its window's files; the next player's start takes them away.
TEST_F(Bridge, AStartTakesAwayTheWindowFilesAKilledPlayerLeft)
{
    ASSERT_NO_FATAL_FAILURE(startPlayer(mpd.socketPath()));
    ASSERT_TRUE(platform::testing::signalProgram(player->processId(), SIGKILL));
    EXPECT_TRUE(player->waitFinished());
    ASSERT_EQ(windowFiles().size(), 2);

    ASSERT_NO_FATAL_FAILURE(startPlayer(mpd.socketPath()));
    const std::int32_t handle = zephlo.GetZephloHandle();
    EXPECT_EQ(windowFiles(), (QStringList{platform::windowSocketName(handle), platform::windowDescriptionName(handle)}));
}

TEST_F(Bridge, AnswersWithoutMpdAndFindsItWhenItComesBack)
{
    ASSERT_NO_FATAL_FAILURE(startPlayer(mpd.socketPath()));
    EXPECT_TRUE(eventually([&] { return zephlo.GetZephloTitle() == u"Zephlo [MPD is not running]"_s; }))
        << zephlo.GetZephloTitle().toStdString();
    EXPECT_EQ(zephlo.IsZephloPlaying(), u"Stopped"_s);
    EXPECT_EQ(zephlo.GetPlaylistTrackCount(), 0);
    EXPECT_EQ(zephlo.ZephloGetOutPutTime(1), 0);
    // A list it cannot know is not written as an empty one.
    QString path = player->programFile();
    EXPECT_EQ(zephlo.ZephloWritePlaylist(path), 0);

    ASSERT_NO_FATAL_FAILURE(startMpd());
    EXPECT_TRUE(eventually([&] { return zephlo.GetZephloTitle() == u"Zephlo"_s; }))
        << zephlo.GetZephloTitle().toStdString();
    const QStringList paths = queueBaseFiles({u"cbr128-44k.mp3"_s});
    EXPECT_EQ(zephlo.GetPlaylistTrackCount(), 1);
    holdTheSong();
    zephlo.ZephloPlay();
    EXPECT_TRUE(eventually([&] { return zephlo.IsZephloPlaying() == u"Playing"_s; }));

    // MPD goes away while it plays: the player says so, and answers all the same.
    mpd.stop();
    EXPECT_TRUE(eventually([&] { return zephlo.GetZephloTitle() == u"Zephlo [MPD is not running]"_s; }))
        << zephlo.GetZephloTitle().toStdString();
    EXPECT_EQ(zephlo.GetPlaylistTrackCount(), 0);
    EXPECT_EQ(zephlo.IsZephloPlaying(), u"Stopped"_s);
    // Started again, MPD takes up its list, and the player finds it.
    ASSERT_NO_FATAL_FAILURE(startMpd());
    EXPECT_TRUE(eventually([&] { return zephlo.GetPlaylistTrackCount() == 1; }));
    zephlo.ZephloPlay();
    EXPECT_TRUE(eventually([&] { return zephlo.IsZephloPlaying() == u"Playing"_s; }));
    EXPECT_EQ(playerList(), paths);
}

// MPD's music folder holds a track MPD has not read yet: it is read before the track is
// added. What MPD still refuses is told, with MPD's reason, in the player's title.
TEST_F(Bridge, TracksMpdDoesNotKnowYetAreReadFirstAndRefusalsAreTold)
{
    ASSERT_NO_FATAL_FAILURE(startBoth());
    const QString folder = QDir(mpd.musicFolder()).filePath(u"new album"_s);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString fresh = QDir(folder).filePath(u"fresh.mp3"_s);
    ASSERT_TRUE(QFile::copy(platform::testing::baseFile(u"cbr128-44k.mp3"_s), fresh));
    zephlo.ZephloQueueIt(fresh);
    EXPECT_TRUE(eventually([&] { return zephlo.GetPlaylistTrackCount() == 1; })) << zephlo.GetZephloTitle().toStdString();
    EXPECT_EQ(playerList(), QStringList{fresh});

    // Not a track at all: MPD reads its folder and still does not take it.
    const QString notAudio = QDir(folder).filePath(u"notes.mp3"_s);
    ASSERT_TRUE(writeFile(notAudio, "these are no frames of audio"));
    zephlo.ZephloQueueIt(notAudio);
    EXPECT_TRUE(eventually([&] { return zephlo.GetZephloTitle().startsWith(u"Zephlo [MPD refused "_s + notAudio); }))
        << zephlo.GetZephloTitle().toStdString();
    EXPECT_EQ(zephlo.GetPlaylistTrackCount(), 1);

    // The next command starts afresh.
    holdTheSong();
    zephlo.ZephloPlay();
    EXPECT_TRUE(eventually([&] { return zephlo.GetZephloTitle() == u"1. fresh - Zephlo"_s; }))
        << zephlo.GetZephloTitle().toStdString();
}

TEST_F(Bridge, GivesThePasswordThatMpdHostHolds)
{
    ASSERT_NO_FATAL_FAILURE(startMpd({u"secret"_s}));
    const QString file = track(u"cbr128-44k.mp3"_s);
    // Without it MPD lets the player read, not add.
    ASSERT_NO_FATAL_FAILURE(startPlayer(mpd.socketPath()));
    zephlo.ZephloQueueIt(file);
    EXPECT_TRUE(eventually([&] { return zephlo.GetZephloTitle().startsWith(u"Zephlo [MPD refused "_s); }))
        << zephlo.GetZephloTitle().toStdString();
    EXPECT_EQ(zephlo.GetPlaylistTrackCount(), 0);
    zephlo.ZephloKill();
    ASSERT_TRUE(player->waitFinished());

    ASSERT_NO_FATAL_FAILURE(startPlayer(u"secret@"_s + mpd.socketPath()));
    zephlo.ZephloQueueIt(file);
    expectTrackCount(1);
}

TEST_F(Bridge, ReachesMpdOnAPortButQueuesNoLocalFileThere)
{
    ASSERT_NO_FATAL_FAILURE(startMpd({{}, true}));
    ASSERT_NO_FATAL_FAILURE(startPlayer(u"127.0.0.1"_s, QString::number(mpd.port())));
    // MPD takes local files only from a client on its socket, whose user it can tell.
    const QString file = track(u"cbr128-44k.mp3"_s);
    zephlo.ZephloQueueIt(file);
    EXPECT_TRUE(eventually([&] { return zephlo.GetZephloTitle().startsWith(u"Zephlo [MPD refused "_s + file); }))
        << zephlo.GetZephloTitle().toStdString();
    EXPECT_EQ(zephlo.GetPlaylistTrackCount(), 0);

    mpdRun(u"add"_s, {u"file://"_s + file});
    holdTheSong();
    zephlo.ZephloPlay();
    EXPECT_TRUE(eventually([&] { return zephlo.IsZephloPlaying() == u"Playing"_s; }));
    EXPECT_EQ(zephlo.GetZephloTitle(), u"1. cbr128-44k - Zephlo"_s);
    EXPECT_EQ(playerList(), QStringList{file});
}

TEST_F(Bridge, ASecondPlayerLeavesTheFirstAlone)
{
    ASSERT_NO_FATAL_FAILURE(startBoth());
    queueBaseFiles({u"cbr128-44k.mp3"_s});
    EXPECT_EQ(player->runAgain(), 0);
    qsizetype players = 0;
    for (const platform::WindowEntry& window : platform::registeredWindows())
        players += window.className == u"Zephlo v1.x"_s ? 1 : 0;
    EXPECT_EQ(players, 1);
    EXPECT_EQ(zephlo.GetPlaylistTrackCount(), 1);
}

// The player before a server that takes MPD's place and misbehaves: it keeps answering the
// remote control, says what is wrong, and does not grow with what the server sends.
TEST(BridgeBeforeABadServer, AnswersAndSaysMpdIsNotAnswering)
{
    const struct {
        const char* name;
        FakeMpd::Way way;
    } cases[] = {
        {"silent", FakeMpd::Way::Silent},
        {"garbage", FakeMpd::Way::Garbage},
        {"closes mid-answer", FakeMpd::Way::ClosesMidAnswer},
        {"floods", FakeMpd::Way::Floods},
        {"a 10 MB line", FakeMpd::Way::LongLine},
        // MPD is there: what is asked meanwhile waits for it, and is not turned away as if it
        // were not running.
        {"resets each connection", FakeMpd::Way::ResetsAtOnce},
        // It greets, then reads without answering: the player waits for it, saying so.
        {"greets, then says nothing", FakeMpd::Way::GreetsThenListens},
    };
    const platform::testing::ApplicationHome home;
    const clsZephlo zephlo;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeMpd server(c.way);
        ASSERT_NE(server.port(), 0);
        PlayerBridge player(kProgram, u"127.0.0.1"_s, QString::number(server.port()));
        ASSERT_TRUE(player.start());
        EXPECT_TRUE(eventually([&] { return zephlo.GetZephloTitle() == u"Zephlo [MPD is not answering]"_s; }))
            << zephlo.GetZephloTitle().toStdString();
        // Each question gets the player's own answer, never the program's "none" after its wait
        // has run out; how soon is the benchmark's to measure (PlayerPoll_bench).
        for (int i = 0; i < 20; ++i) {
            zephlo.ZephloPlay();
            EXPECT_EQ(platform::sendMessage(zephlo.GetZephloHandle(), 0x400, 0, 104, kSettleMs), 0) << "round " << i;
            EXPECT_EQ(zephlo.IsZephloPlaying(), u"Stopped"_s);
            EXPECT_EQ(zephlo.ZephloGetOutPutTime(1), 0);
            EXPECT_EQ(zephlo.GetPlaylistTrackCount(), 0);
        }
        EXPECT_LT(residentMegabytes(player.processId()), 100) << server.written() << " bytes written";
        zephlo.ZephloKill();
        EXPECT_TRUE(player.waitFinished());
    }
}

} // namespace
