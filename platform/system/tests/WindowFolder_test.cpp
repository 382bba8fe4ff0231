#include "platform/system/AbandonedWindows.h"
#include "platform/system/MessageWindow.h"
#include "platform/system/WindowFolder.h"
#include "platform/system/WindowMessages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using platform::makeWindowFolder;
using platform::windowFolder;

namespace {

constexpr uid_t kNobody = 65534;

mode_t modeOf(const QString& path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & (S_IFMT | 07777) : 0;
}

// Puts an environment variable back as it was.
class SavedVariable {
public:
    explicit SavedVariable(const char* name) : name_(name)
    {
        if (qEnvironmentVariableIsSet(name))
            value_ = qgetenv(name);
    }
    ~SavedVariable()
    {
        if (value_)
            qputenv(name_, *value_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    std::optional<QByteArray> value_;
};

class WindowFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(runtime.isValid() && temporary.isValid() && home.isValid());
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        qputenv("TMPDIR", QFile::encodeName(temporary.path()));
        qputenv("HOME", QFile::encodeName(home.path()));
        qunsetenv("XDG_STATE_HOME");
    }

    SavedVariable savedRuntime{"XDG_RUNTIME_DIR"};
    SavedVariable savedTemporary{"TMPDIR"};
    SavedVariable savedHome{"HOME"};
    SavedVariable savedState{"XDG_STATE_HOME"};
    QTemporaryDir runtime;
    QTemporaryDir temporary;
    QTemporaryDir home;
};

// Without a runtime folder the user's state folder takes its part, never a shared temporary
// folder, where another user could make the name first.
TEST_F(WindowFolderTest, IsMadeForThisUserAloneInTheRuntimeFolderElseInTheStateFolder)
{
    const QString inRuntime = runtime.filePath(u"jubilox-windows"_s);
    EXPECT_EQ(makeWindowFolder(), inRuntime);
    EXPECT_EQ(modeOf(inRuntime), S_IFDIR | 0700);

    const QString taken = temporary.filePath(u"jubilox-windows-"_s + QString::number(::getuid()));
    ASSERT_TRUE(QDir().mkdir(taken));
    if (::getuid() == 0) {
        ASSERT_EQ(::chown(QFile::encodeName(taken), kNobody, kNobody), 0);
    }
    QTemporaryDir state;
    const struct Case {
        const char* what;
        QByteArray runtime;
        QByteArray state;
        QString expected;
    } cases[] = {
        {"no runtime folder", {}, {}, home.filePath(u".local/state/jubilox/windows"_s)},
        {"a relative runtime folder", "relative/folder", {}, home.filePath(u".local/state/jubilox/windows"_s)},
        {"a state folder", {}, QFile::encodeName(state.path()), state.filePath(u"jubilox/windows"_s)},
        {"a relative state folder", {}, "relative/state", home.filePath(u".local/state/jubilox/windows"_s)},
    };
    for (const Case& c : cases) {
        qputenv("XDG_RUNTIME_DIR", c.runtime);
        qputenv("XDG_STATE_HOME", c.state);
        EXPECT_EQ(makeWindowFolder(), c.expected) << c.what;
        EXPECT_EQ(modeOf(c.expected), S_IFDIR | 0700) << c.what;
        EXPECT_EQ(modeOf(QFileInfo(c.expected).path()), S_IFDIR | 0700) << c.what;
    }
    EXPECT_FALSE(QDir().exists(u"relative"_s));
    EXPECT_TRUE(QDir(taken).isEmpty());
}

// The folder above the windows' own folder in the state folder may not be open to others'
// writes either: they could put a folder of theirs in its place.
TEST_F(WindowFolderTest, AStateFolderOthersMayWriteIsNotUsed)
{
    qunsetenv("XDG_RUNTIME_DIR");
    const QString own = home.filePath(u".local/state/jubilox"_s);
    ASSERT_TRUE(QDir().mkpath(own));
    for (const mode_t mode : {0777, 0770, 0757}) {
        ASSERT_EQ(::chmod(QFile::encodeName(own), mode), 0);
        EXPECT_EQ(makeWindowFolder(), QString()) << mode;
    }
    ASSERT_EQ(::chmod(QFile::encodeName(own), 0755), 0);
    EXPECT_EQ(makeWindowFolder(), own + u"/windows"_s);
}

// Looking for windows and clearing what killed ones left make nothing in the runtime folder:
// the first window to register makes the windows' folder, and the last to leave takes it away,
// as does the clearing of the last killed window's files. A folder that holds anything else stays.
TEST_F(WindowFolderTest, IsMadeByTheFirstWindowAndGoesWithTheLast)
{
    const QString folder = runtime.filePath(u"jubilox-windows"_s);
    EXPECT_EQ(platform::findWindow(u"Player"_s, {}), 0);
    platform::removeAbandonedWindows();
    EXPECT_EQ(windowFolder(), QString());
    EXPECT_FALSE(QFileInfo::exists(folder));

    auto first = std::make_unique<platform::MessageWindow>(u"Player"_s, u"One"_s, platform::MessageWindow::Handler{});
    ASSERT_NE(first->handle(), 0);
    {
        const platform::MessageWindow second(u"Player"_s, u"Two"_s, {});
        ASSERT_NE(second.handle(), 0);
        EXPECT_EQ(windowFolder(), folder);
        first.reset();
        EXPECT_EQ(platform::findWindow(u"Player"_s, {}), second.handle());
    }
    EXPECT_FALSE(QFileInfo::exists(folder));

    // A window whose program was killed leaves its description behind; the start that clears it
    // takes the folder away with it, and leaves a folder that holds another file.
    const QString killed = QDir(makeWindowFolder()).filePath(platform::windowDescriptionName(0x41000001));
    ASSERT_TRUE(QFile(killed).open(QIODevice::WriteOnly));
    platform::removeAbandonedWindows();
    EXPECT_FALSE(QFileInfo::exists(folder));
    const QString other = QDir(makeWindowFolder()).filePath(u"notes"_s);
    ASSERT_TRUE(QFile(other).open(QIODevice::WriteOnly));
    platform::removeAbandonedWindows();
    EXPECT_TRUE(QFileInfo::exists(other));
}

TEST_F(WindowFolderTest, AFolderOthersCouldReachIsNotUsedAndNoWindowRegistersThere)
{
    const QString folder = runtime.filePath(u"jubilox-windows"_s);
    QTemporaryDir elsewhere;
    const struct Case {
        const char* what;
        std::function<bool()> make;
    } cases[] = {
        {"open to the group", [&] { return QDir().mkdir(folder) && ::chmod(QFile::encodeName(folder), 0750) == 0; }},
        {"open to all", [&] { return QDir().mkdir(folder) && ::chmod(QFile::encodeName(folder), 0777) == 0; }},
        {"a link to a private folder", [&] { return QFile::link(elsewhere.path(), folder); }},
        {"a file", [&] { return QFile(folder).open(QIODevice::WriteOnly); }},
        {"another user's",
         [&] {
             return ::getuid() == 0 && QDir().mkdir(folder)
                    && ::chown(QFile::encodeName(folder), kNobody, kNobody) == 0;
         }},
    };
    for (const Case& c : cases) {
        QDir(folder).removeRecursively();
        QFile::remove(folder);
        if (!c.make())
            continue; // only root can give a folder away
        EXPECT_EQ(windowFolder(), QString()) << c.what;
        const platform::MessageWindow window(u"Player"_s, u"Title"_s, {});
        EXPECT_EQ(window.handle(), 0) << c.what;
        EXPECT_TRUE(QDir(elsewhere.path()).isEmpty()) << c.what;
    }
}

} // namespace
