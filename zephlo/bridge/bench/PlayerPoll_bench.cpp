// How long the status poll's questions keep the interface thread once a second, while a 20 ms
// timer runs on it: against our player before an MPD that takes the connection and never
// answers, and, as the floor, with no player at all.

#include "platform/testing/ApplicationHome.h"
#include "platform/testing/FakeMpd.h"
#include "platform/testing/PlayerBridge.h"
#include "platform/testing/TimerGaps.h"
#include "zephlo/bridge/tests/ProgramPoll.h"
#include "zephlo/clsZephlo.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int kPollingMs = 10000;

void report(benchmark::State& state, const platform::testing::TimerGaps& gaps)
{
    state.counters["longest_gap_ms"] = double(gaps.longestMs);
    state.counters["slow_share"] = gaps.slowShare;
}

void BM_PollWithNoPlayer(benchmark::State& state)
{
    const platform::testing::ApplicationHome home;
    const clsZephlo zephlo;
    for (auto _ : state)
        report(state, platform::testing::measureTimerGaps([&] { pollLikeTheProgram(zephlo); }, kPollingMs));
}

void BM_PollBeforeASilentMpd(benchmark::State& state)
{
    const platform::testing::ApplicationHome home;
    const clsZephlo zephlo;
    platform::testing::FakeMpd server(platform::testing::FakeMpd::Way::Silent);
    platform::testing::PlayerBridge player(QString::fromUtf8(JX_ZEPHLO_PROGRAM), u"127.0.0.1"_s,
                                           QString::number(server.port()));
    if (!player.start()) {
        state.SkipWithError("the player did not start");
        return;
    }
    for (auto _ : state)
        report(state, platform::testing::measureTimerGaps([&] { pollLikeTheProgram(zephlo); }, kPollingMs));
    zephlo.ZephloKill();
    player.waitFinished();
}

BENCHMARK(BM_PollWithNoPlayer)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PollBeforeASilentMpd)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The windows registered here, the player's among them, are this run's own.
    const QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
