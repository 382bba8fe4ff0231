// A real run of folder moves from memory (/dev/shm) to the disk, too long for the test suite:
//   jx_folder_move_run [rounds per case] [MB per file]      (defaults 1 and 80)
// Each round makes an album of five large files in /dev/shm and moves its artist folder to a
// folder on the disk (under $TMPDIR, or /tmp) with jx_file_work, the program's own folder move,
// in a process of its own. This process meanwhile acts as another program would, at one
// moment of the move seen in the target folder: as a file's copy begins, or once the file has
// its name there. It saves a new version over that file (written beside it and renamed over it),
// adds a new file to the album, removes that file, or moves it out of the folder. Then it checks
// that every version of every file is whole in one of the two places (or where it was moved
// out to), that the source folder stays only when a file stayed in it, and that the move then
// failed naming each file that stayed, and each file moved out whose copy it kept, which is
// then in two places. One line a round, and a
// sum at the end; the exit code is the number of rounds that lost a byte or told wrongly.

#include <QByteArray>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <iterator>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int kFiles = 5;
constexpr qint64 kMiB = 1024 * 1024;

// A file of its own bytes: each MiB starts with the file's seed and the MiB's number.
QByteArray writeFile(const QString& path, const QByteArray& seed, qint64 mib)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    QCryptographicHash hash(QCryptographicHash::Sha1);
    QByteArray block(kMiB, '\0');
    for (qint64 i = 0; i < mib; ++i) {
        const QByteArray head = seed + ' ' + QByteArray::number(i) + '\n';
        for (qint64 at = 0; at < kMiB; at += head.size())
            block.replace(at, std::min<qint64>(head.size(), kMiB - at), head.left(kMiB - at));
        file.write(block);
        hash.addData(block);
    }
    return hash.result();
}

QByteArray hashOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(&file);
    return hash.result();
}

// Every file below the folder, as path below it -> hash.
QMap<QString, QByteArray> filesBelow(const QString& root)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(root).relativeFilePath(path), hashOf(path));
    }
    return files;
}

struct Moment {
    const char* what;
    bool placed; // else: the copy has begun
};

