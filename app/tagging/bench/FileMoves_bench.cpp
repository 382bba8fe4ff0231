// "Move Selected Files To..." and "Move Folder To...", and the same commands' copies, as the
// program runs them (a browser window with its folder tree and track list, the folder picker
// answered, the replace boxes answered Yes, the catalogue rescanned), each timed with a final
// sync, between the disk that holds the scratch folder and /dev/shm, both ways, into an empty
// folder and as replaces. Beside them, in the same run, the floor: a plain loop of copy and
// remove as `mv` makes it (nothing synced but by the final sync), and `mv` itself, each with its
// sync.
//
// The files are cut from, or grown out of, the music files of a collection make-corpus makes:
// many small ones (3-4 KB) and 200 large ones (5 MB). Every run starts from the same files,
// linked off the clock from a master set on the source's file system; after each run, off the
// clock, every file must be whole at its target and gone from its source, and the boxes shown
// be the replace questions asked for and nothing else, or the benchmark and the program fail.
//
// Run from a folder on the disk: the scratch folder is made there.

#include "bench/BenchSupport.h"
#include "bench/ProgramWindow.h"
#include "app/library/catalogue/MP3FilesTable.h"
#include "app/library/modWorkFiles.h"
#include "app/shell/ShellHooks.h"
#include "app/shell/modListView.h"
#include "app/shell/modMain.h"
#include "app/tagging/modFileTasks.h"
#include "common/clsApp.h"
#include "platform/db/DBEngine.h"
#include "platform/db/TableDefs.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/FolderDialogPresenter.h"
#include "platform/ui/FolderTreeControl.h"
#include "platform/ui/ListViewControl.h"
#include "platform/ui/MessagePresenter.h"
#include "platform/ui/PanelStatusBar.h"
#include "platform/ui/TreeViewControl.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int kCorpus = 2000;
constexpr qint64 kLarge = 5 * 1024 * 1024;

// Every box is answered Yes; the replace questions are counted apart from any other.
class YesPresenter final : public platform::MessagePresenter {
public:
    int show(const platform::MessageBoxRequest& request) override
    {
        if (request.title == u"Confirm File Replace"_s) {
            ++replaces;
        } else {
            ++unexpected;
            std::fprintf(stderr, "box: %s\n", qPrintable(request.text));
        }
        return platform::MessageResult::kYes;
    }
    void beep() override {}
    int replaces = 0;
    int unexpected = 0;
};

class Picker final : public platform::FolderDialogPresenter {
public:
    QString choose(const platform::FolderDialogRequest&) override { return folder; }
    QString folder;
};

struct Scene {
    QWidget* browser = nullptr;
    platform::FolderTreeControl* tree = nullptr;
    platform::ListViewControl* list = nullptr;
    Picker picker;
    YesPresenter* boxes = nullptr;
    QString disk;   // a scratch folder on the disk
    QString memory; // one on /dev/shm
    QStringList small; // the master files' bytes
    QStringList large;
    int failures = 0;
};

Scene* scene = nullptr;

// A browser window as the program's: its folder tree, playlist tree, track list and status bar.
QWidget* openBrowser()
{
    auto* form = new QWidget;
    form->setObjectName(u"frmMP3Browser"_s);
    auto* layout = new QVBoxLayout(form);
    auto* tree = new platform::FolderTreeControl(form);
    tree->setObjectName(u"tvwDirBrowser"_s);
    layout->addWidget(tree);
    auto* playlists = new platform::TreeViewControl(form);
    playlists->setObjectName(u"tvwPlaylistBrowser"_s);
    layout->addWidget(playlists);
    auto* list = new platform::ListViewControl(form);
    list->setObjectName(u"lvwMP3Files"_s);
    platform::setControlArrayIndex(list, 1);
    layout->addWidget(list);
    modListView::InitMP3LVWColumns(list);
    auto* bar = new platform::PanelStatusBar(form);
    bar->setObjectName(u"sbrStatusBar"_s);
    bar->addPanel(u"Count"_s);
    layout->addWidget(bar);
    QMdiSubWindow* sub = modMain::frmMDIMain->mdiArea->addSubWindow(form);
    sub->resize(600, 400);
    sub->show();
    QCoreApplication::processEvents();
    return form;
}

