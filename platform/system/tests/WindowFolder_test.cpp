#include "platform/system/MessageWindow.h"
#include "platform/system/WindowFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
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
        ASSERT_TRUE(runtime.isValid() && temporary.isValid());
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        qputenv("TMPDIR", QFile::encodeName(temporary.path()));
    }

    SavedVariable savedRuntime{"XDG_RUNTIME_DIR"};
    SavedVariable savedTemporary{"TMPDIR"};
    QTemporaryDir runtime;
    QTemporaryDir temporary;
};

TEST_F(WindowFolderTest, IsMadeForThisUserAloneInTheRuntimeFolderElseInTheTemporaryFolder)
{
    const QString inRuntime = runtime.filePath(u"jubilox-windows"_s);
    EXPECT_EQ(windowFolder(), inRuntime);
    EXPECT_EQ(modeOf(inRuntime), S_IFDIR | 0700);

    const QString inTemporary = temporary.filePath(u"jubilox-windows-"_s + QString::number(::getuid()));
    for (const QByteArray& unusable : {QByteArray(), QByteArray("relative/folder")}) {
        qputenv("XDG_RUNTIME_DIR", unusable);
        EXPECT_EQ(windowFolder(), inTemporary) << unusable.constData();
        EXPECT_EQ(modeOf(inTemporary), S_IFDIR | 0700);
    }
    EXPECT_FALSE(QDir().exists(u"relative"_s));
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
