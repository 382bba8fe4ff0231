// The multiple tag tool's renames as the program runs them (the tool's window and list, progress
// dialog on the offscreen platform, catalogue rows rewritten file by file) over a generated
// collection of 10,000 files: names built from the tags ("[Artist] - [Track].mp3" with the track number kept),
// then every file moved into an artist and album structure under another folder. Beside them,
// in the same run, the floor: a loop of bare no-replace renames of the same files, and, for the
// moves, the same moves into folders made by a bare loop.
//
// Every run starts from the collection as it was made: off the clock, the files are put back
// under their first names and folders, their list and catalogue rows with them, and the
// structure a run built goes, so each repetition finds the same work. After each run, off the
// clock again, a box the program showed, a run that moved nothing, a file left undone, or a
// catalogue out of step with the files fails the benchmark and the program. The first run after
// the catalogue was opened is a benchmark of its own.
//
// The collection is made by make-corpus in a scratch folder, or taken from the folder named by
// JUBILOX_CORPUS_DIR (its subfolder "10000"), which the runs leave as they found it.

#include "bench/BenchSupport.h"
#include "bench/ProgramWindow.h"
#include "bench/RefreshPresenter.h"
#include "app/tagging/bench/TagToolCollection.h"
#include "app/library/CatalogueRenames.h"
#include "app/library/TrackListExport.h"
#include "app/library/TrackListReread.h"
#include "app/library/catalogue/MP3FilesTable.h"
#include "app/library/modMP3Refresh.h"
#include "app/library/modWorkFiles.h"
#include "app/shell/TrackListColumns.h"
#include "app/shell/frmMDIMain.h"
#include "app/shell/modMain.h"
#include "app/tagging/MultiTagOps.h"
#include "app/tagging/frmTagMulti.h"
#include "common/clsApp.h"
#include "common/clsFile.h"
#include "common/clsProfile.h"
#include "platform/db/DBEngine.h"
#include "platform/db/DbTypes.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDefs.h"
#include "platform/ui/ListViewControl.h"
#include "platform/ui/MessagePresenter.h"
#include "platform/ui/WindowHandle.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <utility>
#include <vector>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <linux/fs.h>

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;

