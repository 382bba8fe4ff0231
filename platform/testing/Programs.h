#pragma once

#include <QString>
#include <QtGlobal>

#include <gtest/gtest.h>

namespace platform::testing {

// Success when `program` is on the search path; else a failure naming the Debian package that
// has it, for a test that cannot do without it.
::testing::AssertionResult haveProgram(const QString& program, const char* package);

// Sends the signal to a program the test started, given the id QProcess has for it. Once the
// program has ended that id is 0, and kill(0, ...) would signal the test's own process group,
// the test runner with it: that is a failure, and nothing is sent.
::testing::AssertionResult signalProgram(qint64 processId, int signal);

} // namespace platform::testing
