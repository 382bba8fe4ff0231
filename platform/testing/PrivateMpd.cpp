#include "platform/testing/PrivateMpd.h"

#include "platform/testing/Programs.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTcpServer>
#include <QThread>

#include <csignal>

using namespace Qt::StringLiterals;

namespace platform::testing {

namespace {

// Waits that end as soon as MPD answers, or is gone: long, as a busy machine may need.
constexpr int kBusyMachineWaitMs = 60000;
constexpr int kStopWaitMs = 5000;
constexpr int kAnswerWaitMs = 1000;
constexpr int kPortAttempts = 5;

std::uint16_t freePort()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost) ? probe.serverPort() : 0;
}

// Whether none of the process's threads runs any more: each stopped, or gone with the process.
bool stopped(qint64 processId)
{
    const QDir threads(u"/proc/%1/task"_s.arg(processId));
    for (const QString& thread : threads.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(threads.filePath(thread + u"/stat"_s));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // <id> (<name>) <state> ...: the name may hold anything, the state follows its last ')'.
        const QByteArray line = stat.readAll();
        const qsizetype at = line.lastIndexOf(')') + 2;
        const char state = at < line.size() ? line.at(at) : 'X';
        if (state != 'T' && state != 't' && state != 'Z' && state != 'X')
            return false;
    }
    return true;
}

} // namespace

QString PrivateMpd::program() { return QStandardPaths::findExecutable(u"mpd"_s); }

PrivateMpd::PrivateMpd()
{
    QDir(folder_.path()).mkdir(u"music"_s);
    process_.setWorkingDirectory(folder_.path());
    process_.setStandardOutputFile(QDir(folder_.path()).filePath(u"output"_s));
    process_.setStandardErrorFile(QDir(folder_.path()).filePath(u"output"_s), QIODevice::Append);
}

PrivateMpd::~PrivateMpd() { stop(); }

bool PrivateMpd::start(const Setup& setup)
{
    if (program().isEmpty() || !folder_.isValid())
        return false;
    // A port found free may be taken by someone else before MPD gets to it: then another is tried.
    for (int attempt = 0; attempt < kPortAttempts; ++attempt) {
        port_ = setup.listensOnPort ? freePort() : 0;
        if (launch(setup))
            return true;
        if (!setup.listensOnPort)
            break;
    }
    return false;
}

bool PrivateMpd::launch(const Setup& setup)
{
    if (!writeConfiguration(setup))
        return false;
    process_.start(program(), {u"--no-daemon"_s, QDir(folder_.path()).filePath(u"mpd.conf"_s)});
    const QDeadlineTimer deadline(kBusyMachineWaitMs);
    while (process_.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        if (answers())
            return true;
        QThread::msleep(20);
    }
    return false;
}

void PrivateMpd::stop()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    // A paused MPD would take its signal to end only once let go on.
    resume();
    process_.terminate();
    if (!process_.waitForFinished(kStopWaitMs)) {
        process_.kill();
        process_.waitForFinished(kStopWaitMs);
    }
}

void PrivateMpd::kill()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.kill();
    // Not waited for whole, it would still run when a test starts MPD again.
    process_.waitForFinished(kBusyMachineWaitMs);
}

// By the process's id: QProcess may still call MPD starting, as it learns otherwise only from
// its event loop, which a test need not run. Each of MPD's threads stops in its own time, and
// until the last has, MPD may still answer: a busy machine leaves it a while.
void PrivateMpd::pause()
{
    const qint64 processId = process_.processId();
    if (processId <= 0 || !signalProgram(processId, SIGSTOP))
        return;
    const QDeadlineTimer deadline(kBusyMachineWaitMs);
    while (!stopped(processId) && !deadline.hasExpired())
        QThread::msleep(1);
}

void PrivateMpd::resume()
{
    if (process_.processId() > 0)
        signalProgram(process_.processId(), SIGCONT);
}

QString PrivateMpd::socketPath() const { return QDir(folder_.path()).filePath(u"socket"_s); }

QString PrivateMpd::musicFolder() const { return QDir(folder_.path()).filePath(u"music"_s); }

QString PrivateMpd::log() const
{
    QString text;
    for (const QString& name : {u"output"_s, u"log"_s}) {
        QFile file(QDir(folder_.path()).filePath(name));
        if (file.open(QIODevice::ReadOnly))
            text += QString::fromUtf8(file.readAll());
    }
    return text;
}

QStringList PrivateMpd::commands() const
{
    QFile file(QDir(folder_.path()).filePath(u"log"_s));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // [client] process command "<the command's line>"
    const QByteArray mark = "process command \"";
    QStringList commands;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const qsizetype start = line.indexOf(mark);
        if (start >= 0 && line.endsWith('"'))
            commands.append(QString::fromUtf8(line.sliced(start + mark.size()).chopped(1)));
    }
    return commands;
}

bool PrivateMpd::writeConfiguration(const Setup& setup) const
{
    const QDir folder(folder_.path());
    QString text = u"music_directory \"%1\"\n"
                   "db_file \"%2\"\n"
                   "state_file \"%3\"\n"
                   "log_file \"%4\"\n"
                   "bind_to_address \"%5\"\n"
                   "auto_update \"no\"\n"
                   "zeroconf_enabled \"no\"\n"
                   "audio_output {\n"
                   "  type \"null\"\n"
                   "  name \"null\"\n"
                   "  mixer_type \"software\"\n"
                   "}\n"_s.arg(musicFolder(), folder.filePath(u"database"_s), folder.filePath(u"state"_s),
                               folder.filePath(u"log"_s), socketPath());
    if (!setup.password.isEmpty())
        text += u"password \"%1@%2\"\ndefault_permissions \"%3\"\n"_s.arg(
            setup.password, setup.passwordRights, setup.nothingWithoutPassword ? QString() : u"read"_s);
    if (port_ != 0)
        text += u"bind_to_address \"127.0.0.1\"\nport \"%1\"\n"_s.arg(port_);
    if (setup.maxPlaylistLength > 0)
        text += u"max_playlist_length \"%1\"\n"_s.arg(setup.maxPlaylistLength);
    if (setup.maxOutputBufferKiB > 0)
        text += u"max_output_buffer_size \"%1\"\n"_s.arg(setup.maxOutputBufferKiB);
    if (setup.logsCommands)
        text += u"log_level \"verbose\"\n"_s;
    QFile file(folder.filePath(u"mpd.conf"_s));
    const QByteArray bytes = text.toUtf8();
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool PrivateMpd::answers() const
{
    QLocalSocket socket;
    socket.connectToServer(socketPath());
    if (!socket.waitForConnected(kAnswerWaitMs))
        return false;
    const QDeadlineTimer deadline(kAnswerWaitMs);
    while (!socket.canReadLine() && socket.waitForReadyRead(int(deadline.remainingTime()))) {
    }
    return socket.canReadLine() && socket.readLine().startsWith("OK MPD ");
}

} // namespace platform::testing
