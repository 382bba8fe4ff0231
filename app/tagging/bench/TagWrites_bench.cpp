// The multiple tag tool's Set Tags as the program runs it (the tool's window and list, the
// progress window on the offscreen platform, the catalogue and the list refreshed at its end)
// over a generated collection of 1,000 files whose artist holds 2,000 letters: set to "abc" (a
// tag made shorter), to 2,000 other letters (a tag that keeps its length), and from "abc" back
// to 2,000 letters (a tag that grows). Each run is timed with a `sync` after it, so that what
// the run left for the disk is paid in its time. Beside them, in the same run, the floor: a
// plain loop of the same writes (each file's new end written and cut at its length) and a
// `sync`.
//
// Every run starts, off the clock, from the tags it changes written by plain writes and put on
// the disk; after it, off the clock again, a box, or a file or catalogue row without the artist
// the run set, fails the benchmark and the program.

#include "bench/BenchSupport.h"
#include "bench/ProgramWindow.h"
#include "bench/RefreshPresenter.h"
#include "app/tagging/MultiTagOps.h"
#include "app/tagging/bench/TagToolCollection.h"
#include "app/tagging/frmTagMulti.h"
#include "mp3/clsMP3Tag.h"
#include "mp3/clsMP3TagData.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ListViewControl.h"
#include "platform/ui/MessagePresenter.h"
#include "platform/ui/WindowHandle.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;

