/*
 * Runs a copy of the player program from a temporary folder of its own. prepare sets MPD_HOST,
 * MPD_PORT and LD_LIBRARY_PATH for it, and start and runAgain both use it. start counts the player
 * as up once findWindow sees a window of the player's class. runAgain starts a second copy from
 * the same file and waits for its end. The destructor kills a player that still runs.
 */
#include "platform/testing/PlayerBridge.h"

#include "platform/system/WindowMessages.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QThread>

#include <csignal>

using namespace Qt::StringLiterals;

namespace platform::testing {

namespace {

constexpr int kWaitMs = 10000;
const QString kPlayerClass = u"Zephlo v1.x"_s;

} // namespace

PlayerBridge::PlayerBridge(const QString& program, const QString& mpdHost, const QString& mpdPort)
    : program_(program), mpdHost_(mpdHost), mpdPort_(mpdPort)
{
    // A failed copy is not reported here: the process then never runs, and start returns false.
    QFile::copy(program_, programFile());
}

PlayerBridge::~PlayerBridge()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.kill();
    process_.waitForFinished(kWaitMs);
}

bool PlayerBridge::start()
{
    prepare(process_);
    process_.start();
    const QDeadlineTimer deadline(kWaitMs);
    // Polls every 20 ms, and a player that exits early ends the wait at once rather than after ten
    // seconds.
    while (process_.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        if (findWindow(kPlayerClass, {}) != 0)
            return true;
        QThread::msleep(20);
    }
    return false;
}

int PlayerBridge::runAgain()
{
    QProcess again;
    prepare(again);
    again.start();
    if (again.waitForFinished(kWaitMs))
        return again.exitCode();
    // A copy that hangs is killed and waited for, so it does not outlive the test.
    again.kill();
    again.waitForFinished(kWaitMs);
    return -1;
}

bool PlayerBridge::waitFinished() { return process_.waitForFinished(kWaitMs); }

// The copy keeps the program's file name: /build/bin/player runs as player inside the temporary
// folder.
QString PlayerBridge::programFile() const { return QDir(folder_.path()).filePath(QFileInfo(program_).fileName()); }

void PlayerBridge::prepare(QProcess& process) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"MPD_HOST"_s, mpdHost_);
    environment.insert(u"MPD_PORT"_s, mpdPort_);
    // The copy's own folder holds only the program: its libraries stay where it was built.
    const QString libraries = environment.value(u"LD_LIBRARY_PATH"_s);
    // With program /build/bin/player and LD_LIBRARY_PATH=/opt/lib this gives /build/bin:/opt/lib;
    // when none was set it gives just /build/bin, with no ':' added.
    environment.insert(u"LD_LIBRARY_PATH"_s,
                       QFileInfo(program_).absolutePath() + (libraries.isEmpty() ? QString() : u':' + libraries));
    process.setProcessEnvironment(environment);
    process.setProgram(programFile());
    // The player's output and errors appear in the test's own output.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    // As a shell starts it: QProcess ignores SIGPIPE in the test's process, which the player
    // would take over from it.
    process.setChildProcessModifier([] { ::signal(SIGPIPE, SIG_DFL); });
}

} // namespace platform::testing
