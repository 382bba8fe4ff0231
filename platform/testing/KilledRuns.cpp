/*
 * Runs test programs under strace, either to count how often one system call happens or to have
 * strace kill the program at a chosen call of it. Every run is given a minute at most. A test asks
 * straceRuns first, learns from callsBeforeWork how many calls the start alone makes, and then
 * picks invocations for runKilledAt.
 */
#include "platform/testing/KilledRuns.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace platform::testing {

namespace {

// A busy machine may take its time; a run that takes longer has hung.
constexpr int kRunMs = 60'000;

} // namespace

bool straceRuns()
{
    QProcess probe;
    // Tracing `true` into /dev/null: only whether strace can trace a child and end with 0 matters.
    probe.start(u"strace"_s, {u"-o"_s, u"/dev/null"_s, u"true"_s});
    return probe.waitForFinished(kRunMs) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
}

int callsBeforeWork(const QString& program, const QStringList& idle, const QString& syscall)
{
    QTemporaryDir log;
    QProcess run;
    // -f follows the program's children too, and trace= keeps the log to that one call.
    run.start(u"strace"_s,
              QStringList{u"-f"_s, u"-o"_s, log.filePath(u"log"_s), u"-e"_s, u"trace="_s + syscall, program} + idle);
    EXPECT_TRUE(run.waitForFinished(kRunMs));
    QFile file(log.filePath(u"log"_s));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    // Each logged call reads as its name and '(', e.g. "fsync(", so counting that text counts the
    // calls.
    return static_cast<int>(file.readAll().count(QByteArray(syscall.toLatin1() + '(')));
}

std::optional<int> runKilledAt(const QString& program, const QString& syscall, int invocation,
                               const QStringList& arguments, QByteArray* output)
{
    QProcess run;
    // when=%2 makes the injection strike that call alone: with "fsync" and 3, the third fsync gets
    // SIGKILL and the earlier ones run.
    run.start(u"strace"_s, QStringList{u"-f"_s, u"-o"_s, u"/dev/null"_s, u"-e"_s,
                                       u"inject=%1:signal=SIGKILL:when=%2"_s.arg(syscall).arg(invocation), program}
                               + arguments);
    EXPECT_TRUE(run.waitForFinished(kRunMs));
    if (output)
        *output = run.readAllStandardOutput();
    // strace ends the way its traced program ended, so a program killed by the injected signal
    // shows here as a strace that did not exit normally.
    if (run.exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    return run.exitCode();
}

} // namespace platform::testing
