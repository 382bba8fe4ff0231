#pragma once

#include <QString>

#include <gtest/gtest.h>

namespace platform::testing {

// Success when `program` is on the search path; else a failure naming the Debian package that
// has it, for a test that cannot do without it.
::testing::AssertionResult haveProgram(const QString& program, const char* package);

} // namespace platform::testing
