// The multiple tag tool's renames as the program runs them (tool list, progress dialog on the
// offscreen platform, catalogue rows rewritten file by file) over a generated collection of
// 10,000 files: names built from the tags ("[Artist] - [Track].mp3" with the track number kept),
// then every file moved into an artist and album structure under another folder. Beside them,
// in the same run, the floor: a loop of bare no-replace renames of the same files, and, for the
// moves, the same moves into folders made by a bare loop.
//
// The collection is made by make-corpus in a scratch folder, or taken from the folder named by
// JUBILOX_CORPUS_DIR (its subfolder "10000"), which the run changes: use a copy.

#include "bench/BenchSupport.h"
#include "app/library/TrackListReread.h"
#include "app/library/catalogue/MP3FilesTable.h"
#include "app/library/modMP3Refresh.h"
#include "app/library/modWorkFiles.h"
#include "app/shell/TrackListColumns.h"
#include "app/shell/frmMDIMain.h"
#include "app/shell/modListView.h"
#include "app/shell/modMain.h"
#include "app/tagging/MultiTagOps.h"
#include "common/clsApp.h"
#include "common/clsProfile.h"
#include "mp3/clsMP3Tag.h"
#include "platform/db/DBEngine.h"
#include "platform/db/DbTypes.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDefs.h"
#include "platform/ui/ListViewControl.h"
#include "platform/ui/MessagePresenter.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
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

// The refresh's own questions get their defaults; any other box fails the run.
class Answers final : public platform::MessagePresenter {
public:
    int show(const platform::MessageBoxRequest& request) override
    {
        if (request.text != u"Refresh complete!"_s) {
            ++unexpected;
            std::fprintf(stderr, "box: %s\n", qPrintable(request.text));
        }
        return request.defaultResult();
    }
    void beep() override {}
    int unexpected = 0;
};

// The program's folder, settings and catalogue, the catalogue filled from the collection.
void useCollection(const QString& home, const QString& folder)
{
    clsApp().LetAppPath(home);
    clsApp().SetAppString(200, home + u"/Jubilox.ini"_s);
    clsApp().SetAppString(210, u"errors.log"_s);
    modWorkFiles::SetWorkFileNames();
    modMain::cDBFile = home + u"/Jubilox.ledra"_s;
    platform::Database db = platform::DBEngine().CreateDatabase(modMain::cDBFile, u";LANGID=0x0409;CP=1252;COUNTRY=0"_s);
    db.TableDefs().Append(mp3FilesTableDef());
    modMain::dbCatalogue = db;
    const clsProfile profile;
    profile.SetINIString({}, u"FolderLocations"_s, u"No"_s, u"1"_s);
    profile.SetINIString({}, u"FolderLocations"_s, u"1"_s, folder + u"|Recurse|Active"_s);
    profile.SetINIString({}, u"FileTypes"_s, u"No"_s, u"1"_s);
    profile.SetINIString({}, u"FileTypes"_s, u"1"_s, u"mp3|Music File"_s);
    profile.SetINIString({}, u"MultiTag"_s, u"FileFormatRepChar"_s, u"space"_s);
    modMP3Refresh::RefreshMP3Database(kTrue);
}

// Every catalogued file as a row of the tool's list, read from the catalogue.
void listAll(platform::ListViewControl* lvw)
{
    platform::Recordset rs =
        modMain::dbCatalogue.OpenRecordset(u"SELECT MP3ID, FullName FROM MP3Files"_s, platform::DbOpen::kSnapshot);
    std::int32_t row = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        platform::ListItem* item = lvw->ListItems().Add(0, TrackListColumns::CatalogueRowKey(++row), QString());
        item->setTag(rs.Fields(u"FullName"_s).Value().toString());
        item->setSubItems(TrackListColumns::kMP3ID - 1, rs.Fields(u"MP3ID"_s).Value().toString());
    }
    rs.Close();
    modMP3Browser::UpdateLVWFromDB(lvw, kTrue, kFalse);
}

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
    QString root; // where the structure is built
    qint64 files = 0;
    int failures = 0;
};

