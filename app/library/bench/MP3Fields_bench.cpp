// Reads the tags and audio properties of a generated collection as the catalogue fill does
// (without the database), beside the floor of any reader (open, read the first and last 4 KB,
// close), the tag and the audio read apart with an open each, and TagLib's tag and audio
// properties: same files, same run, files per second for each. The collection is the folder
// named by JUBILOX_MP3_CORPUS, else files made by make-corpus in a scratch folder.

#include "bench/BenchSupport.h"
#include "app/library/MP3FileRead.h"
#include "mp3/clsMP3Tag.h"
#include "platform/audio/GetMP3Info.h"
#include "bench/CountingPresenter.h"
#include "platform/ui/MessagePresenter.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <taglib/mpegfile.h>
#include <taglib/mpegproperties.h>
#include <taglib/tag.h>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>


namespace {

constexpr int kGeneratedFiles = 10000;

struct File {
    QString path;
    QByteArray native; // encoded once, for the readers that take the system's bytes
};

struct Corpus {
    std::unique_ptr<QTemporaryDir> scratch;
    std::vector<File> files;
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
        corpus().files.push_back({path, QFile::encodeName(path)});
    return !corpus().files.empty();
}

template <typename Read>
void run(benchmark::State& state, Read read)
{
    qsizetype done = 0;
    for (auto _ : state) {
        done = 0;
        for (const File& file : corpus().files)
            done += read(file) ? 1 : 0;
    }
    if (done != static_cast<qsizetype>(corpus().files.size()))
        state.SkipWithError("some files were not read");
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(corpus().files.size()));
    state.SetLabel("files");
}

void BM_HeadAndTail(benchmark::State& state)
{
    run(state, [](const File& file) { return benchsupport::readHeadAndTail(file.native.constData()); });
}

void BM_FillMP3FieldsReads(benchmark::State& state)
{
    run(state, [](const File& file) {
        const MP3FileRead read = readMP3File(file.path);
        benchmark::DoNotOptimize(read);
        return read.tagResult == -1 && read.audio.sampleRate > 0;
    });
}

void BM_GetMP3TagThenGetMP3Info(benchmark::State& state)
{
    run(state, [](const File& file) {
        clsMP3TagData tag;
        const bool tagRead = clsMP3Tag().GetMP3Tag(file.path, tag, platform::kFalse, platform::kFalse) == -1;
        const platform::AudioProperties audio = platform::GetMP3Info(file.path);
        benchmark::DoNotOptimize(tag);
        benchmark::DoNotOptimize(audio);
        return tagRead && audio.sampleRate > 0;
    });
}

void BM_TagLibTagAndAudio(benchmark::State& state)
{
    run(state, [](const File& file) {
        TagLib::MPEG::File mpeg(file.native.constData(), true, TagLib::AudioProperties::Average);
        const TagLib::Tag* tag = mpeg.tag();
        const TagLib::MPEG::Properties* properties = mpeg.audioProperties();
        if (!tag || !properties)
            return false;
        benchmark::DoNotOptimize(tag->title());
        benchmark::DoNotOptimize(tag->artist());
        benchmark::DoNotOptimize(tag->album());
        benchmark::DoNotOptimize(tag->year());
        benchmark::DoNotOptimize(tag->comment());
        benchmark::DoNotOptimize(tag->genre());
        benchmark::DoNotOptimize(properties->bitrate());
        benchmark::DoNotOptimize(properties->lengthInMilliseconds());
        return properties->sampleRate() > 0;
    });
}

BENCHMARK(BM_HeadAndTail)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FillMP3FieldsReads)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GetMP3TagThenGetMP3Info)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TagLibTagAndAudio)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchsupport::CountingPresenter presenter;
    platform::setMessagePresenter(&presenter);
    clsMP3Tag().FillMP3GenreCollection(QString::fromUtf8(JX_MP3_GENRE_FILE));
    if (!prepareCorpus())
        return 1;
    // One pass first, so that no reader pays alone for bringing the files into the cache.
    for (const File& file : corpus().files)
        benchsupport::readHeadAndTail(file.native.constData());
    std::printf("%zu MP3 files, read from the cache\n", corpus().files.size());

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    platform::setMessagePresenter(nullptr);
    return presenter.boxes == 0 ? 0 : 1;
}
