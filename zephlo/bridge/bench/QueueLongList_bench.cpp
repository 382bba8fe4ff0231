// How long queueing a long playlist file keeps the program, against our player and an MPD of its
// own: the time the remote control's queue takes, for a playlist of 100,000 lines and for one of
// a single 60 MB line, what the player does with the list afterwards waited for outside the time
// measured; and Play All of the 100,000 lines as the program runs it (its Play All, with the list
// as "TempM3U.m3u" holds it, and its once-a-second status poll on the main window), with MPD's
// own playlist limit and with it at 200,000. Play All is timed until MPD plays the list, and
// reports the longest the program's event loop was held (the gap between two ticks of a 20 ms
// timer, which also holds what the rest of a busy machine costs), how many gaps were over 100 ms,
// the longest run of the status poll, and whether the player then tells the state MPD has.
//
// JUBILOX_OLD_ZEPHLO may name the player program of an earlier build: each benchmark then runs
// with it too, in the same run.

#include "app/library/modWorkFiles.h"
#include "app/shell/ProgramHooks.h"
#include "app/shell/ShellHooks.h"
#include "app/shell/modZephloLink.h"
#include "bench/CountingPresenter.h"
#include "bench/ProgramWindow.h"
#include "common/clsApp.h"
#include "platform/testing/ApplicationHome.h"
#include "platform/testing/MpdDirect.h"
#include "platform/testing/MusicFixtures.h"
#include "platform/testing/PlayerBridge.h"
#include "platform/testing/PrivateMpd.h"
#include "zephlo/PlayerProblem.h"
#include "zephlo/clsZephlo.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

constexpr int kLines = 100'000;
constexpr qsizetype kLongLineBytes = 60 * 1024 * 1024;
// What MPD's list holds unless told otherwise.
constexpr int kMpdDefaultLimit = 16'384;
constexpr int kRaisedLimit = 200'000;
// Play All that MPD has not played by then never will.
constexpr int kPlayAllGiveUpMs = 40'000;
// After MPD plays, the program runs on this long, so that its polls meet the player settling.
constexpr int kAfterPlayMs = 3000;
constexpr qint64 kHeldMs = 100;

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool waitUntil(const std::function<bool()>& done, int timeoutMs = 120'000)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    return true;
}

QByteArray manyLines(const QString& track)
{
    QByteArray text;
    const QByteArray line = track.toUtf8() + '\n';
    for (int n = 0; n < kLines; ++n)
        text += line;
    return text;
}

QByteArray oneLongLine(const QString& track)
{
    QByteArray text = track.toUtf8();
    text += QByteArray(kLongLineBytes - text.size() - 1, 'x');
    text += '\n';
    return text;
}

// An MPD of the run's own with the player program in front of it, and a track to list.
class Rig {
public:
    bool start(benchmark::State& state, const QString& program, int playlistLimit = 0)
    {
        if (!mpd_.start({.maxPlaylistLength = playlistLimit})) {
            state.SkipWithError("MPD did not start");
            return false;
        }
        player_ = std::make_unique<platform::testing::PlayerBridge>(program, mpd_.socketPath());
        if (!player_->start()) {
            state.SkipWithError("the player did not start");
            return false;
        }
        if (!QFile::copy(platform::testing::baseFile(u"cbr128-44k.mp3"_s), track())) {
            state.SkipWithError("the track could not be copied");
            return false;
        }
        return true;
    }

    void stop()
    {
        zephlo.ZephloKill();
        player_->waitFinished();
    }

    // In MPD's music folder, so that MPD adds it from its database as it adds a collection's
    // tracks, without reading the file again for each line.
    QString track() const { return QDir(mpd_.musicFolder()).filePath(u"track.mp3"_s); }
    QString file(const QString& name) const { return folder_.filePath(name); }
    QString mpdSocket() const { return mpd_.socketPath(); }

    const clsZephlo zephlo{};

private:
    QTemporaryDir folder_;
    platform::testing::PrivateMpd mpd_;
    std::unique_ptr<platform::testing::PlayerBridge> player_;
};

