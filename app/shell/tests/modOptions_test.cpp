/*
 * Tests how modOptions fills in the settings file, chooses the player program and reads numbers
 * back. The fixture points XDG_CONFIG_HOME at a temporary folder and writes a user-dirs.dirs file
 * there, so the music folder can be set per test. It also puts registry entries in place through
 * RegistryStore before SetDefaultOptions runs. Each case first writes the settings text, then
 * calls SetDefaultOptions, then reads back with settingsText() or setting(). Tables of cases run
 * under SCOPED_TRACE, so a failing row reports its name.
 */
#include "app/shell/modOptions.h"

#include "ShellTestSupport.h"
#include "platform/files/RegistryStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QFileInfo>
#include <QSet>

#include <tuple>

using namespace Qt::StringLiterals;

namespace {

// The music folder the desktop names for the user (XDG_MUSIC_DIR), in a folder of the test.
class SettingsTest : public shelltest::ShellFixture {
protected:
    // The base SetUp must run before useSettingsFile. The old XDG_CONFIG_HOME is saved before
    // being replaced, so TearDown can put it back for later tests.
    void SetUp() override
    {
        ShellFixture::SetUp();
        useSettingsFile();
        previousConfig_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
    }

    void TearDown() override
    {
        qputenv("XDG_CONFIG_HOME", previousConfig_);
        ShellFixture::TearDown();
    }

    // Names the music folder in the desktop's user folders file; made unless told not to.
    QString nameMusicFolder(bool make = true) const
    {
        // "Tunes" sits inside the temporary config folder. With make false it is named but never
        // created, which is the case where the home folder must be used instead.
        const QString music = config_.filePath(u"Tunes"_s);
        if (make)
            QDir().mkpath(music);
        QFile dirs(config_.filePath(u"user-dirs.dirs"_s));
        dirs.open(QIODevice::WriteOnly);
        // Writes one line in the user-dirs format with the path in double quotes, as in
        // XDG_MUSIC_DIR="<config>/Tunes".
        dirs.write("XDG_MUSIC_DIR=\"" + music.toUtf8() + "\"\n");
        return music;
    }

    // ASSERT_EQ in a void helper returns from the helper only, though gtest still marks the test
    // failed. A result of 0 from createKey and setValue is taken as success.
    void setRegistry(std::int32_t root, const QString& key, const QString& name, const QString& value) const
    {
        const platform::RegistryStore store;
        platform::RegistryKey opened;
        ASSERT_EQ(store.createKey(root, key, opened), 0);
        ASSERT_EQ(store.setValue(opened, name, value), 0);
    }
    void setUninstallString(const QString& value) const
    {
        setRegistry(platform::kHkeyLocalMachine, u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Zephlo"_s,
                    u"UninstallString"_s, value);
    }
    void setEnqueueCommand(const QString& value) const
    {
        // The empty value name writes the key's default value, which is where the command line is
        // held.
        setRegistry(platform::kHkeyClassesRoot, u"Directory\\shell\\Zephlo.Enqueue\\command"_s, QString(), value);
    }

