// The program's start as its user sees it: bin/jubilox started on the offscreen platform with
// XDG_DATA_HOME naming a folder whose "jubilox" holds its settings and catalogue, timed until its
// main thread waits for events with the catalogue open (the main window is up and idle, or, on
// an empty catalogue, the first run's question is). Measured on a catalogue of 100,000 tracks
// filled by the program's own full refresh of a generated collection, beside the start on the
// empty catalogue the program ships, in the same run. Each start also reports the bytes the
// program read and the CPU time it used until then (from /proc), so a start that reads the whole
// table shows. A start that ends, never waits within a minute, or waits before it opened its
// catalogue (a box at start) fails the benchmark and the program.
//
// The collection is made by make-corpus in a scratch folder, or taken from the folder named by
// JUBILOX_CORPUS_DIR (its subfolder "100000"); the data folders are made in JUBILOX_STARTUP_HOME
// when it is set (and kept there, for profiling the same starts by hand), else in the scratch
// folder.

#include "bench/BenchSupport.h"
#include "bench/ProgramWindow.h"
#include "bench/RefreshPresenter.h"
#include "app/library/catalogue/MP3FilesTable.h"
#include "app/library/modMP3Refresh.h"
#include "app/library/modWorkFiles.h"
#include "app/shell/frmMDIMain.h"
#include "app/shell/modMain.h"
#include "common/clsApp.h"
#include "common/clsProfile.h"
#include "platform/db/DBEngine.h"
#include "platform/db/Recordset.h"
#include "platform/ui/MessagePresenter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>
#include <sys/syscall.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using platform::kTrue;

