// How long queueing a long playlist file keeps the program: the time the remote control's queue
// takes against our player and an MPD of its own, for a playlist of 100,000 lines and for one of
// a single 60 MB line. What the player does with the list afterwards is waited for outside the
// time measured.

#include "platform/testing/ApplicationHome.h"
#include "platform/testing/MusicFixtures.h"
#include "platform/testing/PlayerBridge.h"
#include "platform/testing/PrivateMpd.h"
#include "zephlo/clsZephlo.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

constexpr int kLines = 100'000;
constexpr qsizetype kLongLineBytes = 60 * 1024 * 1024;

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool waitUntil(const std::function<bool()>& done)
{
    const QDeadlineTimer deadline(120'000);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    return true;
}

void measureQueue(benchmark::State& state, const std::function<QByteArray(const QString& track)>& listOf)
{
    const platform::testing::ApplicationHome home;
    const QTemporaryDir folder;
    platform::testing::PrivateMpd mpd;
    if (!mpd.start()) {
        state.SkipWithError("MPD did not start");
        return;
    }
    platform::testing::PlayerBridge player(QString::fromUtf8(JX_ZEPHLO_PROGRAM), mpd.socketPath());
    if (!player.start()) {
        state.SkipWithError("the player did not start");
        return;
    }
    const QString track = folder.filePath(u"track.mp3"_s);
    const QString list = folder.filePath(u"long.m3u"_s);
    if (!QFile::copy(platform::testing::baseFile(u"cbr128-44k.mp3"_s), track) || !writeFile(list, listOf(track))) {
        state.SkipWithError("the list could not be written");
        return;
    }
    const clsZephlo zephlo;
    for (auto _ : state) {
        zephlo.ZephloQueueIt(list);
        state.PauseTiming();
        // The player hands its paths on in order: once the track queued after the list has
        // reached MPD, or been refused, the list is done with.
        zephlo.ZephloQueueIt(track);
        const bool done = waitUntil([&zephlo] {
            return zephlo.GetZephloTitle().startsWith(u"Zephlo [MPD refused"_s) || zephlo.GetPlaylistTrackCount() > 0;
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
    zephlo.ZephloKill();
    player.waitFinished();
}

void BM_QueueAPlaylistOfManyLines(benchmark::State& state)
{
    measureQueue(state, [](const QString& track) {
        QByteArray text;
        const QByteArray line = track.toUtf8() + '\n';
        for (int n = 0; n < kLines; ++n)
            text += line;
        return text;
    });
}

void BM_QueueAPlaylistOfOneLongLine(benchmark::State& state)
{
    measureQueue(state, [](const QString& track) {
        QByteArray text = track.toUtf8();
        text += QByteArray(kLongLineBytes - text.size() - 1, 'x');
        text += '\n';
        return text;
    });
}

BENCHMARK(BM_QueueAPlaylistOfManyLines)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QueueAPlaylistOfOneLongLine)->Iterations(5)->Unit(benchmark::kMillisecond);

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
