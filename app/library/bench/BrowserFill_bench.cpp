// "All Tracks" of a catalogue of 100,000 rows listed in a browser window as the program lists it
// (main window and browser on the offscreen platform): filled, sorted by a column and scrolled
// to the end, beside a bare SQLite read of the same rows into a QTreeView over a
// QStandardItemModel, step by step in the same run. The heap the listed rows hold is measured
// for both, beside the size of the texts they show.

#include "app/library/TrackListFill.h"
#include "app/library/catalogue/MP3FilesTable.h"
#include "app/library/frmMP3Browser.h"
#include "app/library/modMP3Browser.h"
#include "app/library/modWorkFiles.h"
#include "app/shell/TrackListColumns.h"
#include "app/shell/frmMDIMain.h"
#include "app/shell/modMain.h"
#include "common/clsApp.h"
#include "common/clsListView.h"
#include "common/clsProfile.h"
#include "platform/db/DBEngine.h"
#include "platform/db/TableDefs.h"
#include "platform/ui/ListViewControl.h"
#include "platform/ui/MessagePresenter.h"
#include "platform/ui/Node.h"
#include "platform/ui/TreeViewControl.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTreeView>

#include <sqlite3.h>

#include <cstdio>
#include <functional>
#include <malloc.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int kRows = 100000;
// The column sorted by: Artist, the second column of both lists.
constexpr int kSortColumn = 1;

// Every box is unexpected here: it is counted and fails the run.
class Boxes final : public platform::MessagePresenter {
public:
    int show(const platform::MessageBoxRequest& request) override
    {
        ++unexpected;
        std::fprintf(stderr, "box: %s\n", qPrintable(request.text));
        return request.defaultResult();
    }
    void beep() override {}
    int unexpected = 0;
};

// The ten catalogue fields the track list shows, in its column order.
const char* const kFields[] = {"Track", "Artist", "Album", "Year", "Genre", "Comment", "FullName", "PlayLength",
                               "BitRate", "Frequency"};

