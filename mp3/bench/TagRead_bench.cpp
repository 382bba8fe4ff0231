// Reads the ID3v1 tags of a generated collection, with our reader and with TagLib in the
// same run, and reports files per second for each. The collection is the folder named by
// JUBILOX_MP3_CORPUS, else a few thousand files made by make-corpus in a scratch folder.

#include "bench/BenchSupport.h"
#include "mp3/clsMP3Tag.h"
#include "mp3/clsMP3TagData.h"
#include "bench/CountingPresenter.h"
#include "platform/ui/MessagePresenter.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <taglib/id3v1tag.h>
#include <taglib/mpegfile.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>


namespace {

constexpr int kGeneratedFiles = 3000;

struct Corpus {
    std::unique_ptr<QTemporaryDir> scratch;
    QStringList files;
};

// A function-local static, made on first use and shared by main and both benchmarks; the scratch
// folder it owns lives until the program ends, so generated files stay in place for every run.
Corpus& corpus()
{
    static Corpus instance;
    return instance;
}

bool prepareCorpus()
{
    corpus().scratch = std::make_unique<QTemporaryDir>();
    corpus().files = benchsupport::corpusMusicFiles(*corpus().scratch, kGeneratedFiles);
    // An empty list makes main return 1 before any benchmark runs.
    return !corpus().files.isEmpty();
}

void BM_GetMP3Tag(benchmark::State& state)
{
    const clsMP3Tag tags;
    int read = 0;
    for (auto _ : state) {
        // Reset on each iteration, so the check after the loop compares a single pass with the
        // corpus size.
        read = 0;
        for (const QString& path : std::as_const(corpus().files)) {
            clsMP3TagData record;
            // GetMP3Tag gives -1 for a tag read, 0 for none and an error number otherwise; with
            // messages off, only errors that are not file errors still reach a box, which the
            // counting presenter records.
            read += tags.GetMP3Tag(path, record, platform::kFalse, platform::kFalse) == -1 ? 1 : 0;
            benchmark::DoNotOptimize(record);
        }
    }
    if (read != corpus().files.size())
        state.SkipWithError("some tags were not read");
    // Items are files, so the rate comes out as files per second: 5 iterations over 3000 files
    // report 15000 items.
    state.SetItemsProcessed(state.iterations() * corpus().files.size());
    state.SetLabel("files");
}

void BM_TagLibId3v1(benchmark::State& state)
{
    int read = 0;
    for (auto _ : state) {
        read = 0;
        for (const QString& path : std::as_const(corpus().files)) {
            // The second argument tells TagLib not to read audio properties, so only the tags are
            // parsed.
            TagLib::MPEG::File file(QFile::encodeName(path).constData(), false);
            // Counts only files in which TagLib finds an ID3v1 tag, matching GetMP3Tag's -1.
            if (TagLib::ID3v1::Tag* tag = file.ID3v1Tag(); tag && file.hasID3v1Tag()) {
                ++read;
                benchmark::DoNotOptimize(tag->title());
                benchmark::DoNotOptimize(tag->artist());
                benchmark::DoNotOptimize(tag->album());
                benchmark::DoNotOptimize(tag->year());
                benchmark::DoNotOptimize(tag->comment());
                benchmark::DoNotOptimize(tag->genre());
            }
        }
    }
    if (read != corpus().files.size())
        state.SkipWithError("some tags were not read");
    state.SetItemsProcessed(state.iterations() * corpus().files.size());
    state.SetLabel("files");
}

BENCHMARK(BM_GetMP3Tag)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TagLibId3v1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchsupport::CountingPresenter presenter;
    platform::setMessagePresenter(&presenter);
    // The genre table is filled first, so the genre name lookup in each read has names to find.
    clsMP3Tag().FillMP3GenreCollection(QString::fromUtf8(JX_MP3_GENRE_FILE));
    if (!prepareCorpus())
        return 1;
    std::printf("%lld MP3 files\n", static_cast<long long>(corpus().files.size()));

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    platform::setMessagePresenter(nullptr);
    // The exit status is 1 when any box was shown during the run, such as a read error.
    return presenter.boxes == 0 ? 0 : 1;
}
