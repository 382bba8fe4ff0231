// Reads the audio properties of a generated collection with GetMP3Info, beside the floor
// of any reader (open, read the first and last 4 KB, close) and TagLib, same files, same
// run, and reports files per second for each. The collection is the folder named by
// JUBILOX_MP3_CORPUS, else files made by make-corpus in a scratch folder.

#include "platform/audio/GetMP3Info.h"

#include <QCoreApplication>
#include <QDirIterator>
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

using namespace Qt::StringLiterals;

namespace {

constexpr int kGeneratedFiles = 10000;
constexpr qint64 kBlock = 4096;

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
    QString folder = qEnvironmentVariable("JUBILOX_MP3_CORPUS");
    if (folder.isEmpty()) {
        const QString script = QString::fromUtf8(JX_MAKE_CORPUS);
        if (script.isEmpty()) {
            std::fprintf(stderr, "Set JUBILOX_MP3_CORPUS or configure with JUBILOX_MAKE_CORPUS.\n");
            return false;
        }
        corpus().scratch = std::make_unique<QTemporaryDir>();
        folder = corpus().scratch->filePath(u"collection"_s);
        const int exitCode = QProcess::execute(
            script, {u"--out"_s, folder, u"--count"_s, QString::number(kGeneratedFiles), u"--seed"_s, u"1"_s});
        if (exitCode != 0) {
            std::fprintf(stderr, "make-corpus failed with %d\n", exitCode);
            return false;
        }
    }
    QDirIterator it(folder, {u"*.mp3"_s}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        corpus().files.push_back(QFile::encodeName(it.next()));
    return !corpus().files.empty();
}

// The floor: what any reader of a file's head and tail must do.
bool readHeadAndTail(const char* path)
{
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    std::array<char, kBlock> head{}, tail{};
    struct stat status {};
    bool read = ::fstat(fd, &status) == 0 && ::pread(fd, head.data(), head.size(), 0) > 0
                && ::pread(fd, tail.data(), tail.size(), std::max<qint64>(0, status.st_size - kBlock)) > 0;
    benchmark::DoNotOptimize(head);
    benchmark::DoNotOptimize(tail);
    ::close(fd);
    return read;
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
    run(state, [](const QByteArray& path) { return readHeadAndTail(path.constData()); });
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
        readHeadAndTail(path.constData());
    std::printf("%zu MP3 files\n", corpus().files.size());

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
