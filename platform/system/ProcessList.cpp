#include "platform/system/ProcessList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <algorithm>
#include <csignal>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

QString procPath(std::int32_t pid) { return u"/proc/"_s + QString::number(pid); }

// The program file a process runs; empty when it cannot be read (a kernel thread, a process
// that just ended).
QString programFileOf(std::int32_t pid)
{
    const QByteArray link = QFile::encodeName(procPath(pid) + u"/exe"_s);
    char target[4096];
    const ssize_t length = ::readlink(link.constData(), target, sizeof target);
    if (length <= 0 || static_cast<size_t>(length) >= sizeof target)
        return {};
    return QFile::decodeName(QByteArray(target, static_cast<int>(length)));
}

bool ownedByUser(std::int32_t pid)
{
    struct stat info {};
    return ::stat(QFile::encodeName(procPath(pid)).constData(), &info) == 0 && info.st_uid == ::getuid();
}

bool matches(const QString& programFile, const QString& programName)
{
    if (programName.contains(u'/'))
        return programFile == programName;
    return QFileInfo(programFile).fileName() == programName;
}

// The running processes in process id order.
QList<std::int32_t> processIds()
{
    QList<std::int32_t> pids;
    const QStringList names = QDir(u"/proc"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        bool isNumber = false;
        const int pid = name.toInt(&isNumber);
        if (isNumber && pid > 0)
            pids.append(pid);
    }
    std::sort(pids.begin(), pids.end());
    return pids;
}

} // namespace

std::int32_t findProcess(const QString& programName)
{
    if (programName.isEmpty())
        return 0;
    for (const std::int32_t pid : processIds())
        if (ownedByUser(pid) && matches(programFileOf(pid), programName))
            return pid;
    return 0;
}

bool endProcess(std::int32_t pid, const QString& programName)
{
    if (pid <= 0 || programName.isEmpty())
        return false;
    // Hold the process by a descriptor first, then check what it runs: the signal goes to the
    // process that was checked, even if its id is given to another one afterwards.
    const int processFd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (processFd < 0)
        return false;
    bool delivered = false;
    if (ownedByUser(pid) && matches(programFileOf(pid), programName))
        delivered = ::syscall(SYS_pidfd_send_signal, processFd, SIGTERM, nullptr, 0) == 0;
    ::close(processFd);
    return delivered;
}

} // namespace platform