// The catalogue rows, with the variety of a real collection: artists and albums repeat,
// titles and paths do not.
bool fillCatalogue(const QString& file)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(file.toUtf8().constData(), &db) != SQLITE_OK)
        return false;
    // Setting up is no part of what is measured: a big cache, and no waiting for the disk.
    sqlite3_exec(db, "PRAGMA synchronous = OFF; BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO MP3Files (FullName, FileName, Folder, Playlist, Artist, ArtistAlphaGroup, Album, "
                       "Track, Genre, Year, Comment, PlayLength, BitRate, Frequency) "
                       "VALUES (?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       -1, &insert, nullptr);
    for (qint64 n = 1; n <= kRows; ++n) {
        // About three albums an artist and one genre an artist, as collections grow.
        const qint64 artistNo = (n * 7919) % 4001;
        const QString artist = u"Artist "_s + QString::number(artistNo);
        const QString album = u"Album "_s + QString::number(artistNo * 3 + n % 3);
        const QString title = u"Title "_s + QString::number((n * 15485863) % 99991) + u" of "_s + QString::number(n);
        const QString folder = u"/music/"_s + artist + u'/' + album;
        const QString name = title + u".mp3"_s;
        const QStringList values{folder + u'/' + name,
                                 name,
                                 folder,
                                 artist,
                                 u"A"_s,
                                 album,
                                 title,
                                 u"Genre "_s + QString::number(artistNo % 148),
                                 QString::number(1960 + n % 60),
                                 n % 5 == 0 ? u"comment"_s : QString(),
                                 u"0"_s + QString::number(n % 9) + u":"_s + QString::number(10 + n % 50),
                                 u"128"_s,
                                 u"44100"_s};
        for (int i = 0; i < values.size(); ++i) {
            const QByteArray text = values[i].toUtf8();
            sqlite3_bind_text(insert, i + 1, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        }
        if (sqlite3_step(insert) != SQLITE_DONE)
            return false;
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return true;
}

double seconds(const std::function<void()>& step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    QCoreApplication::processEvents();
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

double heapMB()
{
    malloc_trim(0);
    return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

struct Figures {
    double fill = 0;
    double sort = 0;
    double scroll = 0;
    double heap = 0;
    double rows = 0;
};

// The bare path: the same query read with SQLite into a plain item model under a plain view.
Figures bare(const QString& file, double& textMB)
{
    Figures figures;
    const double before = heapMB();
    QTreeView view;
    auto* model = new QStandardItemModel(0, TrackListColumns::kColumns.size(), &view);
    view.setModel(model);
    view.resize(1000, 600);
    view.show();
    QCoreApplication::processEvents();
    qint64 textBytes = 0;
    figures.fill = seconds([&] {
        sqlite3* db = nullptr;
        sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* query = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT Track, Artist, Album, Year, Genre, Comment, FullName, PlayLength, BitRate, "
                           "Frequency, MP3ID FROM MP3Files WHERE PlayList = 0",
                           -1, &query, nullptr);
        int n = 0;
        while (sqlite3_step(query) == SQLITE_ROW) {
            ++n;
            QList<QStandardItem*> row;
            for (int column = 0; column < 11; ++column) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(query, column));
                const QString value = QString::fromUtf8(text, sqlite3_column_bytes(query, column));
                textBytes += sqlite3_column_bytes(query, column);
                row.append(new QStandardItem(value));
            }
            row.insert(10, new QStandardItem(QString::number(n)));
            row.append(new QStandardItem(u"0"_s));
            model->appendRow(row);
        }
        sqlite3_finalize(query);
        sqlite3_close(db);
    });
    textMB = static_cast<double>(textBytes) / (1024.0 * 1024.0);
    figures.sort = seconds([&] { model->sort(kSortColumn); });
    figures.scroll = seconds([&] { view.scrollToBottom(); });
    figures.heap = heapMB() - before;
    // Qt takes minutes to tear down a model of a million items, one index look-up an item; the
    // run ends without waiting for it.
    view.setModel(nullptr);
    model->setParent(nullptr);
    return figures;
}

// The program's path: "All Tracks" clicked in a browser window on its catalogue tree.
Figures program()
{
    Figures figures;
    OpenMP3Browser();
    auto* frm = qobject_cast<frmMP3Browser*>(modMain::frmMDIMain->mdiArea->subWindowList().constLast()->widget());
    frm->parentWidget()->resize(1000, 700);
    platform::ListViewControl* lvw = frm->lvwMP3Files[0];
    const platform::Node* allTracks = frm->tvwMP3Browser->Nodes().Item(u"zz"_s);
    QCoreApplication::processEvents();
    const double before = heapMB();
    figures.fill = seconds([&] { modMP3Browser::FillMP3ListViewControl(allTracks, lvw, frm->filDirBrowser, 0); });
    figures.sort = seconds([&] { clsListView().SortLVWColumn(lvw, kSortColumn + 1); });
    figures.scroll = seconds([&] { lvw->scrollToBottom(); });
    figures.heap = heapMB() - before;
    if (lvw->ListItems().Count() != kRows)
        std::fprintf(stderr, "listed %d rows, not %d\n", lvw->ListItems().Count(), kRows);
    // What the list itself holds, apart from what the fill left elsewhere (the catalogue's cache).
    const double listed = heapMB();
    lvw->ListItems().Clear();
    QCoreApplication::processEvents();
    figures.rows = listed - heapMB();
    return figures;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Boxes boxes;
    platform::setMessagePresenter(&boxes);
    QTemporaryDir home;
    clsApp().LetAppPath(home.path());
    clsApp().SetAppString(200, u"Jubilox.ini"_s);
    const QString section = u"frmMP3Browser|tvwMP3Browser"_s;
    for (const QString& key : {u"ar"_s, u"al"_s, u"ge"_s, u"co"_s, u"zz"_s})
        clsProfile().SetINIString(QString(), section, key, u"-1"_s);
    clsProfile().SetINIString(QString(), u"Options"_s, u"BrowserPlaylist"_s, u"0"_s);
    // The progress dialog would wait for the event loop every 200 rows; this measures the list.
    clsProfile().SetINIString(QString(), u"MP3Browser"_s, u"ProgressBarThreshold"_s, u"1000000"_s);
    modMain::cDBFile = home.filePath(u"Jubilox.ledra"_s);
    platform::Database created =
        platform::DBEngine().CreateDatabase(modMain::cDBFile, u";LANGID=0x0409;CP=1252;COUNTRY=0"_s);
    created.TableDefs().Append(mp3FilesTableDef());
    created.Close();
    if (!fillCatalogue(modMain::cDBFile))
        return 1;
    modMain::dbCatalogue = platform::DBEngine().OpenDatabase(modMain::cDBFile);
    modWorkFiles::SetWorkFileNames();
    modMP3Browser::FillTreeViewNodeFile(modMain::dbCatalogue);
    modMain::frmMDIMain = new frmMDIMain;
    modMain::frmMDIMain->resize(1200, 900);
    modMain::frmMDIMain->show();

    double textMB = 0;
    const Figures floor = bare(modMain::cDBFile, textMB);
    const Figures ours = program();
    std::printf("%d rows listed, %.1f MB of text in the catalogue (UTF-8)\n", kRows, textMB);
    std::printf("%-22s %12s %12s %8s\n", "step", "browser", "bare", "ratio");
    const auto line = [](const char* step, double a, double b, const char* unit) {
        std::printf("%-22s %10.3f %s %10.3f %s %7.2fx\n", step, a, unit, b, unit, b > 0 ? a / b : 0.0);
    };
    line("fill All Tracks", ours.fill, floor.fill, "s");
    line("sort by Artist", ours.sort, floor.sort, "s");
    line("scroll to the end", ours.scroll, floor.scroll, "s");
    line("heap of the rows", ours.heap, floor.heap, "MB");
    std::printf("heap the list itself frees when emptied: %.1f MB\n", ours.rows);
    std::printf("heap of the rows per MB of text: %.2f (bare %.2f)\n", ours.heap / textMB, floor.heap / textMB);

    modMain::dbCatalogue.Close();
    delete modMain::frmMDIMain.data();
    platform::setMessagePresenter(nullptr);
    return boxes.unexpected == 0 ? 0 : 1;
}