// Message boxes the program showed in the run, counted in place of waiting for a click.
benchsupport::CountingPresenter& boxes()
{
    static benchsupport::CountingPresenter presenter;
    return presenter;
}

void measureQueue(benchmark::State& state, const QString& program,
                  const std::function<QByteArray(const QString& track)>& listOf)
{
    Rig rig;
    if (!rig.start(state, program))
        return;
    const QString list = rig.file(u"long.m3u"_s);
    if (!writeFile(list, listOf(rig.track()))) {
        state.SkipWithError("the list could not be written");
        return;
    }
    const clsZephlo& zephlo = rig.zephlo;
    for (auto _ : state) {
        zephlo.ZephloQueueIt(list);
        state.PauseTiming();
        // The player hands its paths on in order: once the track queued after the list has
        // reached MPD, or been refused, the list is done with.
        zephlo.ZephloQueueIt(rig.track());
        const bool done = waitUntil([&zephlo] {
            return !PlayerProblem::in(zephlo.GetZephloTitle()).isEmpty() || zephlo.GetPlaylistTrackCount() > 0;
        });
        zephlo.ZephloClearPlayList();
        const bool cleared = waitUntil(
            [&zephlo] { return zephlo.GetPlaylistTrackCount() == 0 && zephlo.GetZephloTitle() == u"Zephlo"_s; });
        if (!done || !cleared) {
            state.SkipWithError("the player never handed the list on");
            break;
        }
        state.ResumeTiming();
    }
    rig.stop();
}

// MPD as a client of its own sees it, from a thread of the benchmark's: asking it never holds
// the program's thread.
class MpdWatch {
public:
    MpdWatch(const QString& socket, int tracks)
        : thread_([this, socket, tracks] {
              platform::testing::MpdDirect mpd(socket);
              while (!stopping_) {
                  if (mpd.value(u"status"_s, u"state"_s) == u"play"_s
                      && mpd.value(u"status"_s, u"playlistlength"_s) == QString::number(tracks))
                      playing_ = true;
                  QThread::msleep(50);
              }
          })
    {
    }
    ~MpdWatch()
    {
        stopping_ = true;
        thread_.join();
    }
    MpdWatch(const MpdWatch&) = delete;
    MpdWatch& operator=(const MpdWatch&) = delete;

    bool playing() const { return playing_; }

private:
    std::atomic<bool> stopping_ = false;
    std::atomic<bool> playing_ = false;
    std::thread thread_;
};

struct PlayAllRun {
    double seconds = 0;
    bool played = false;
    qint64 longestGapMs = 0;
    int gapsOverLimit = 0;
    // The longest run of the status poll: the program's own waits for the player, without what
    // else the machine does.
    qint64 longestPollMs = 0;
};

// Play All as the program runs it, with its status poll on its own timer, until MPD plays the
// list (and kAfterPlayMs more) or gives no sign of it.
PlayAllRun playAll(const QString& mpdSocket, int tracks)
{
    PlayAllRun run;
    const MpdWatch watch(mpdSocket, tracks);
    QElapsedTimer clock;
    clock.start();
    qint64 lastTick = 0;
    qint64 playedAt = -1;
    QEventLoop loop;
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        run.longestGapMs = std::max(run.longestGapMs, now - lastTick);
        run.gapsOverLimit += now - lastTick > kHeldMs ? 1 : 0;

        lastTick = now;
        if (playedAt < 0 && watch.playing())
            playedAt = now;
        if ((playedAt >= 0 && now - playedAt >= kAfterPlayMs) || now >= kPlayAllGiveUpMs)
            loop.quit();
    });
    QTimer polls;
    QObject::connect(&polls, &QTimer::timeout, [&] {
        QElapsedTimer poll;
        poll.start();
        shellHooks().UpdatePlayerStatus(platform::kTrue);
        run.longestPollMs = std::max(run.longestPollMs, poll.elapsed());
    });
    ticks.start(20);
    polls.start(1000);
    QTimer::singleShot(0, [] {
        modZephloLink::ZephloAction(platform::kTrue, platform::kTrue, platform::kTrue, platform::kFalse);
    });
    loop.exec();
    run.played = playedAt >= 0;
    run.seconds = double(run.played ? playedAt : clock.elapsed()) / 1000.0;
    return run;
}