namespace {

constexpr int kSize = 100000;
// How long the main thread must wait for events on end before the start counts as done.
constexpr qint64 kIdleNanos = 300'000'000;
constexpr qint64 kGiveUpNanos = 60'000'000'000;

QString programFolder() { return QCoreApplication::applicationDirPath(); }

// The user's folder in the data folder `data`.
QString usersFolder(const QString& data) { return data + u"/jubilox"_s; }

QString catalogueIn(const QString& data) { return usersFolder(data) + u"/Jubilox.ledra"_s; }

// A user's folder holding the empty catalogue the program ships, as a first start leaves it.
bool emptyHome(const QString& data)
{
    const QString home = usersFolder(data);
    const QString catalogue = catalogueIn(data);
    return QDir().mkpath(home)
           && (QFile::exists(catalogue) || QFile::copy(programFolder() + u"/Jubilox.ledra"_s, catalogue))
           && QFile::setPermissions(catalogue, QFile::ReadOwner | QFile::WriteOwner);
}

qint64 trackCount()
{
    platform::Recordset rs = modMain::dbCatalogue.OpenRecordset(u"SELECT COUNT(*) FROM MP3Files"_s, 4);
    const qint64 count = rs.Fields(0).Value().toLongLong();
    rs.Close();
    return count;
}

// A user's folder whose settings name the collection and whose catalogue the program's full
// refresh filled from it, made once; gives its track count.
qint64 filledHome(const QString& data, const QString& collection, benchsupport::RefreshPresenter& answers)
{
    if (!emptyHome(data))
        return 0;
    const QString home = usersFolder(data);
    clsApp().LetAppPath(home);
    clsApp().SetAppString(200, home + u"/Jubilox.ini"_s);
    clsApp().SetAppString(210, u"errors.log"_s);
    modWorkFiles::SetWorkFileNames();
    modMain::cDBFile = catalogueIn(data);
    modMain::dbCatalogue = platform::DBEngine().OpenDatabase(modMain::cDBFile);
    qint64 tracks = trackCount();
    if (tracks == 0) {
        const clsProfile profile;
        profile.SetINIString({}, u"FolderLocations"_s, u"No"_s, u"1"_s);
        profile.SetINIString({}, u"FolderLocations"_s, u"1"_s, collection + u"|Recurse|Active"_s);
        profile.SetINIString({}, u"FileTypes"_s, u"No"_s, u"1"_s);
        profile.SetINIString({}, u"FileTypes"_s, u"1"_s, u"mp3|Music File"_s);
        modMP3Refresh::RefreshMP3Database(kTrue);
        tracks = answers.unexpected == 0 ? trackCount() : 0;
    }
    modMain::dbCatalogue.Close();
    modMain::dbCatalogue = {};
    return tracks;
}

QByteArray procFile(qint64 pid, const char* name)
{
    QFile file(u"/proc/%1/%2"_s.arg(pid).arg(QString::fromLatin1(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The main thread asleep in poll or ppoll, as an event loop with nothing to do is.
bool waitingForEvents(qint64 pid)
{
    const QByteArray stat = procFile(pid, "stat");
    const qsizetype close = stat.lastIndexOf(')');
    if (close < 0 || stat.mid(close + 2, 1) != "S")
        return false;
    const long call = procFile(pid, "syscall").split(' ').value(0).toLong();
    return call == SYS_poll || call == SYS_ppoll;
}

bool holdsOpen(qint64 pid, const QString& file)
{
    const QString fds = u"/proc/%1/fd"_s.arg(pid);
    for (const QString& fd : QDir(fds).entryList(QDir::Files | QDir::System))
        if (QFile::symLinkTarget(fds + u'/' + fd) == file)
            return true;
    return false;
}

struct Costs {
    double readBytes = 0;
    double cpuSeconds = 0;
};

Costs costsOf(qint64 pid)
{
    Costs costs;
    for (const QByteArray& line : procFile(pid, "io").split('\n'))
        if (line.startsWith("rchar:"))
            costs.readBytes = line.mid(6).trimmed().toDouble();
    const QByteArray stat = procFile(pid, "stat");
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    // utime and stime, the 14th and 15th fields of the line, after the state (the 3rd).
    costs.cpuSeconds = (fields.value(11).toDouble() + fields.value(12).toDouble()) / double(::sysconf(_SC_CLK_TCK));
    return costs;
}

// Starts the program on the data folder `data` and gives the time until its main thread first
// waited for events for good, with what it had read and used by then; nothing when it ended,
// never waited, or waited without its catalogue open.
std::optional<std::pair<double, Costs>> timedStart(const QString& data, QString& why)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(u"JUBILOX_HOME"_s);
    environment.insert(u"XDG_DATA_HOME"_s, data);
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    program.setProcessEnvironment(environment);
    QElapsedTimer clock;
    clock.start();
    program.start(programFolder() + u"/jubilox"_s, {u"/-Splash"_s});
    if (!program.waitForStarted()) {
        why = u"the program did not start"_s;
        return std::nullopt;
    }
    const qint64 pid = program.processId();
    constexpr qint64 kBusy = -1;
    qint64 idleSince = kBusy;
    Costs costs;
    while (clock.nsecsElapsed() < kGiveUpNanos && program.state() == QProcess::Running) {
        const qint64 now = clock.nsecsElapsed();
        if (!waitingForEvents(pid)) {
            idleSince = kBusy;
        } else if (idleSince == kBusy) {
            idleSince = now;
            costs = costsOf(pid);
        } else if (now - idleSince >= kIdleNanos) {
            const bool opened = holdsOpen(pid, catalogueIn(data));
            program.kill();
            program.waitForFinished();
            if (opened)
                return std::pair{double(idleSince) / 1e9, costs};
            why = u"the program waits with its catalogue not open: "_s
                  + QString::fromLocal8Bit(program.readAllStandardError());
            return std::nullopt;
        }
        QThread::usleep(500);
    }
    why = program.state() == QProcess::Running
              ? u"the program never waited for events"_s
              : u"the program ended: "_s + QString::fromLocal8Bit(program.readAllStandardError());
    program.kill();
    program.waitForFinished();
    return std::nullopt;
}

int& failures()
{
    static int count = 0;
    return count;
}

void registerStart(const std::string& name, const QString& data, qint64 tracks)
{
    benchmark::RegisterBenchmark(name.c_str(), [data, tracks](benchmark::State& state) {
        Costs costs;
        for (auto _ : state) {
            QString why;
            const auto start = timedStart(data, why);
            if (!start) {
                ++failures();
                std::fprintf(stderr, "%s\n", qPrintable(why));
                state.SkipWithError(qPrintable(why));
                break;
            }
            state.SetIterationTime(start->first);
            costs = start->second;
        }
        state.counters["tracks"] = double(tracks);
        state.counters["read_MiB"] = costs.readBytes / (1024.0 * 1024.0);
        state.counters["cpu_s"] = costs.cpuSeconds;
    })->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchsupport::RefreshPresenter answers;
    benchsupport::openMainWindow(answers);

    QTemporaryDir scratch;
    const QString collection = benchsupport::corpusFolder(scratch.path(), kSize);
    const QString given = qEnvironmentVariable("JUBILOX_STARTUP_HOME");
    const QString homes = given.isEmpty() ? scratch.path() : given;
    if (!benchsupport::makeCorpus(collection, kSize))
        return 1;
    const QString empty = homes + u"/empty"_s;
    const QString full = homes + u"/"_s + QString::number(kSize);
    const qint64 tracks = filledHome(full, collection, answers);
    std::printf("%s: %lld tracks catalogued in %s\n", qPrintable(collection), static_cast<long long>(tracks),
                qPrintable(usersFolder(full)));
    delete modMain::frmMDIMain.data();
    if (!emptyHome(empty) || tracks == 0)
        return 1;

    registerStart("StartEmptyCatalogue", empty, 0);
    registerStart("Start/" + std::to_string(tracks), full, tracks);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    platform::setMessagePresenter(nullptr);
    return failures() == 0 ? 0 : 1;
}