void useCatalogue(const QString& home)
{
    clsApp().LetAppPath(home);
    clsApp().SetAppString(200, home + u"/Jubilox.ini"_s);
    clsApp().SetAppString(210, u"errors.log"_s);
    modWorkFiles::SetWorkFileNames();
    modMain::cDBFile = home + u"/Jubilox.ledra"_s;
    platform::Database db =
        platform::DBEngine().CreateDatabase(modMain::cDBFile, u";LANGID=0x0409;CP=1252;COUNTRY=0"_s);
    db.TableDefs().Append(mp3FilesTableDef());
    modMain::dbCatalogue = db;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Master files on both file systems, made once: file i of the small ones is the start of a
// music file of the collection, 3-4 KB of it (its bytes repeated when it is shorter); each large one a music file grown to 5 MB by its
// own bytes repeated.
bool makeMasters(const QString& corpus, int smallCount, int largeCount)
{
    QStringList music;
    QDirIterator it(corpus, {u"*.mp3"_s}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        music.append(it.next());
    music.sort();
    if (music.isEmpty())
        return false;
    for (const QString& root : {scene->disk, scene->memory}) {
        QDir().mkpath(root + u"/master/small"_s);
        QDir().mkpath(root + u"/master/large"_s);
    }
    for (int i = 0; i < smallCount; ++i) {
        QFile in(music.at(i % music.size()));
        if (!in.open(QIODevice::ReadOnly))
            return false;
        const qsizetype size = 3072 + (i * 37) % 1024;
        const QByteArray one = in.read(size);
        QByteArray bytes = one.repeated(size / one.size() + 1);
        bytes.truncate(size);
        const QString name = u"%1 song.mp3"_s.arg(i, 5, 10, QChar(u'0'));
        for (const QString& root : {scene->disk, scene->memory}) {
            if (!writeFile(root + u"/master/small/"_s + name, bytes))
                return false;
        }
        scene->small.append(name);
    }
    for (int i = 0; i < largeCount; ++i) {
        QFile in(music.at(i % music.size()));
        if (!in.open(QIODevice::ReadOnly))
            return false;
        const QByteArray one = in.readAll();
        QByteArray bytes = one.repeated(kLarge / one.size() + 1);
        bytes.truncate(kLarge);
        const QString name = u"%1 long song.mp3"_s.arg(i, 4, 10, QChar(u'0'));
        for (const QString& root : {scene->disk, scene->memory}) {
            if (!writeFile(root + u"/master/large/"_s + name, bytes))
                return false;
        }
        scene->large.append(name);
    }
    ::sync();
    return true;
}

enum class Command { Files, Folder, CopyFiles, CopyFolder, CopyAndRemove, Mv };

struct Case {
    Command command;
    bool toDisk;  // from /dev/shm to the disk, else the other way
    bool replace; // the targets are there, and each replaced with the user's leave
    bool large;
    int count;
};

QString rootOf(bool disk) { return disk ? scene->disk : scene->memory; }

// The names of the case's files, each given the bytes of the master of its name.
QStringList namesFor(const Case& c) { return (c.large ? scene->large : scene->small).mid(0, c.count); }

bool prepare(const Case& c, const QStringList& names, const QString& source, const QString& target)
{
    const QStringList& masters = c.large ? scene->large : scene->small;
    const QString kind = c.large ? u"large"_s : u"small"_s;
    const auto place = [&](bool disk, const QString& folder) {
        QDir().mkpath(folder);
        const QString master = rootOf(disk) + u"/master/"_s + kind;
        for (int i = 0; i < c.count; ++i) {
            if (::link(QFile::encodeName(master + u'/' + masters.at(i)).constData(),
                       QFile::encodeName(folder + u'/' + names.at(i)).constData())
                != 0)
                return false;
        }
        return true;
    };
    QDir(source).removeRecursively();
    QDir(target).removeRecursively();
    QDir().mkpath(QFileInfo(target).path());
    if (!place(!c.toDisk, source))
        return false;
    if (c.replace)
        return place(c.toDisk, target);
    if (c.command != Command::Folder && c.command != Command::CopyFolder)
        QDir().mkpath(target);
    return true;
}

bool copies(Command command) { return command == Command::CopyFiles || command == Command::CopyFolder; }
bool runsTheProgram(Command command) { return command != Command::CopyAndRemove && command != Command::Mv; }

// Every file at its target with its master's size, and gone from its source, or there still for a
// copy.
bool done(const Case& c, const QStringList& names, const QString& source, const QString& target)
{
    const QString master = rootOf(c.toDisk) + u"/master/"_s + (c.large ? u"large"_s : u"small"_s);
    for (const QString& name : names) {
        struct stat moved {};
        struct stat original {};
        if (::stat(QFile::encodeName(target + u'/' + name).constData(), &moved) != 0
            || ::stat(QFile::encodeName(master + u'/' + name).constData(), &original) != 0
            || moved.st_size != original.st_size || QFile::exists(source + u'/' + name) != copies(c.command))
            return false;
    }
    return true;
}

// What `mv` does for a file it takes to another file system: its bytes read and written to the
// new name, nothing synced, and the old name removed. (QFile::copy would sync each copy.)
void copyAndRemove(const QStringList& names, const QString& source, const QString& target)
{
    std::array<char, 64 * 1024> buffer;
    for (const QString& name : names) {
        const QByteArray from = QFile::encodeName(source + u'/' + name);
        const QByteArray to = QFile::encodeName(target + u'/' + name);
        ::unlink(to.constData());
        const int in = ::open(from.constData(), O_RDONLY | O_CLOEXEC);
        const int out = ::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        for (ssize_t got = 0; in >= 0 && out >= 0 && (got = ::read(in, buffer.data(), buffer.size())) > 0;) {
            if (::write(out, buffer.data(), static_cast<std::size_t>(got)) != got)
                break;
        }
        ::close(in);
        ::close(out);
        ::unlink(from.constData());
    }
}

void run(benchmark::State& state, Case c)
{
    const QStringList names = namesFor(c);
    // The folder command moves the source folder into the picked one, under its own name.
    const QString source = rootOf(!c.toDisk) + u"/from/album"_s;
    const QString picked = rootOf(c.toDisk) + u"/to"_s;
    const bool folder = c.command == Command::Folder || c.command == Command::CopyFolder;
    const QString target = folder ? picked + u"/album"_s : picked;
    for (auto _ : state) {
        state.PauseTiming();
        if (!prepare(c, names, source, target)) {
            state.SkipWithError("the files could not be laid out");
            ++scene->failures;
            break;
        }
        scene->picker.folder = folder ? picked : target;
        if (runsTheProgram(c.command)) {
            scene->list->ListItems().Clear();
            for (int i = 0; i < names.size(); ++i) {
                platform::ListItem* item =
                    scene->list->ListItems().Add(0, u"Track"_s + QString::number(i + 1), names.at(i));
                item->setTag(source + u'/' + names.at(i));
                item->setSelected(true);
            }
            scene->tree->setSelectedFolder(source);
            QCoreApplication::processEvents();
        }
        scene->boxes->replaces = 0;
        ::sync();
        state.ResumeTiming();

        switch (c.command) {
        case Command::Files: modFileTasks::MoveOrCopyFiles(u"Move"_s); break;
        case Command::Folder: modFileTasks::MoveOrCopyFolder(u"Move"_s); break;
        case Command::CopyFiles: modFileTasks::MoveOrCopyFiles(u"Copy"_s); break;
        case Command::CopyFolder: modFileTasks::MoveOrCopyFolder(u"Copy"_s); break;
        case Command::CopyAndRemove: copyAndRemove(names, source, target); break;
        case Command::Mv:
            QProcess::execute(u"sh"_s, {u"-c"_s, u"mv -f \"$0\"/* \"$1\"/"_s, source, target});
            break;
        }
        ::sync();

        state.PauseTiming();
        const bool asked = !c.replace || !runsTheProgram(c.command) || scene->boxes->replaces == c.count;
        if (!done(c, names, source, target) || !asked || scene->boxes->unexpected != 0) {
            std::fprintf(stderr, "not done: %d replace boxes, %d other boxes\n", scene->boxes->replaces,
                         scene->boxes->unexpected);
            state.SkipWithError("the files were not all moved as asked");
            ++scene->failures;
            break;
        }
        state.ResumeTiming();
    }
    state.counters["files"] = c.count;
}

void registerAll()
{
    const struct {
        Command command;
        const char* name;
    } commands[] = {{Command::Files, "MoveSelectedFiles"},
                    {Command::Folder, "MoveFolder"},
                    {Command::CopyFiles, "CopySelectedFiles"},
                    {Command::CopyFolder, "CopyFolder"},
                    {Command::CopyAndRemove, "CopyAndRemoveLoop"},
                    {Command::Mv, "Mv"}};
    for (const auto& command : commands) {
        for (const bool toDisk : {true, false}) {
            for (const bool replace : {false, true}) {
                for (const bool large : {false, true}) {
                    const int count = large ? 200 : 2000;
                    const std::string name = std::string(command.name) + (toDisk ? "/ToDisk" : "/ToMemory")
                                             + (replace ? "/Replace" : "/Empty") + (large ? "/200x5MB" : "/2000x4KB");
                    benchmark::RegisterBenchmark(name.c_str(), run, Case{command.command, toDisk, replace, large, count})
                        ->Unit(benchmark::kMillisecond)
                        ->UseRealTime()
                        ->Iterations(1);
                }
            }
        }
        // Many files into one folder: the time is to grow with the files, no faster.
        for (const int count : {2000, 10000}) {
            const std::string name = std::string(command.name) + "/ToDisk/Empty/Linear/" + std::to_string(count);
            benchmark::RegisterBenchmark(name.c_str(), run, Case{command.command, true, false, false, count})
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->Iterations(1);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    YesPresenter boxes;
    benchsupport::openMainWindow(boxes);
    QTemporaryDir disk(QDir::currentPath() + u"/jx-moves-XXXXXX"_s);
    QTemporaryDir memory(u"/dev/shm/jx-moves-XXXXXX"_s);
    if (!disk.isValid() || !memory.isValid())
        return 1;
    Scene here;
    scene = &here;
    here.boxes = &boxes;
    here.disk = disk.path();
    here.memory = memory.path();
    const QString corpus = benchsupport::corpusFolder(disk.path(), kCorpus);
    if (!benchsupport::makeCorpus(corpus, kCorpus) || !makeMasters(corpus, 10000, 200))
        return 1;
    // The program's data folder, where the notes of its moves are kept, on the disk.
    const QString home = disk.filePath(u"home"_s);
    QDir().mkpath(home);
    qputenv("JUBILOX_HOME", QFile::encodeName(home));
    useCatalogue(home);
    here.browser = openBrowser();
    here.tree = here.browser->findChild<platform::FolderTreeControl*>(u"tvwDirBrowser"_s);
    here.list = here.browser->findChild<platform::ListViewControl*>(u"lvwMP3Files"_s);
    platform::setFolderDialogPresenter(&here.picker);
    shellHooks().RefreshDirBrowser = [](QWidget*, const QString&) {};

    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    platform::setFolderDialogPresenter(nullptr);
    modMain::dbCatalogue.Close();
    delete modMain::frmMDIMain.data();
    platform::setMessagePresenter(nullptr);
    std::printf("after the runs: %d unexpected boxes, %d runs failed\n", boxes.unexpected, here.failures);
    return boxes.unexpected == 0 && here.failures == 0 ? 0 : 1;
}