namespace {

constexpr int kSize = 10000;

QStringList paths(platform::ListViewControl* lvw)
{
    QStringList all;
    for (std::int32_t row = 1; row <= lvw->ListItems().Count(); ++row)
        all.append(lvw->ListItems().Item(row)->Tag());
    return all;
}

int renameNoReplace(const QByteArray& from, const QByteArray& to)
{
    return static_cast<int>(
        ::syscall(SYS_renameat2, AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE));
}

struct Run {
    platform::ListViewControl* lvw = nullptr;
    std::int32_t owner = 0; // the tool's window
    QString root;           // where the structure is built
    QStringList original;   // each row's path as the collection was made
    qint64 files = 0;
    int failures = 0;
    benchsupport::RefreshPresenter* answers = nullptr;
};

// The catalogue's paths, every row's.
QSet<QString> cataloguedPaths()
{
    QSet<QString> all;
    platform::Recordset rs =
        modMain::dbCatalogue.OpenRecordset(u"SELECT FullName FROM MP3Files"_s, platform::DbOpen::kSnapshot);
    for (; !rs.Eof(); rs.MoveNext())
        all.insert(rs.Fields(0).Value().toString());
    rs.Close();
    return all;
}

// Every file back under the name and in the folder the collection gave it, its list and
// catalogue rows following it as the tool's own renames make them follow, and the structure a
// run built gone; true when each row then names its first path again.
bool putBack(Run& run)
{
    const clsFile file;
    bool renamed = true;
    {
        CatalogueRenames rows(modMain::dbCatalogue, CatalogueRenames::Note::kKept);
        for (std::int32_t row = 1; row <= run.lvw->ListItems().Count(); ++row) {
            const platform::ListItem* item = run.lvw->ListItems().Item(row);
            const QString now = item->Tag();
            const QString& first = run.original.at(row - 1);
            if (now == first)
                continue;
            if (renameNoReplace(QFile::encodeName(now), QFile::encodeName(first)) != 0) {
                renamed = false;
                continue;
            }
            modMP3Browser::UpdateLVWItemFilename(run.lvw, item->Key(), first, file.GetFileName(first, kTrue), now,
                                                 file.GetFilePath(first, kTrue), &rows);
        }
        rows.commit();
    }
    // Only an emptied structure goes: a file that could not be put back stays where it is.
    if (renamed)
        QDir(run.root).removeRecursively();
    return renamed && paths(run.lvw) == run.original;
}

// After a run of the tool from the collection as it was made, checked off the clock: no box came
// up, files moved, every file is where it is wanted and where the run put it (run again, the
// operation finds nothing left to do; a file whose first name already was its name from the
// tags stays), and the catalogue names exactly the files where they now are. Anything else
// fails the benchmark and the program.
void checkDone(Run& run, benchmark::State& state, const std::function<void()>& operation,
               const std::function<bool(const QString&)>& wanted)
{
    state.PauseTiming();
    const QStringList after = paths(run.lvw);
    operation();
    const QStringList again = paths(run.lvw);
    qint64 moved = 0, undone = 0, unwanted = 0, missing = 0;
    for (qsizetype i = 0; i < after.size(); ++i) {
        moved += after[i] == run.original.value(i) ? 0 : 1;
        undone += after[i] == again.value(i) ? 0 : 1;
        unwanted += wanted(after[i]) ? 0 : 1;
        missing += QFile::exists(after[i]) ? 0 : 1;
    }
    const QSet<QString> listed(again.begin(), again.end());
    const bool inStep = cataloguedPaths() == listed;
    state.counters["moved"] = static_cast<double>(moved);
    state.ResumeTiming();
    if (run.answers->unexpected == 0 && moved > 0 && undone == 0 && unwanted == 0 && missing == 0 && inStep)
        return;
    ++run.failures;
    const std::string why = std::to_string(run.answers->unexpected) + " boxes, " + std::to_string(moved)
                            + " files moved, " + std::to_string(undone) + " files left undone, "
                            + std::to_string(unwanted) + " not where wanted, " + std::to_string(missing)
                            + " rows naming no file, catalogue "
                            + (inStep ? "in step" : "not in step with the files");
    std::fprintf(stderr, "%s\n", why.c_str());
    state.SkipWithError(why.c_str());
}

// One run of the operation a repetition, timed alone: before it, off the clock, the collection
// put back as it was made, then `before` when given.
void timedRuns(benchmark::State& state, Run& run, const std::function<void()>& operation,
               const std::function<bool(const QString&)>& wanted, const std::function<void()>& before = {})
{
    for (auto _ : state) {
        state.PauseTiming();
        const bool ready = putBack(run);
        if (before)
            before();
        state.ResumeTiming();
        if (!ready) {
            ++run.failures;
            state.SkipWithError("the collection could not be put back as it was made");
            break;
        }
        operation();
        checkDone(run, state, operation, wanted);
    }
    state.SetItemsProcessed(run.files);
}

void reopenCatalogue()
{
    modMain::dbCatalogue.Close();
    modMain::dbCatalogue = platform::DBEngine().OpenDatabase(modMain::cDBFile);
}

void registerAll(Run& run)
{
    const auto add = [](const std::string& label, auto work) {
        benchmark::RegisterBenchmark(label.c_str(), work)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
    };
    const std::string size = "/" + std::to_string(run.files);
    // The floor: each file renamed beside itself, never over another; put back untimed.
    add("BareNoReplaceRename" + size, [&run](benchmark::State& state) {
        const QStringList& files = run.original;
        for (auto _ : state) {
            for (const QString& file : files) {
                const QByteArray from = QFile::encodeName(file);
                run.failures += renameNoReplace(from, from + ".moved") == 0 ? 0 : 1;
            }
        }
        for (const QString& file : files) {
            const QByteArray from = QFile::encodeName(file);
            renameNoReplace(from + ".moved", from);
        }
        state.SetItemsProcessed(static_cast<std::int64_t>(files.size()));
    });
    // The same kind of moves bare: each file into a folder of its artist and album, made where
    // missing; put back untimed. What the file system alone costs for operation 2.
    add("BareNoReplaceMove" + size, [&run](benchmark::State& state) {
        std::vector<std::pair<QByteArray, QByteArray>> moves;
        for (std::int32_t row = 1; row <= run.lvw->ListItems().Count(); ++row) {
            const platform::ListItem* item = run.lvw->ListItems().Item(row);
            const QString artist = QString(item->SubItems(1)).replace(u'/', u' ');
            const QString album = QString(item->SubItems(2)).replace(u'/', u' ');
            const QString folder = run.root + u"-bare/"_s + artist + u'/' + album;
            const QString& file = run.original.at(row - 1);
            moves.emplace_back(QFile::encodeName(file), QFile::encodeName(folder + u'/' + QFileInfo(file).fileName()));
        }
        for (auto _ : state) {
            for (const auto& [from, to] : moves) {
                const QByteArray folder = to.left(to.lastIndexOf('/'));
                if (::access(folder.constData(), F_OK) != 0)
                    QDir().mkpath(QFile::decodeName(folder));
                run.failures += renameNoReplace(from, to) == 0 ? 0 : 1;
            }
        }
        for (const auto& [from, to] : moves)
            renameNoReplace(to, from);
        QDir(run.root + u"-bare"_s).removeRecursively();
        state.SetItemsProcessed(static_cast<std::int64_t>(moves.size()));
    });
    const auto namesFromTags = [&run](const std::function<void()>& before) {
        return [&run, before](benchmark::State& state) {
            MultiTagOptions options;
            options.fileFormatRepChar = u"space"_s;
            options.fileRetainTrackNo = true;
            options.fileFormatSepChar = u"-"_s;
            const auto operation = [&run, &options] {
                MultiTagOps(run.lvw, run.owner)
                    .MultiOpSetFiles(u"[Artist] - [Track].mp3"_s, MultiTagOps::kNameFromTags, options);
            };
            timedRuns(state, run, operation, [](const QString& path) { return path.contains(u" - "_s); }, before);
        };
    };
    add("NamesFromTagsFirstAfterOpening" + size, namesFromTags(reopenCatalogue));
    add("NamesFromTags" + size, namesFromTags({}));
    add("IntoArtistAlbumFolders" + size, [&run](benchmark::State& state) {
        MultiTagOptions options;
        options.fileFormatRepChar = u"space"_s;
        const auto operation = [&run, &options] {
            MultiTagOps(run.lvw, run.owner)
                .MultiOpSetFiles(run.root + u"/[Artist]/[Album]/Filename.mp3"_s, MultiTagOps::kFolderFromTags,
                                 options);
        };
        const QString under = run.root + u'/';
        timedRuns(state, run, operation, [&under](const QString& path) { return path.startsWith(under); });
    });
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchsupport::RefreshPresenter answers;
    benchsupport::openMainWindow(answers);

    QTemporaryDir scratch;
    const QString folder = benchsupport::corpusFolder(scratch.path(), kSize);
    if (!benchsupport::makeCorpus(folder, kSize))
        return 1;
    const QString home = scratch.filePath(u"home"_s);
    QDir().mkpath(home);
    tagtoolbench::useCollection(home, folder);

    // The tool's own window and list, as the program opens them.
    auto* form = new frmTagMulti(modMain::frmMDIMain);
    form->Form_Load();
    platform::ListViewControl* lvw = form->lvwMP3TagMulti;
    tagtoolbench::listAll(lvw);
    Run run{lvw, platform::windowHandle(form), scratch.filePath(u"Structure"_s), paths(lvw), lvw->ListItems().Count(),
            0, &answers};
    std::printf("%s: %lld music files listed\n", qPrintable(folder), static_cast<long long>(run.files));
    if (answers.unexpected != 0)
        return 1;
    registerAll(run);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The collection left as it was made, a kept one too; what cannot be put back is kept
    // where the last run put it, with the scratch folder.
    if (!putBack(run)) {
        ++run.failures;
        scratch.setAutoRemove(false);
        std::fprintf(stderr, "files left under %s\n", qPrintable(run.root));
    }

    std::printf("after the runs: %d unexpected boxes, %d checks or bare renames failed\n", answers.unexpected,
                run.failures);
    delete form;
    modMain::dbCatalogue.Close();
    delete modMain::frmMDIMain.data();
    platform::setMessagePresenter(nullptr);
    return answers.unexpected == 0 && run.failures == 0 ? 0 : 1;
}
