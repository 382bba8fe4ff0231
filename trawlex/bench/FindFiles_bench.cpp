// Searches a generated collection for its MP3 files with FindFiles and, in the same run, with
// find(1) doing the same search: names matched without regard to case, links not followed,
// folders whose names begin with "." not entered, one path a line into a file. The
// collection is the folder named by JUBILOX_TRAWLEX_CORPUS, else one that make-corpus writes
// into a scratch folder with JUBILOX_TRAWLEX_COUNT files (100,000 unless set).

#include "bench/CountingPresenter.h"
#include "platform/ui/MessagePresenter.h"
#include "trawlex/clsTrawlex.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

struct Corpus {
    std::unique_ptr<QTemporaryDir> scratch;
    QString folder;
    QString resultFile;
    qint64 mp3Files = 0;
};

Corpus& corpus()
{
    static Corpus instance;
    return instance;
}

qint64 lineCount(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return file.readAll().count('\n');
}

bool prepareCorpus()
{
    Corpus& c = corpus();
    c.scratch = std::make_unique<QTemporaryDir>();
    c.resultFile = c.scratch->filePath(u"TempMP3List.txt"_s);
    c.folder = qEnvironmentVariable("JUBILOX_TRAWLEX_CORPUS");
    if (!c.folder.isEmpty())
        return true;
    const QString script = QString::fromUtf8(JX_MAKE_CORPUS);
    const QString count = qEnvironmentVariable("JUBILOX_TRAWLEX_COUNT", u"100000"_s);
    c.folder = c.scratch->filePath(u"collection"_s);
    const int exitCode =
        QProcess::execute(script, {u"--out"_s, c.folder, u"--count"_s, count, u"--seed"_s, u"1"_s});
    if (exitCode != 0) {
        std::fprintf(stderr, "make-corpus failed with %d\n", exitCode);
        return false;
    }
    return true;
}

void BM_FindFiles(benchmark::State& state)
{
    const Corpus& c = corpus();
    std::int32_t found = 0;
    for (auto _ : state) {
        QPointer<QObject> noFeedback;
        clsTrawlex().FindFiles(c.folder, u"*.mp3"_s, {}, platform::kTrue, found, noFeedback, c.resultFile,
                               platform::kFalse, {}, platform::kFalse, platform::kFalse, platform::kFalse,
                               platform::kFalse, platform::kFalse, 0);
    }
    if (found != c.mp3Files)
        state.SkipWithError("FindFiles and find disagree on the count");
    state.SetItemsProcessed(state.iterations() * found);
    state.SetLabel("files found");
}

bool runFind(const Corpus& c)
{
    QProcess find;
    find.setStandardOutputFile(c.resultFile);
    find.start(u"find"_s, {c.folder, u"-mindepth"_s, u"1"_s, u"("_s, u"-type"_s, u"d"_s, u"-name"_s, u".*"_s,
                           u"-prune"_s, u")"_s, u"-o"_s, u"("_s, u"-type"_s, u"f"_s, u"-iname"_s, u"*.mp3"_s,
                           u"-print"_s, u")"_s});
    return find.waitForFinished(-1) && find.exitCode() == 0;
}

void BM_Find(benchmark::State& state)
{
    const Corpus& c = corpus();
    for (auto _ : state) {
        if (!runFind(c)) {
            state.SkipWithError("find failed");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * lineCount(c.resultFile));
    state.SetLabel("files found");
}

BENCHMARK(BM_FindFiles)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Find)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchsupport::CountingPresenter presenter;
    platform::setMessagePresenter(&presenter);
    if (!prepareCorpus())
        return 1;
    // find's count is the yardstick FindFiles must meet.
    if (!runFind(corpus()))
        return 1;
    corpus().mp3Files = lineCount(corpus().resultFile);
    std::printf("%lld MP3 files in %s\n", static_cast<long long>(corpus().mp3Files),
                qPrintable(corpus().folder));

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    platform::setMessagePresenter(nullptr);
    return presenter.boxes == 0 ? 0 : 1;
}
