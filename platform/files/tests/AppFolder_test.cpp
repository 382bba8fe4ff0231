#include "platform/files/AppFolder.h"

#include "platform/testing/ApplicationHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::applicationFilePath;
using platform::applicationFolder;
using platform::programFilePath;
using platform::programFolder;
using platform::provideApplicationFile;

namespace {

TEST(AppFolder, TheProgramsFilesLiveInTheApplicationFolderWhateverTheCurrentFolder)
{
    const platform::testing::ApplicationHome home;
    ASSERT_TRUE(home.isValid());
    EXPECT_EQ(applicationFolder(), home.path());
    const struct {
        QString name;
        QString path;
    } cases[] = {
        {u"Jubilox.ini"_s, home.filePath(u"Jubilox.ini"_s)},
        {u"Playlists/a.m3u"_s, home.filePath(u"Playlists/a.m3u"_s)},
        {u" x.ini"_s, home.filePath(u" x.ini"_s)},
        {u"/data/Jubilox.ini"_s, u"/data/Jubilox.ini"_s},
        {u""_s, u""_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(applicationFilePath(c.name), c.path) << c.name.toStdString();
}

TEST(AppFolder, WithoutJubiloxHomeTheUsersFilesAreInTheDataFolderAndTheShippedOnesBesideTheProgram)
{
    // The test main gives every test a data folder of its own.
    const QString data = qEnvironmentVariable("XDG_DATA_HOME");
    ASSERT_FALSE(data.isEmpty());
    ASSERT_FALSE(qEnvironmentVariableIsSet("JUBILOX_HOME"));
    EXPECT_EQ(applicationFolder(), data + u"/jubilox"_s);
    EXPECT_EQ(applicationFilePath(u"Jubilox.ini"_s), data + u"/jubilox/Jubilox.ini"_s);
    EXPECT_EQ(programFolder(), QCoreApplication::applicationDirPath());
    EXPECT_EQ(programFilePath(u"MP3Genre.txt"_s), QCoreApplication::applicationDirPath() + u"/MP3Genre.txt"_s);
    EXPECT_EQ(programFilePath(u"/opt/x.rcc"_s), u"/opt/x.rcc"_s);
}

TEST(AppFolder, JubiloxHomeIsOneFolderForBoth)
{
    const platform::testing::ApplicationHome home;
    ASSERT_TRUE(home.isValid());
    EXPECT_EQ(programFolder(), home.path());
    EXPECT_EQ(programFilePath(u"resource.rcc"_s), home.filePath(u"resource.rcc"_s));
    // Nothing to copy from a folder onto itself, and nothing there to copy.
    EXPECT_FALSE(provideApplicationFile(u"Jubilox.ledra"_s));
}

// A first start copies the shipped file into a user's folder that does not exist yet; from then
// on the user's copy is the one, changed or not.
TEST(AppFolder, AFirstStartCopiesAShippedFileTheUsersFolderLacksAndKeepsTheUsersCopyAfter)
{
    // The test resource library the build places beside the test programs stands for a
    // shipped file.
    const QString name = u"testres.rcc"_s;
    const QString shipped = programFilePath(name);
    ASSERT_TRUE(QFileInfo::exists(shipped)) << shipped.toStdString();
    const QString users = applicationFilePath(name);
    ASSERT_TRUE(QDir(applicationFolder()).removeRecursively());

    ASSERT_TRUE(provideApplicationFile(name));
    QFile copy(users);
    ASSERT_TRUE(copy.open(QIODevice::ReadWrite)) << "the user's copy is the user's to write";
    QFile original(shipped);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), original.readAll());

    copy.resize(0);
    copy.write("the user's own");
    copy.close();
    EXPECT_TRUE(provideApplicationFile(name));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), QByteArray("the user's own"));
    ASSERT_TRUE(QDir(applicationFolder()).removeRecursively());
}

TEST(AppFolder, AShippedFileThatIsMissingIsNotProvided)
{
    EXPECT_FALSE(provideApplicationFile(u"no-such-file.rcc"_s));
    EXPECT_FALSE(QFileInfo::exists(applicationFilePath(u"no-such-file.rcc"_s)));
}

} // namespace
