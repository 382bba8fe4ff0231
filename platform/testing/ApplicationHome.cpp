/*
 * Implements `ApplicationHome`. The constructor saves `JUBILOX_HOME` and the current folder, then
 * points both at fresh temporary folders. The destructor fails the test when anything was left in
 * the current folder, then puts both back.
 */
#include "platform/testing/ApplicationHome.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace platform::testing {

ApplicationHome::ApplicationHome() : savedCurrent_(QDir::currentPath())
{
    // Only a set variable is saved, so a variable that was unset is unset again rather than left
    // empty.
    if (qEnvironmentVariableIsSet("JUBILOX_HOME"))
        savedHome_ = qgetenv("JUBILOX_HOME");
    qputenv("JUBILOX_HOME", QFile::encodeName(home_.path()));
    QDir::setCurrent(current_.path());
}

ApplicationHome::~ApplicationHome()
{
    const QStringList stray = QDir(current_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    EXPECT_TRUE(stray.isEmpty()) << "left in the current folder: " << stray.join(u", ").toStdString();
    QDir::setCurrent(savedCurrent_);
    if (savedHome_)
        qputenv("JUBILOX_HOME", *savedHome_);
    else
        qunsetenv("JUBILOX_HOME");
}

} // namespace platform::testing