const Moment kMoments[] = {{"its copy begins", false}, {"it has its name at the target", true}};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int repeats = argc > 1 ? std::atoi(argv[1]) : 1;
    const qint64 mib = argc > 2 ? std::atoll(argv[2]) : 80;
    const QString mover = QCoreApplication::applicationDirPath() + u"/jx_file_work"_s;
    QTemporaryDir memory(u"/dev/shm/jx-move-run-XXXXXX"_s);
    QTemporaryDir disk;
    QTemporaryDir home;
    if (!memory.isValid() || !disk.isValid() || !home.isValid()
        || QStorageInfo(memory.path()).device() == QStorageInfo(disk.path()).device())
        qFatal("needs /dev/shm and a temporary folder on another file system");
    std::printf("from %s (%s) to %s (%s), %d files of %lld MiB\n", qPrintable(memory.path()),
                QStorageInfo(memory.path()).fileSystemType().constData(), qPrintable(disk.path()),
                QStorageInfo(disk.path()).fileSystemType().constData(), kFiles, static_cast<long long>(mib));

    const QString source = memory.filePath(u"artist"_s);
    const QString target = disk.filePath(u"artist"_s);
    const auto name = [](int i) { return u"album/%1 song.mp3"_s.arg(i + 1); };
    const char* const acts[] = {"new version saved over it", "new file added", "removed", "moved out"};
    constexpr int kActs = static_cast<int>(std::size(acts));
    const QString movedOut = memory.filePath(u"moved out.mp3"_s);
    int rounds = 0;
    int failed = 0;
    int stayedRounds = 0;
    int twiceRounds = 0;
    int lost = 0;
    for (int repeat = 0; repeat < repeats; ++repeat) {
        for (int act = 0; act < kActs; ++act) {
            for (const Moment& moment : kMoments) {
                for (int file = 0; file < kFiles; ++file) {
                    ++rounds;
                    QDir(source).removeRecursively();
                    QDir(target).removeRecursively();
                    QFile::remove(movedOut);
                    QDir().mkpath(source + u"/album"_s);
                    // Every version that must be found afterwards: path -> hash, one each.
                    QList<std::pair<QString, QByteArray>> versions;
                    for (int i = 0; i < kFiles; ++i) {
                        const QByteArray seed =
                            "round " + QByteArray::number(rounds) + " file " + QByteArray::number(i);
                        versions.append({name(i), writeFile(source + u'/' + name(i), seed, mib)});
                    }
                    QProcess move;
                    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
                    environment.insert(u"JUBILOX_HOME"_s, home.path());
                    move.setProcessEnvironment(environment);
                    move.start(mover, {u"movetree"_s, source, target});
                    if (!move.waitForStarted())
                        qFatal("cannot start %s", qPrintable(mover));
                    // The moment, as the target folder shows it.
                    const QString placed = target + u'/' + name(file);
                    const QString copyStart = u"."_s + QFileInfo(placed).fileName() + u".jubilox-move-"_s;
                    const auto reached = [&] {
                        if (QFileInfo::exists(placed))
                            return true;
                        if (moment.placed)
                            return false;
                        const QStringList names = QDir(target + u"/album"_s).entryList(QDir::Files | QDir::Hidden);
                        return std::any_of(names.begin(), names.end(),
                                           [&](const QString& n) { return n.startsWith(copyStart); });
                    };
                    while (!reached() && move.state() != QProcess::NotRunning)
                        ::usleep(200);
                    const bool inTime = move.state() != QProcess::NotRunning;
                    const bool sourceThen = QFileInfo::exists(source + u'/' + name(file));
                    const QString was = QFileInfo::exists(placed) ? u"placed"_s : u"copying"_s;
                    const QString mine = source + u'/' + name(file);
                    const QString beside = source + u"/album/.new"_s;
                    if (act == 0) {
                        const QByteArray seed = "round " + QByteArray::number(rounds) + " new version";
                        versions.append({name(file), writeFile(beside, seed, 1)});
                        ::rename(QFile::encodeName(beside).constData(), QFile::encodeName(mine).constData());
                    } else if (act == 1) {
                        const QByteArray seed = "round " + QByteArray::number(rounds) + " new file";
                        versions.append({u"album/new.mp3"_s, writeFile(source + u"/album/new.mp3"_s, seed, 1)});
                    } else if (act == 2) {
                        QFile::remove(mine);
                    } else {
                        ::rename(QFile::encodeName(mine).constData(), QFile::encodeName(movedOut).constData());
                    }
                    move.waitForFinished(-1);
                    const int exit = move.exitCode();
                    const QString told = QString::fromUtf8(move.readAllStandardOutput());

                    const QMap<QString, QByteArray> left = filesBelow(source);
                    const QMap<QString, QByteArray> there = filesBelow(target);
                    int missing = 0;
                    const QByteArray outside = hashOf(movedOut);
                    for (const auto& [path, hash] : std::as_const(versions)) {
                        if (left.value(path) != hash && there.value(path) != hash && outside != hash)
                            ++missing;
                    }
                    // Moved out while its copy was made: where it went, and as it was read at the target.
                    const bool twice = !outside.isEmpty() && there.value(name(file)) == outside;
                    // Nothing beside the versions: no copy half made, no file twice but that one.
                    const qsizetype extra = left.size() + there.size() + (outside.isEmpty() || twice ? 0 : 1)
                                            - (versions.size() - missing);
                    bool toldRight = (exit == 0) == (left.isEmpty() && !twice)
                                     && QFileInfo::exists(source) == !left.isEmpty();
                    if (twice)
                        toldRight = toldRight && exit == 75 && told.contains(mine) && told.contains(placed);
                    // A new version still under its name beside the file when the move ended is
                    // named as that.
                    for (auto it = left.cbegin(); it != left.cend(); ++it)
                        toldRight = toldRight && exit == 75
                                    && (told.contains(source + u'/' + it.key()) || (act == 0 && told.contains(beside)));
                    lost += missing;
                    if (!left.isEmpty())
                        ++stayedRounds;
                    if (twice)
                        ++twiceRounds;
                    const bool bad = missing != 0 || extra != 0 || !toldRight || !inTime;
                    failed += bad ? 1 : 0;
                    std::printf("round %3d: %-25s as file %d %-30s (%s, source there: %s): exit %2d, %lld stayed,"
                                " %s%d versions lost, %lld extra, told %s%s\n",
                                rounds, acts[act], file + 1, moment.what, qPrintable(was), sourceThen ? "yes" : "no",
                                exit, static_cast<long long>(left.size()), twice ? "1 in two places, " : "", missing,
                                static_cast<long long>(extra),
                                toldRight ? "right" : "WRONG", inTime ? "" : " (the move ended before the moment)");
                    if ((!left.isEmpty() || twice) && (rounds <= kActs * kFiles * 2 || twice))
                        std::printf("           told: %s\n", qPrintable(QString(told).replace(u'\r', u" | "_s)));
                    std::fflush(stdout);
                }
            }
        }
    }
    std::printf("%d rounds, %d with files left in the source (and named), %d with a file moved out kept in two"
                " places, %d versions lost, %d rounds wrong\n",
                rounds, stayedRounds, twiceRounds, lost, failed);
    return failed;
}