namespace {

constexpr int kSize = 1000;

// One file's end after the audio, as each artist leaves it.
struct Ends {
    QByteArray path;
    qint64 keep = 0;
    QByteArray longArtist;
    QByteArray shortArtist;
    QByteArray otherLongArtist;
};

const QString kLong(2000, u'a');
const QString kOtherLong(2000, u'b');
const QString kShort = u"abc"_s;

struct Run {
    platform::ListViewControl* lvw = nullptr;
    std::int32_t owner = 0;
    std::vector<Ends> files;
    int failures = 0;
    benchsupport::RefreshPresenter* answers = nullptr;
};

// Puts the end in place by plain writes: the floor of any tag write.
bool writeEnd(const Ends& file, const QByteArray& end)
{
    const int fd = ::open(file.path.constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool written = ::pwrite(fd, end.constData(), std::size_t(end.size()), file.keep) == end.size()
                         && ::ftruncate(fd, file.keep + end.size()) == 0;
    return ::close(fd) == 0 && written;
}

bool writeEnds(Run& run, QByteArray Ends::*end)
{
    bool all = true;
    for (const Ends& file : run.files)
        all = writeEnd(file, file.*end) && all;
    return all;
}

QByteArray endOf(const Ends& file)
{
    QFile opened(QFile::decodeName(file.path));
    if (!opened.open(QIODevice::ReadOnly) || !opened.seek(file.keep))
        return {};
    return opened.readAll();
}

QString artistOf(const QByteArray& path)
{
    clsMP3TagData tag;
    clsMP3Tag().GetMP3Tag(QFile::decodeName(path), tag, kFalse, kTrue);
    return tag.Artist();
}

// Every file's ends for the three artists, each written by the tag library off the clock.
bool learnEnds(Run& run)
{
    for (std::int32_t row = 1; row <= run.lvw->ListItems().Count(); ++row) {
        const QString path = run.lvw->ListItems().Item(row)->Tag();
        if (!platform::isSet(clsMP3Tag().SetMP3Tag(path, kLong, {}, {}, {}, {}, {})))
            return false;
        QVariant lyricsStart;
        if (clsMP3Tag().GetMP3TagType(path, kFalse, lyricsStart) != u"LYRICS200"_s || !lyricsStart.isValid())
            return false;
        Ends file{QFile::encodeName(path), lyricsStart.toLongLong() - 1, {}, {}, {}};
        for (const auto& [artist, end] : {std::pair{kLong, &Ends::longArtist}, std::pair{kShort, &Ends::shortArtist},
                                          std::pair{kOtherLong, &Ends::otherLongArtist}}) {
            if (!platform::isSet(clsMP3Tag().SetMP3Tag(path, artist, {}, {}, {}, {}, {})))
                return false;
            file.*end = endOf(file);
        }
        run.files.push_back(file);
    }
    return writeEnds(run, &Ends::longArtist);
}

qint64 catalogueRowsWith(const QString& artist)
{
    platform::Recordset rs = modMain::dbCatalogue.OpenRecordset(
        u"SELECT COUNT(*) FROM MP3Files WHERE Artist = '%1'"_s.arg(artist), platform::DbOpen::kSnapshot);
    const qint64 count = rs.Fields(0).Value().toLongLong();
    rs.Close();
    return count;
}

// After a run, off the clock: no box came up, and every file and its row hold the artist.
void checkDone(Run& run, benchmark::State& state, const QString& artist)
{
    state.PauseTiming();
    qint64 files = 0;
    for (const Ends& file : run.files)
        files += artistOf(file.path) == artist ? 1 : 0;
    const qint64 rows = run.lvw == nullptr ? files : catalogueRowsWith(artist);
    const auto expected = static_cast<qint64>(run.files.size());
    state.ResumeTiming();
    if (run.answers->unexpected == 0 && files == expected && rows == expected)
        return;
    ++run.failures;
    const std::string why = std::to_string(run.answers->unexpected) + " boxes, " + std::to_string(files)
                            + " files and " + std::to_string(rows) + " rows with the artist of "
                            + std::to_string(expected);
    std::fprintf(stderr, "%s\n", why.c_str());
    state.SkipWithError(why.c_str());
}

// One run a repetition, from the ends `from` put on the disk off the clock, timed with a sync.
void timedRuns(benchmark::State& state, Run& run, QByteArray Ends::*from, const std::function<void()>& operation,
               const QString& artist, bool catalogued)
{
    for (auto _ : state) {
        state.PauseTiming();
        const bool ready = writeEnds(run, from);
        ::sync();
        state.ResumeTiming();
        if (!ready) {
            ++run.failures;
            state.SkipWithError("the files could not be put back as they were");
            break;
        }
        operation();
        ::sync();
        platform::ListViewControl* lvw = run.lvw;
        if (!catalogued)
            run.lvw = nullptr;
        checkDone(run, state, artist);
        run.lvw = lvw;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(run.files.size()) * state.iterations());
}

void registerAll(Run& run)
{
    const struct {
        const char* name;
        QByteArray Ends::*from;
        QString artist;
        QByteArray Ends::*to;
    } changes[] = {
        {"Shrink", &Ends::longArtist, kShort, &Ends::shortArtist},
        {"KeepLength", &Ends::longArtist, kOtherLong, &Ends::otherLongArtist},
        {"Grow", &Ends::shortArtist, kLong, &Ends::longArtist},
    };
    const std::string size = "/" + std::to_string(run.files.size());
    for (const auto& change : changes) {
        benchmark::RegisterBenchmark(("SetTags" + std::string(change.name) + size).c_str(),
                                     [&run, change](benchmark::State& state) {
                                         MultiTagOptions options;
                                         options.tagFormat = u"[Artist] - [Track].mp3"_s;
                                         options.setTag = {false, false, false};
                                         options.artist = change.artist;
                                         const auto operation = [&run, &options] {
                                             MultiTagOps(run.lvw, run.owner).MultiOpSetTags(options);
                                         };
                                         timedRuns(state, run, change.from, operation, change.artist, true);
                                     })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("PlainLoop" + std::string(change.name) + size).c_str(),
                                     [&run, change](benchmark::State& state) {
                                         const auto operation = [&run, &change] {
                                             run.failures += writeEnds(run, change.to) ? 0 : 1;
                                         };
                                         timedRuns(state, run, change.from, operation, change.artist, false);
                                     })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program's folder, where its notes of unfinished work go too.
    QTemporaryDir scratch;
    const QString home = scratch.filePath(u"home"_s);
    QDir().mkpath(home);
    qputenv("JUBILOX_HOME", QFile::encodeName(home));
    QApplication app(argc, argv);
    benchsupport::RefreshPresenter answers;
    benchsupport::openMainWindow(answers);

    // Made here: the runs change the files' tags.
    const QString folder = scratch.filePath(u"collection"_s);
    if (!benchsupport::makeCorpus(folder, kSize))
        return 1;
    tagtoolbench::useCollection(home, folder);

    auto* form = new frmTagMulti(modMain::frmMDIMain);
    form->Form_Load();
    Run run{form->lvwMP3TagMulti, platform::windowHandle(form), {}, 0, &answers};
    tagtoolbench::listAll(run.lvw);
    if (!learnEnds(run) || answers.unexpected != 0) {
        std::fprintf(stderr, "the files' tags could not be written\n");
        return 1;
    }
    std::printf("%s: %zu music files listed\n", qPrintable(folder), run.files.size());
    registerAll(run);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("after the runs: %d unexpected boxes, %d checks or plain writes failed\n", answers.unexpected,
                run.failures);
    delete form;
    modMain::dbCatalogue.Close();
    delete modMain::frmMDIMain.data();
    platform::setMessagePresenter(nullptr);
    return answers.unexpected == 0 && run.failures == 0 ? 0 : 1;
}
