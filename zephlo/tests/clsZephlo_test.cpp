/*
 * Tests clsZephlo's members against a TestPlayer window. They check the messages each member sends
 * or posts and how each answer becomes its result. They also check that the player's window is
 * looked up again on every call. Other cases are no player, a late one, one that closes mid-send,
 * one that hangs, and launching. The Call wrappers give members of every signature one form, a
 * function of the object returning its result as text, so a single table can drive them.
 */
#include "ZephloFixture.h"

#include "platform/core/RuntimeError.h"
#include "platform/testing/ErrorOf.h"
#include "platform/testing/TestForm.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <functional>

using namespace Qt::StringLiterals;
using platform::WindowMessage;
using platform::testing::TestPlayer;

namespace {

const QStringList kTracks = {u"/music/One.mp3"_s, u"/music/Two.mp3"_s, u"/music/Three.mp3"_s};

// A member's call, its result given as text.
using Call = std::function<QString(const clsZephlo&)>;

// For members with no result: the call is made for its messages, and the result is an empty
// string.
Call act(void (clsZephlo::*member)() const)
{
    return [member](const clsZephlo& z) {
        (z.*member)();
        return QString();
    };
}

// For members that already answer with text.
Call text(QString (clsZephlo::*member)() const)
{
    return [member](const clsZephlo& z) { return (z.*member)(); };
}

// For numeric answers, compared as their decimal text.
Call number(std::int32_t (clsZephlo::*member)() const)
{
    return [member](const clsZephlo& z) { return QString::number((z.*member)()); };
}

// For calls that need arguments, given as a lambda over the object.
Call act(const std::function<void(const clsZephlo&)>& call)
{
    return [call](const clsZephlo& z) {
        call(z);
        return QString();
    };
}

// One table row: the name shown in a failure's trace, the call, the messages the player must
// receive in order and the expected result as text.
struct MemberCase {
    const char* member;
    Call call;
    QList<WindowMessage> messages;
    QString result;
};

TEST_F(ZephloTest, EveryMemberSendsItsMessagesAndGivesTheAnswer)
{
    // Worked answers from the setup below: 61500 ms rounds to 62 seconds, and wParam 1 asks the
    // length, 244. Version 0x2095 is 8341 in decimal. Index 1 is position 2, and
    // ZephloJumpToListPos(1) sends index 0. ChangePath and QueueItOld send each character in its
    // own message (65 and 66 for AB), then 0. GetZephloTitle reads the title without any message.
    // LaunchZephlo with a player running starts nothing and gives -1.
    const MemberCase cases[] = {
        {"ZephloShowPlayList", act(&clsZephlo::ZephloShowPlayList), {command(40040)}, {}},
        {"ZephloPrevious", act(&clsZephlo::ZephloPrevious), {command(40044)}, {}},
        {"ZephloPlay", act(&clsZephlo::ZephloPlay), {command(40045)}, {}},
        {"ZephloFadeToStop", act(&clsZephlo::ZephloFadeToStop), {command(40147)}, {}},
        {"ZephloVolumeDown", act(&clsZephlo::ZephloVolumeDown), {command(40059)}, {}},
        {"ZephloVolumeUp", act(&clsZephlo::ZephloVolumeUp), {command(40058)}, {}},
        {"ZephloPause", act(&clsZephlo::ZephloPause), {command(40046)}, {}},
        {"ZephloStop", act(&clsZephlo::ZephloStop), {command(40047)}, {}},
        {"ZephloNext", act(&clsZephlo::ZephloNext), {command(40048)}, {}},
        {"ZephloShowEQ", act(&clsZephlo::ZephloShowEQ), {command(40036)}, {}},
        {"ZephloPreferences", act(&clsZephlo::ZephloPreferences), {command(40012)}, {}},
        {"ZephloClearPlayList", act(&clsZephlo::ZephloClearPlayList), {sent(0x400, 0, 101)}, {}},
        {"ZephloJumpToTime", act([](const clsZephlo& z) { z.ZephloJumpToTime(90500); }),
         {posted(0x400, 90500, 106)}, {}},
        {"ZephloStartPlay", act(&clsZephlo::ZephloStartPlay), {posted(0x400, 0, 102)}, {}},
        {"ZephloChangePath", act([](const clsZephlo& z) { z.ZephloChangePath(u"AB"_s); }),
         {posted(0x400, 65, 103), posted(0x400, 66, 103), posted(0x400, 0, 103)}, {}},
        {"ZephloQueueItOld", act([](const clsZephlo& z) { z.ZephloQueueItOld(u"AB"_s); }),
         {sent(0x400, 65, 100), sent(0x400, 66, 100), sent(0x400, 0, 100)}, {}},
        {"ZephloQueueIt", act([](const clsZephlo& z) { z.ZephloQueueIt(u"/music/Four.mp3"_s); }),
         {sent(0x4A, 0, 100, QByteArray("/music/Four.mp3\0", 16))}, {}},
        {"ZephloJumpToListPos", act([](const clsZephlo& z) { z.ZephloJumpToListPos(1); }), {sent(0x400, 0, 121)}, {}},
        {"ZephloGetOutPutTime 0", [](const clsZephlo& z) { return QString::number(z.ZephloGetOutPutTime(0)); },
         {sent(0x400, 0, 105)}, u"62"_s},
        {"ZephloGetOutPutTime 1", [](const clsZephlo& z) { return QString::number(z.ZephloGetOutPutTime(1)); },
         {sent(0x400, 1, 105)}, u"244"_s},
        {"IsZephloPlaying", text(&clsZephlo::IsZephloPlaying), {sent(0x400, 0, 104)}, u"Paused"_s},
        {"ZephloGetVersion", text(&clsZephlo::ZephloGetVersion), {sent(0x400, 0, 0)}, u"8341"_s},
        {"GetPlaylistTrackCount", number(&clsZephlo::GetPlaylistTrackCount), {sent(0x400, 0, 124)}, u"3"_s},
        {"GetPlaylistTrackPos", number(&clsZephlo::GetPlaylistTrackPos), {sent(0x400, 0, 125)}, u"2"_s},
        {"GetPlaylistTrackFileName", number(&clsZephlo::GetPlaylistTrackFileName),
         {sent(0x400, 0, 211)}, QString::number(TestPlayer::kFileNameValue)},
        {"GetZephloTitle", text(&clsZephlo::GetZephloTitle), {}, u"2. Two - Zephlo [Paused]"_s},
        {"LaunchZephlo", [](const clsZephlo& z) { return QString::number(z.LaunchZephlo(u"/no/such/player"_s)); }, {},
         u"-1"_s},
        {"ZephloMove", act([](const clsZephlo& z) { z.ZephloMove(-30, 700); }),
         {posted(0x46, 0, 0, platform::encodePlacement({-1, -30, 700, 0, 0, 0x0011}))}, {}},
    };
    for (const MemberCase& c : cases) {
        SCOPED_TRACE(c.member);
        // startPlayer replaces the previous player, so each case is measured against a window that
        // has received nothing yet.
        TestPlayer& running = startPlayer({.title = u"2. Two - Zephlo [Paused]"_s});
        running.setState(TestPlayer::kPaused);
        running.setPlaylist(kTracks, 1);
        running.setTime(61500, 244);
        running.setVersion(0x2095);
        // The call must come before received(), whose own marker send comes in behind the call's
        // messages.
        EXPECT_EQ(c.call(zephlo), c.result);
        EXPECT_EQ(received(), c.messages);
    }
}

TEST_F(ZephloTest, TheHandleIsThePlayersMainWindowLookedUpAgainOnEveryCall)
{
    // With no player yet the handle is 0.
    EXPECT_EQ(zephlo.GetZephloHandle(), 0);
    const std::int32_t first = startPlayer().handle();
    EXPECT_EQ(zephlo.GetZephloHandle(), first);
    zephlo.ZephloPlay();
    EXPECT_EQ(received(), QList<WindowMessage>{command(40045)});

    // The player was closed and started again: its new window is the one reached.
    TestPlayer& second = startPlayer();
    // The new window has a new handle, and the member finds it rather than keeping the old one.
    EXPECT_NE(second.handle(), first);
    EXPECT_EQ(zephlo.GetZephloHandle(), second.handle());
    zephlo.ZephloStop();
    EXPECT_EQ(received(), QList<WindowMessage>{command(40047)});

    // Another program's window is no player.
    player.reset();
    platform::testing::WindowThread other(u"Other"_s, u"Zephlo"_s, {});
    ASSERT_TRUE(other.waitRegistered());
    EXPECT_EQ(zephlo.GetZephloHandle(), 0);
}

TEST_F(ZephloTest, AnswersAreReadAsTheMembersPromise)
{
    TestPlayer& running = startPlayer();
    const struct {
        std::int32_t positionMs;
        std::int32_t seconds;
    } positions[] = {{1500, 2}, {2500, 2}, {2501, 3}, {0, 0}, {-400, 0}};
    // Seconds are rounded with halves to even: 1500 and 2500 both give 2, and 2501 gives 3; 0 and
    // a negative position give 0.
    for (const auto& p : positions) {
        running.setTime(p.positionMs, 0);
        EXPECT_EQ(zephlo.ZephloGetOutPutTime(0), p.seconds) << p.positionMs;
    }
    const struct {
        TestPlayer::State state;
        QString text;
    } states[] = {{TestPlayer::kStopped, u"Stopped"_s},
                  {TestPlayer::kPlaying, u"Playing"_s},
                  {TestPlayer::kPaused, u"Paused"_s},
                  {TestPlayer::State(2), u"Screwed"_s}};
    // State 2, which matches no named state, is reported as Screwed.
    for (const auto& s : states) {
        running.setState(s.state);
        EXPECT_EQ(zephlo.IsZephloPlaying(), s.text) << s.state;
    }
    // The position is the player's index plus one: an empty list answering 0 gives 1, and index -1
    // gives 0.
    running.setPlaylist({}, 0);
    EXPECT_EQ(zephlo.GetPlaylistTrackPos(), 1);
    running.setPlaylist(kTracks, -1);
    EXPECT_EQ(zephlo.GetPlaylistTrackPos(), 0);
}

TEST_F(ZephloTest, PositionsThatDoNotFitAreOverflowErrors)
{
    TestPlayer& running = startPlayer();
    // Index int32 max cannot take the plus one, and position int32 min cannot take the minus one,
    // so both raise kErrOverflow.
    running.setPlaylist(kTracks, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(platform::testing::errorOf([&] { zephlo.GetPlaylistTrackPos(); }), platform::kErrOverflow);
    EXPECT_EQ(platform::testing::errorOf([&] { zephlo.ZephloJumpToListPos(std::numeric_limits<std::int32_t>::min()); }),
              platform::kErrOverflow);
    // Only the position query reached the player; the jump fails before anything is sent.
    EXPECT_EQ(received(), QList<WindowMessage>{sent(0x400, 0, 125)});
}

TEST_F(ZephloTest, PathsGoToThePlayerAsTheBytesOfTheirUtf8Text)
{
    startPlayer();
    const QString path = u"/music/Beyoncé – Déjà Vu.mp3"_s;
    const QByteArray bytes = path.toUtf8();
    // The path has non-ASCII letters, so its UTF-8 bytes outnumber its characters; a per-character
    // encoding would not match the expected messages.
    ASSERT_GT(bytes.size(), path.size());
    zephlo.ZephloQueueIt(path);
    zephlo.ZephloQueueIt(u""_s);
    zephlo.ZephloChangePath(u"é"_s);
    zephlo.ZephloQueueItOld(u"é"_s);
    // é goes as its two UTF-8 bytes, 0xC3 and 0xA9, each in its own message before the closing 0;
    // an empty path is queued as a lone NUL.
    const QList<WindowMessage> expected = {
        sent(0x4A, 0, 100, bytes + '\0'),
        sent(0x4A, 0, 100, QByteArray(1, '\0')),
        posted(0x400, 0xC3, 103), posted(0x400, 0xA9, 103), posted(0x400, 0, 103),
        sent(0x400, 0xC3, 100), sent(0x400, 0xA9, 100), sent(0x400, 0, 100),
    };
    EXPECT_EQ(received(), expected);
}

TEST_F(ZephloTest, WithoutAPlayerNothingIsSentAndTheAnswersAreEmpty)
{
    // The program's own windows have titles, but none of them is the player.
    platform::testing::TestForm own(u"frmMDIMain"_s, u"Jubilox - Zephlo Playlist"_s);
    own.show();
    // A window of this program with Zephlo in its title is still not the player.
    EXPECT_EQ(zephlo.GetZephloHandle(), 0);
    EXPECT_EQ(zephlo.GetZephloTitle(), u""_s);
    EXPECT_EQ(zephlo.IsZephloPlaying(), u""_s);
    // Each answer falls back to its empty value: an empty string, 0 as text or number, and 1 for
    // the position, which is 0 plus one.
    EXPECT_EQ(zephlo.ZephloGetVersion(), u"0"_s);
    EXPECT_EQ(zephlo.ZephloGetOutPutTime(0), 0);
    EXPECT_EQ(zephlo.ZephloGetOutPutTime(1), 0);
    EXPECT_EQ(zephlo.GetPlaylistTrackCount(), 0);
    EXPECT_EQ(zephlo.GetPlaylistTrackPos(), 1);
    EXPECT_EQ(zephlo.GetPlaylistTrackFileName(), 0);
    zephlo.ZephloPlay();
    zephlo.ZephloStartPlay();
    zephlo.ZephloChangePath(u"AB"_s);
    zephlo.ZephloQueueIt(u"/music/One.mp3"_s);
    zephlo.ZephloQueueItOld(u"AB"_s);
    zephlo.ZephloClearPlayList();
    zephlo.ZephloMove(1, 2);
    // The sends went nowhere, and no error box was shown for them.
    EXPECT_TRUE(presenter.boxes.isEmpty());
}

TEST_F(ZephloTest, AWindowThatRegistersLateIsReachedOnceItIsThere)
{
    // registerAfterMs keeps startPlayer from waiting, so the calls below run before the window
    // exists.
    TestPlayer& late = startPlayer({.registerAfterMs = 3000});
    zephlo.ZephloPlay();
    zephlo.ZephloQueueIt(u"/music/One.mp3"_s);
    EXPECT_EQ(zephlo.IsZephloPlaying(), u""_s);
    // If the window came first, the missed calls would prove nothing.
    ASSERT_EQ(late.handle(), 0) << "the window came before the calls that were to miss it";
    ASSERT_TRUE(late.waitRegistered());
    EXPECT_EQ(zephlo.GetZephloHandle(), late.handle());
    zephlo.ZephloNext();
    // Only ZephloNext arrived: the earlier calls found no window and were not held back for it.
    EXPECT_EQ(received(), QList<WindowMessage>{command(40048)});
}

TEST_F(ZephloTest, APlayerThatGoesAwayDuringASendIsAnAnswerOfNothingAtOnce)
{
    TestPlayer& running = startPlayer();
    running.setState(TestPlayer::kPlaying);
    // The player closes when it gets the state query (lParam 104), before answering it.
    running.closeOnRequest(104);
    // The send returns at once with 0, read as Stopped; afterwards the window is gone and the
    // answers are empty.
    EXPECT_EQ(zephlo.IsZephloPlaying(), u"Stopped"_s);
    EXPECT_EQ(zephlo.GetZephloHandle(), 0);
    EXPECT_EQ(zephlo.IsZephloPlaying(), u""_s);
}

TEST_F(ZephloTest, KillClosesThePlayer)
{
    TestPlayer& running = startPlayer();
    // Kill posts command 40001; the player then closes, which is polled for up to ten seconds.
    zephlo.ZephloKill();
    ASSERT_TRUE(running.waitForMessages(1));
    EXPECT_EQ(running.messages(), QList<WindowMessage>{command(40001)});
    const QDeadlineTimer deadline(10000);
    while (zephlo.GetZephloHandle() != 0 && !deadline.hasExpired())
        QThread::msleep(10);
    EXPECT_EQ(zephlo.GetZephloHandle(), 0);
}

TEST_F(ZephloTest, LaunchStartsTheProgramFileOnlyWhenThePlayerIsNotRunning)
{
    // A program that leaves a mark, so that its start can be seen.
    const QString mark = programFolder.filePath(u"started"_s);
    const QString program = programFolder.filePath(u"zephlo"_s);
    QFile script(program);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The script writes the mark beside itself, so its start shows in the program folder.
    script.write("#!/bin/sh\necho started > \"$(dirname \"$0\")/started\"\n");
    script.close();
    ASSERT_TRUE(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    // With no player running the program file is started, and the result is true.
    EXPECT_EQ(zephlo.LaunchZephlo(program), platform::kTrue);
    const QDeadlineTimer deadline(10000);
    while (!QFile::exists(mark) && !deadline.hasExpired())
        QThread::msleep(10);
    EXPECT_TRUE(QFile::exists(mark));

    QFile::remove(mark);
    // With a player running, neither the program nor an empty path starts anything, and the player
    // receives no message.
    startPlayer();
    EXPECT_EQ(zephlo.LaunchZephlo(program), platform::kTrue);
    EXPECT_EQ(zephlo.LaunchZephlo(u""_s), platform::kTrue);
    EXPECT_TRUE(received().isEmpty());
    // This gives a wrongly started script time to leave its mark.
    QThread::msleep(200);
    EXPECT_FALSE(QFile::exists(mark));
}

TEST_F(ZephloTest, LaunchOfAProgramThatCannotStartIsAnError)
{
    // A missing program and an empty path, with no player running, both raise kErrFileNotFound.
    for (const QString& program : {u"/no/such/zephlo"_s, u""_s})
        EXPECT_EQ(platform::testing::errorOf([&] { zephlo.LaunchZephlo(program); }), platform::kErrFileNotFound)
            << program.toStdString();
}

// A player that hangs: it is found and titled, and every send gives up after its time-out.
struct SilentCase {
    const char* member;
    std::function<QString(const clsZephlo&)> call;
    QString result;
    WindowMessage firstMessage;
};

// Parameterized over SilentCase so that each member runs as its own named test.
class SilentPlayer : public ZephloTest, public ::testing::WithParamInterface<SilentCase> {};

TEST_P(SilentPlayer, EverySendEndsAtItsTimeOutWithTheAnswerZero)
{
    // The hung player is still found and its title read, since neither needs it to answer.
    TestPlayer& hung = startPlayer({.title = u"Song - Zephlo"_s, .silent = true});
    EXPECT_EQ(zephlo.GetZephloHandle(), hung.handle());
    EXPECT_EQ(zephlo.GetZephloTitle(), u"Song - Zephlo"_s);
    // Each result is the one for an answer of 0: Stopped, 0 as text, and 1 for the position.
    EXPECT_EQ(GetParam().call(zephlo), GetParam().result);
    // The send did reach the player: its first recorded message is the one the member sent.
    ASSERT_TRUE(hung.waitForMessages(1));
    EXPECT_EQ(hung.messages().first(), GetParam().firstMessage);
}

// Test names come from each case's member name; ZephloJumpToListPos(3) goes out as index 2.
INSTANTIATE_TEST_SUITE_P(
    Zephlo, SilentPlayer,
    ::testing::Values(
        SilentCase{"IsZephloPlaying", text(&clsZephlo::IsZephloPlaying), u"Stopped"_s,
                   sent(0x400, 0, 104)},
        SilentCase{"ZephloGetOutPutTime", [](const clsZephlo& z) { return QString::number(z.ZephloGetOutPutTime(0)); },
                   u"0"_s, sent(0x400, 0, 105)},
        SilentCase{"ZephloGetVersion", text(&clsZephlo::ZephloGetVersion), u"0"_s,
                   sent(0x400, 0, 0)},
        SilentCase{"GetPlaylistTrackCount", number(&clsZephlo::GetPlaylistTrackCount),
                   u"0"_s, sent(0x400, 0, 124)},
        SilentCase{"GetPlaylistTrackPos", number(&clsZephlo::GetPlaylistTrackPos),
                   u"1"_s, sent(0x400, 0, 125)},
        SilentCase{"GetPlaylistTrackFileName",
                   number(&clsZephlo::GetPlaylistTrackFileName), u"0"_s,
                   sent(0x400, 0, 211)},
        SilentCase{"ZephloClearPlayList", act(&clsZephlo::ZephloClearPlayList), {},
                   sent(0x400, 0, 101)},
        SilentCase{"ZephloJumpToListPos", act([](const clsZephlo& z) { z.ZephloJumpToListPos(3); }), {},
                   sent(0x400, 2, 121)},
        SilentCase{"ZephloQueueIt", act([](const clsZephlo& z) { z.ZephloQueueIt(u"/a"_s); }), {},
                   sent(0x4A, 0, 100, QByteArray("/a\0", 3))},
        SilentCase{"ZephloQueueItOld", act([](const clsZephlo& z) { z.ZephloQueueItOld(u""_s); }), {},
                   sent(0x400, 0, 100)}),
    [](const ::testing::TestParamInfo<SilentCase>& testInfo) { return std::string(testInfo.param.member); });

} // namespace
