// Reads the audio properties of a generated collection with GetMP3Info, beside the floor
// of any reader (open, read the first and last 4 KB, close) and TagLib, same files, same
// run, and reports files per second for each. The collection is the folder named by
// JUBILOX_MP3_CORPUS, else files made by make-corpus in a scratch folder.

#include "bench/BenchSupport.h"
#include "platform/audio/GetMP3Info.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <taglib/mpegfile.h>
#include <taglib/mpegproperties.h>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>


namespace {

constexpr int kGeneratedFiles = 10000;

struct Corpus {
    std::unique_ptr<QTemporaryDir> scratch;
    std::vector<QByteArray> files; // encoded once, so that no reader pays for it
};

Corpus& corpus()
{
    static Corpus instance;
    return instance;
}

bool prepareCorpus()
{
    corpus().scratch = std::make_unique<QTemporaryDir>();
    for (const QString& path : benchsupport::corpusMusicFiles(*corpus().scratch, kGeneratedFiles))
        corpus().files.push_back(QFile::encodeName(path));
    return !corpus().files.empty();
}

template <typename Read>
void run(benchmark::State& state, Read read)
{
    qsizetype done = 0;
    for (auto _ : state) {
        done = 0;
        for (const QByteArray& path : corpus().files)
            done += read(path) ? 1 : 0;
    }
    if (done != static_cast<qsizetype>(corpus().files.size()))
        state.SkipWithError("some files were not read");
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(corpus().files.size()));
    state.SetLabel("files");
}

void BM_HeadAndTail(benchmark::State& state)
{
    run(state, [](const QByteArray& path) { return benchsupport::readHeadAndTail(path.constData()); });
}

void BM_GetMP3Info(benchmark::State& state)
{
    run(state, [](const QByteArray& path) {
        const platform::AudioProperties properties = platform::GetMP3Info(QFile::decodeName(path));
        benchmark::DoNotOptimize(properties);
        return properties.sampleRate > 0;
    });
}

void BM_TagLibAudioProperties(benchmark::State& state)
{
    run(state, [](const QByteArray& path) {
        TagLib::MPEG::File file(path.constData(), true, TagLib::AudioProperties::Average);
        const TagLib::MPEG::Properties* properties = file.audioProperties();
        if (!properties)
            return false;
        benchmark::DoNotOptimize(properties->bitrate());
        benchmark::DoNotOptimize(properties->lengthInMilliseconds());
        return properties->sampleRate() > 0;
    });
}

BENCHMARK(BM_HeadAndTail)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GetMP3Info)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TagLibAudioProperties)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (!prepareCorpus())
        return 1;
    // One pass first, so that no reader pays alone for bringing the files into the cache.
    for (const QByteArray& path : corpus().files)
        benchsupport::readHeadAndTail(path.constData());
    std::printf("%zu MP3 files\n", corpus().files.size());

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