    // Removed with its contents when the fixture is destroyed, after TearDown has restored the
    // variable.
    QTemporaryDir config_;
    QByteArray previousConfig_;
};

TEST_F(SettingsTest, AFirstStartWritesEveryDefaultInItsOrder)
{
    const QString music = nameMusicFolder();
    // The program path is quoted and followed by an argument; only the unquoted path appears in
    // PlayerEXE below.
    setUninstallString(u"\"/opt/zephlo/zephlo\" --uninstall"_s);
    modOptions::SetDefaultOptions();

    // Sections are set apart by an empty line; every line ends in CR LF.
    const QStringList lines = {
        u"[Options]"_s, u"PlayerEXE=/opt/zephlo/zephlo"_s, u"VolumeEXE=pavucontrol"_s, u"BrowseMethod=1"_s,
        u"RootText=My Database"_s, u"BrowserStartup=1"_s, u"BrowserPlaylist=1"_s, u"RandomPlay=100"_s,
        u"PlayListFolder="_s + path(u"Playlists"_s), u"ToolBar=1"_s, u"ToolBarText=1"_s, u"ControlBar=1"_s,
        u"WindowBar=1"_s, u"StatusBar=1"_s, u"Volume=20"_s, u"TrayIcon=0"_s,
        u"FavouriteFolder="_s + path(u"Favourites"_s), {},
        u"[MP3Browser]"_s, u"ProgressBarThreshold=200"_s, u"BrowserWidth=4260"_s, u"BrowserHeight=3300"_s, {},
        u"[frmMP3Browser|lvwMP3Browser]"_s, u"AutoSizeCols=1"_s, {},
        u"[Form Positions]"_s, u"MDIMainPos=1320 855 13020 9915"_s, u"MDIMainState=0"_s,
        u"MP3Browser1Pos=135 90 12105 6345"_s, u"MP3Browser1State=0"_s, {},
        u"[FolderLocations]"_s, u"No=1"_s, u"1="_s + music + u"|Recurse|Active"_s, {},
        u"[FileTypes]"_s, u"No=2"_s, u"1=mp3|Music File"_s, u"2=m3u|PlayList"_s, {},
        u"[frmMP3Browser|tvwMP3Browser]"_s, u"ar=-1"_s, u"al=-1"_s, u"ge=-1"_s, u"co=-1"_s, u"zz=-1"_s,
        u"col2=-1"_s, u"col3=-1"_s, u"col4=-1"_s, u"col5=-1"_s, u"col6=-1"_s, u"col7=-1"_s, u"col8=-1"_s,
        u"col9=-1"_s, u"col10=-1"_s,
    };
    // Empty list entries become the blank lines between sections, and the added CR LF makes the
    // last line end like every other.
    const QString expected = lines.join(u"\r\n"_s) + u"\r\n"_s;
    EXPECT_EQ(settingsText(), expected);
    EXPECT_TRUE(QFileInfo(path(u"Playlists"_s)).isDir());
    EXPECT_TRUE(QFileInfo(path(u"Favourites"_s)).isDir());
    EXPECT_EQ(clsMouse::busyLevel(), 0);

    // A second start finds everything in place and changes nothing.
    modOptions::SetDefaultOptions();
    // Identical text on the second run shows that a default is written only where a value is
    // missing.
    EXPECT_EQ(settingsText(), expected);
}

TEST_F(SettingsTest, DefaultsGoOnlyWhereAKeyReadsEmpty)
{
    const QString music = nameMusicFolder();
    struct Case {
        const char* name;
        QString given;
        QList<std::tuple<QString, QString, QString>> expected; // section, key, value
        // Only the last case sets this to false.
        bool makesFolders = true;
    };
    const QString options = u"Options"_s;
    const QString tree = u"frmMP3Browser|tvwMP3Browser"_s;
    const QString places = u"Form Positions"_s;
    // Only an empty or blank value counts as missing, so "Volume=0" survives while "RootText=  "
    // is replaced. An existing ar key stops every tree flag from being added. Counts such as "No"
    // are never trusted: FileTypes No=5 keeps 5, still fills 1 and keeps the given 2.
    const Case cases[] = {
        {"a value of 0 stays", u"[Options]\r\nVolume=0\r\nBrowserStartup=0\r\n"_s,
         {{options, u"Volume"_s, u"0"_s}, {options, u"BrowserStartup"_s, u"0"_s}}},
        {"an erased value gets its default again", u"[Options]\r\nVolume=\r\nRootText=  \r\n"_s,
         {{options, u"Volume"_s, u"20"_s}, {options, u"RootText"_s, u"My Database"_s}}},
        {"with ar present no tree flag is written", u"[frmMP3Browser|tvwMP3Browser]\r\nar=0\r\ncol2=-1\r\n"_s,
         {{tree, u"ar"_s, u"0"_s}, {tree, u"col2"_s, u"-1"_s}, {tree, u"col5"_s, {}}, {tree, u"al"_s, {}}}},
        {"each window place is looked up by itself", u"[Form Positions]\r\nMDIMainState=2\r\n"_s,
         {{places, u"MDIMainState"_s, u"2"_s},
          {places, u"MDIMainPos"_s, u"1320 855 13020 9915"_s},
          {places, u"MP3Browser1State"_s, u"0"_s}}},
        {"a folder list counting 0 still gets its first record", u"[FolderLocations]\r\nNo=0\r\n"_s,
         {{u"FolderLocations"_s, u"No"_s, u"0"_s}, {u"FolderLocations"_s, u"1"_s, music + u"|Recurse|Active"_s}}},
        {"each file type is looked up by itself", u"[FileTypes]\r\nNo=5\r\n2=ogg|Music File\r\n"_s,
         {{u"FileTypes"_s, u"No"_s, u"5"_s},
          {u"FileTypes"_s, u"1"_s, u"mp3|Music File"_s},
          {u"FileTypes"_s, u"2"_s, u"ogg|Music File"_s}}},
        {"names match whatever their letter case", u"[options]\r\nToolbarText=0\r\n"_s,
         {{options, u"ToolBarText"_s, u"0"_s}}},
        {"folders are made only with their keys",
         u"[Options]\r\nPlayListFolder=/elsewhere/lists\r\nFavouriteFolder=/elsewhere/likes\r\n"_s,
         {{options, u"PlayListFolder"_s, u"/elsewhere/lists"_s}, {options, u"FavouriteFolder"_s, u"/elsewhere/likes"_s}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeSettings(c.given);
        // Deleting both folders before each case makes the isDir checks show what this run
        // created, not what an earlier case left.
        QDir(path(u"Playlists"_s)).removeRecursively();
        QDir(path(u"Favourites"_s)).removeRecursively();
        modOptions::SetDefaultOptions();
        // An empty expected value stands for a key that must still be missing after the defaults
        // are applied.
        for (const auto& [section, key, value] : c.expected)
            EXPECT_EQ(setting(section, key), value) << section.toStdString() << "/" << key.toStdString();
        EXPECT_EQ(QFileInfo(path(u"Playlists"_s)).isDir(), c.makesFolders);
        EXPECT_EQ(QFileInfo(path(u"Favourites"_s)).isDir(), c.makesFolders);
        // A default never adds a second key beside one of another letter case.
        QStringList keys;
        // Builds one string per section, with the lowercased header followed by "|key" for each
        // key, as in "[options]|volume|roottext". A key line before any header would call last()
        // on an empty list. The "|" inside the tree section's own name only splits the header into
        // pieces that no key can match.
        for (const QString& line : settingsText().split(u"\r\n"_s)) {
            if (line.startsWith(u'['))
                keys.append(line.toLower());
            else if (line.contains(u'='))
                keys.last() += u'|' + line.section(u'=', 0, 0).toLower();
        }
        for (const QString& section : keys) {
            const QStringList names = section.split(u'|');
            // The set shrinks only when two names in one section differ by letter case alone.
            EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size()) << section.toStdString();
        }
    }
}

TEST_F(SettingsTest, WithoutARegistryEntryThePlayerIsTheOneBesideTheProgram)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString player = folder.filePath(u"zephlo"_s);
    // The three checks run in order: the file is missing, then present but not executable, then
    // executable by its owner. Only the last one returns the path.
    EXPECT_EQ(modOptions::PlayerBesideProgram(folder.path()), QString()) << "not there";
    QFile file(player);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(modOptions::PlayerBesideProgram(folder.path()), QString()) << "not a program";
    ASSERT_TRUE(file.setPermissions(file.permissions() | QFileDevice::ExeOwner));
    EXPECT_EQ(modOptions::PlayerBesideProgram(folder.path()), player);
    ASSERT_TRUE(QDir(folder.path()).mkdir(u"sub"_s));
    // A subfolder with no player of its own gives nothing, so parent folders are not searched.
    EXPECT_EQ(modOptions::PlayerBesideProgram(folder.filePath(u"sub"_s)), QString());

    // The running program's folder holds no player here: nothing is made up.
    ASSERT_EQ(modOptions::PlayerBesideProgram(QCoreApplication::applicationDirPath()), QString());
}

TEST_F(SettingsTest, ThePlayerIsFoundInTheRegistryOnlyByItsProgramFile)
{
    nameMusicFolder();
    struct Case {
        const char* name;
        QString uninstall;
        QString enqueue;
        QString stored;
        QString expected;
    };
    // The uninstall value is used only when the file name of its program is exactly "zephlo".
    // Otherwise the enqueue command's first word is tried. A bare name such as "zephlo" is kept as
    // it is, and a stored non-empty PlayerEXE wins over both.
    const Case cases[] = {
        {"the uninstall value names the program", u"\"/opt/zephlo/zephlo\" --uninstall"_s, {}, {},
         u"/opt/zephlo/zephlo"_s},
        {"the enqueue command when there is no uninstall value", {},
         u"\"/usr/local/bin/zephlo\" --enqueue \"%1\""_s, {}, u"/usr/local/bin/zephlo"_s},
        {"a program found on the search path", {}, u"zephlo --enqueue \"%1\""_s, {}, u"zephlo"_s},
        {"an uninstall value naming another program gives way to the command", u"/opt/zephlo/uninstall.sh"_s,
         u"/usr/bin/zephlo %1"_s, {}, u"/usr/bin/zephlo"_s},
        {"a folder of the player's name is not the player", u"/opt/zephlo/uninstall.sh"_s, {}, {}, {}},
        {"letter case counts", u"/opt/Zephlo/ZEPHLO"_s, {}, {}, {}},
        {"a longer name is another program", u"/usr/bin/zephlo-setup --remove"_s, {}, {}, {}},
        {"nothing in the registry", {}, {}, {}, {}},
        {"a stored path is kept", u"/opt/zephlo/zephlo"_s, {}, u"/home/me/zephlo"_s, u"/home/me/zephlo"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Deleting registry.ini in the test folder before each case means a case sees only the
        // registry entries it sets.
        QFile::remove(path(u"registry.ini"_s));
        if (!c.uninstall.isEmpty())
            setUninstallString(c.uninstall);
        if (!c.enqueue.isEmpty())
            setEnqueueCommand(c.enqueue);
        // An empty stored path writes an empty settings file, so PlayerEXE starts out missing.
        writeSettings(c.stored.isEmpty() ? QString() : u"[Options]\r\nPlayerEXE="_s + c.stored + u"\r\n"_s);
        modOptions::SetDefaultOptions();
        EXPECT_EQ(setting(u"Options"_s, u"PlayerEXE"_s), c.expected);
        // Written even when empty, so that the next start looks again.
        EXPECT_TRUE(settingsText().contains(u"\r\nPlayerEXE="_s + c.expected + u"\r\n"_s));
    }
}

TEST_F(SettingsTest, TheMusicFolderIsTheDesktopsElseTheHomeFolder)
{
    const QString music = nameMusicFolder(false);
    modOptions::SetDefaultOptions();
    EXPECT_EQ(setting(u"FolderLocations"_s, u"1"_s), QDir::homePath() + u"|Recurse|Active"_s);

    // Clearing the settings file is needed, or the first FolderLocations record, which is not
    // empty, would be kept as it stands.
    writeSettings({});
    QDir().mkpath(music);
    modOptions::SetDefaultOptions();
    EXPECT_EQ(setting(u"FolderLocations"_s, u"1"_s), music + u"|Recurse|Active"_s);
}

TEST_F(SettingsTest, NumbersAreHeldToTheRangeOfTheirBits)
{
    // Leading spaces are skipped and reading stops at the first character that is not part of a
    // number, so " 12abc" gives 12 and "abc" gives 0. Halves go to the even neighbour, as 2.5
    // gives 2 and 3.5 gives 4. Anything past the int16 limits, including "1e9", is clamped to
    // 32767 or -32768.
    const std::pair<QString, std::int16_t> cases[] = {
        {{}, 0},       {u"1"_s, 1},          {u"-1"_s, -1},          {u" 12abc"_s, 12},   {u"abc"_s, 0},
        {u"2.5"_s, 2}, {u"3.5"_s, 4},        {u"32767"_s, 32767},    {u"32768"_s, 32767}, {u"99999"_s, 32767},
        {u"1e9"_s, 32767}, {u"-32768"_s, -32768}, {u"-99999"_s, -32768},
    };
    for (const auto& [text, number] : cases) {
        writeSettings(u"[MP3Browser]\r\nProgressBarThreshold="_s + text + u"\r\n"_s);
        EXPECT_EQ(modOptions::GetOptionInt16(u"MP3Browser"_s, u"ProgressBarThreshold"_s), number) << text.toStdString();
    }
    // 32768 is kept here, since only the int32 limits clamp. The minimum is written as -2147483647
    // - 1 because 2147483648 does not fit in an int literal.
    const std::pair<QString, std::int32_t> counts[] = {
        {u"32768"_s, 32768},           {u"99999"_s, 99999},           {u"2147483647"_s, 2147483647},
        {u"1e12"_s, 2147483647},       {u"-1e12"_s, -2147483647 - 1}, {u"2.5"_s, 2},
    };
    for (const auto& [text, number] : counts) {
        writeSettings(u"[Options]\r\nRandomPlay="_s + text + u"\r\n"_s);
        EXPECT_EQ(modOptions::GetOptionInt32(u"Options"_s, u"RandomPlay"_s), number) << text.toStdString();
    }
    writeSettings(u"[Options]\r\nToolBar=70000\r\nStatusBar=0\r\n"_s);
    // 70000 lies outside the int16 range yet still reads as on, while 0 and a missing key read as
    // off.
    EXPECT_TRUE(modOptions::IsOptionOn(u"Options"_s, u"ToolBar"_s));
    EXPECT_FALSE(modOptions::IsOptionOn(u"Options"_s, u"StatusBar"_s));
    EXPECT_FALSE(modOptions::IsOptionOn(u"Options"_s, u"Missing"_s));
}

} // namespace