void registerAll(Run& run)
{
    const auto add = [](const std::string& label, auto work) {
        benchmark::RegisterBenchmark(label.c_str(), work)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
    };
    const std::string size = "/" + std::to_string(run.files);
    // The floor: each file renamed beside itself, never over another; put back untimed.
    add("BareNoReplaceRename" + size, [&run](benchmark::State& state) {
        const QStringList files = paths(run.lvw);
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
            moves.emplace_back(QFile::encodeName(item->Tag()),
                               QFile::encodeName(folder + u'/' + QFileInfo(item->Tag()).fileName()));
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
    add("NamesFromTags" + size, [&run](benchmark::State& state) {
        MultiTagOptions options;
        options.fileFormatRepChar = u"space"_s;
        options.fileRetainTrackNo = true;
        options.fileFormatSepChar = u"-"_s;
        for (auto _ : state)
            MultiTagOps(run.lvw, 0).MultiOpSetFiles(u"[Artist] - [Track].mp3"_s, MultiTagOps::kNameFromTags, options);
        state.SetItemsProcessed(run.files);
    });
    add("IntoArtistAlbumFolders" + size, [&run](benchmark::State& state) {
        MultiTagOptions options;
        options.fileFormatRepChar = u"space"_s;
        for (auto _ : state) {
            MultiTagOps(run.lvw, 0).MultiOpSetFiles(run.root + u"/[Artist]/[Album]/Filename.mp3"_s,
                                                    MultiTagOps::kFolderFromTags, options);
        }
        state.SetItemsProcessed(run.files);
    });
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Answers answers;
    platform::setMessagePresenter(&answers);
    clsMP3Tag().FillMP3GenreCollection(QString::fromUtf8(JX_MP3_GENRE_FILE));
    modMain::frmMDIMain = new frmMDIMain;
    modMain::frmMDIMain->show();

    QTemporaryDir scratch;
    const QString given = qEnvironmentVariable("JUBILOX_CORPUS_DIR");
    const QString folder = (given.isEmpty() ? scratch.path() : given) + u'/' + QString::number(kSize);
    if (!benchsupport::makeCorpus(folder, kSize))
        return 1;
    const QString home = scratch.filePath(u"home"_s);
    QDir().mkpath(home);
    useCollection(home, folder);

    platform::ListViewControl lvw;
    lvw.setObjectName(u"lvwMP3TagMulti"_s);
    modListView::InitMP3LVWColumns(&lvw);
    listAll(&lvw);
    Run run{&lvw, scratch.filePath(u"Structure"_s), lvw.ListItems().Count(), 0};
    std::printf("%s: %lld music files listed\n", qPrintable(folder), static_cast<long long>(run.files));
    registerAll(run);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // Every row names a file that is there, and the catalogue holds each of them.
    qint64 missing = 0;
    for (const QString& path : paths(&lvw))
        missing += QFile::exists(path) ? 0 : 1;
    qint64 rows = 0;
    platform::Recordset rs = modMain::dbCatalogue.OpenRecordset(
        u"SELECT COUNT(*) AS n FROM MP3Files WHERE FullName LIKE '"_s + run.root + u"/*'"_s, platform::DbOpen::kSnapshot);
    rows = rs.Fields(u"n"_s).Value().toLongLong();
    rs.Close();
    std::printf("after the runs: %lld rows name a missing file, %lld catalogue rows under the structure, %d bare "
                "renames failed\n",
                static_cast<long long>(missing), static_cast<long long>(rows), run.failures);
    modMain::dbCatalogue.Close();
    delete modMain::frmMDIMain.data();
    platform::setMessagePresenter(nullptr);
    return answers.unexpected == 0 && missing == 0 && run.failures == 0 ? 0 : 1;
}
