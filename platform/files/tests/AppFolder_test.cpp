#include "platform/files/AppFolder.h"

#include "platform/testing/ApplicationHome.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::applicationFilePath;
using platform::applicationFolder;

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

TEST(AppFolder, IsTheProgramsFolderWithoutJubiloxHome)
{
    qunsetenv("JUBILOX_HOME");
    EXPECT_EQ(applicationFolder(), QCoreApplication::applicationDirPath());
    EXPECT_EQ(applicationFilePath(u"Jubilox.ini"_s), QCoreApplication::applicationDirPath() + u"/Jubilox.ini"_s);
}

} // namespace