void measurePlayAll(benchmark::State& state, const QString& program, int playlistLimit)
{
    const int boxesBefore = boxes().boxes;
    Rig rig;
    if (!rig.start(state, program, playlistLimit))
        return;
    if (!writeFile(modWorkFiles::cTempM3UFile, manyLines(rig.track()))) {
        state.SkipWithError("the list could not be written");
        return;
    }
    const int tracks = std::min(kLines, playlistLimit > 0 ? playlistLimit : kMpdDefaultLimit);
    const clsZephlo& zephlo = rig.zephlo;
    PlayAllRun worst;
    int played = 0;
    int playerRight = 0;
    for (auto _ : state) {
        const PlayAllRun run = playAll(rig.mpdSocket(), tracks);
        state.SetIterationTime(run.seconds);
        worst.longestGapMs = std::max(worst.longestGapMs, run.longestGapMs);
        worst.gapsOverLimit = std::max(worst.gapsOverLimit, run.gapsOverLimit);
        worst.longestPollMs = std::max(worst.longestPollMs, run.longestPollMs);
        played += run.played ? 1 : 0;
        // The player tells the state MPD has, the list whole.
        playerRight += waitUntil(
                           [&] {
                               return zephlo.IsZephloPlaying() == u"Playing"_s
                                      && zephlo.GetPlaylistTrackCount() == tracks;
                           },
                           10'000)
                           ? 1
                           : 0;
        // Emptied past the player, which may not be able to.
        platform::testing::MpdDirect mpd(rig.mpdSocket());
        mpd.run(u"stop"_s);
        mpd.run(u"clear"_s);
        if (!waitUntil([&] { return zephlo.GetPlaylistTrackCount() == 0; }, 60'000)) {
            state.SkipWithError("the player never saw its list emptied");
            break;
        }
    }
    state.counters["longest_gap_ms"] = double(worst.longestGapMs);
    state.counters["gaps_over_100ms"] = double(worst.gapsOverLimit);
    state.counters["longest_poll_ms"] = double(worst.longestPollMs);
    state.counters["played"] = played;
    state.counters["player_right"] = playerRight;
    state.counters["boxes"] = boxes().boxes - boxesBefore;
    rig.stop();
}

void registerFor(const char* name, const QString& program)
{
    const std::string player = name;
    benchmark::RegisterBenchmark(("QueueAPlaylistOfManyLines/" + player).c_str(),
                                 [program](benchmark::State& state) { measureQueue(state, program, manyLines); })
        ->Iterations(5)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("QueueAPlaylistOfOneLongLine/" + player).c_str(),
                                 [program](benchmark::State& state) { measureQueue(state, program, oneLongLine); })
        ->Iterations(5)
        ->Unit(benchmark::kMillisecond);
    for (const int limit : {0, kRaisedLimit}) {
        const std::string label = limit == 0 ? "mpd_default" : std::to_string(limit);
        benchmark::RegisterBenchmark(
            ("PlayAllOfAPlaylistOfManyLines/" + player + "/limit:" + label).c_str(),
            [program, limit](benchmark::State& state) { measurePlayAll(state, program, limit); })
            ->Iterations(3)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The windows registered here, the player's among them, are this run's own.
    const QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    QApplication application(argc, argv);
    // The program as it runs, in a data folder of the run's own.
    const platform::testing::ApplicationHome home;
    clsApp().LetAppPath(home.path());
    clsApp().SetAppString(200, home.filePath(u"Jubilox.ini"_s));
    clsApp().SetAppString(210, u"errors.log"_s);
    modWorkFiles::SetWorkFileNames();
    ProgramHooks::Install();
    benchsupport::openMainWindow(boxes());
    // The main window's first showing is no part of what is measured.
    QEventLoop shown;
    QTimer::singleShot(1000, &shown, &QEventLoop::quit);
    shown.exec();
    registerFor("new", QString::fromUtf8(JX_ZEPHLO_PROGRAM));
    if (const QString old = qEnvironmentVariable("JUBILOX_OLD_ZEPHLO"); !old.isEmpty())
        registerFor("old", old);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
