/*
 * Two checks given as gtest assertion results: haveProgram looks a program up on the search path,
 * and signalProgram sends a signal with kill() and turns a refusal into a failure that gives the
 * system's reason.
 */
#include "platform/testing/Programs.h"

#include <QStandardPaths>

#include <cerrno>
#include <cstring>

#include <signal.h>

namespace platform::testing {

::testing::AssertionResult haveProgram(const QString& program, const char* package)
{
    if (!QStandardPaths::findExecutable(program).isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << program.toStdString() << " is not installed (Debian package " << package
                                         << ")";
}

::testing::AssertionResult signalProgram(qint64 processId, int signal)
{
    // Negative ids are refused as well, since kill() with -n would signal the whole process group
    // n.
    if (processId <= 0)
        return ::testing::AssertionFailure() << "the program has ended already";
    // errno is read straight away, before anything else can change it.
    if (::kill(pid_t(processId), signal) != 0)
        return ::testing::AssertionFailure() << "the program cannot be signalled: " << std::strerror(errno);
    return ::testing::AssertionSuccess();
}

} // namespace platform::testing
