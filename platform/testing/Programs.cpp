#include "platform/testing/Programs.h"

#include <QStandardPaths>

namespace platform::testing {

::testing::AssertionResult haveProgram(const QString& program, const char* package)
{
    if (!QStandardPaths::findExecutable(program).isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << program.toStdString() << " is not installed (Debian package " << package
                                         << ")";
}

} // namespace platform::testing
