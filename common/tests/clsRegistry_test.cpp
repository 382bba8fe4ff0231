/*
 * Checks clsRegistry's registry-style keys, kept in a registry.ini file in a temporary folder that
 * JUBILOX_HOME points at, with platform::RegistryStore used to look at keys directly. The
 * application-key members work under HKEY_CURRENT_USER\Software plus the name in application
 * string 400. Without that string each shows an error box and does nothing; with an empty one they
 * do nothing quietly. The fixture sets the string, clears file denials on teardown and requires
 * that no box appeared.
 */
#include "common/clsRegistry.h"

#include "common/clsApp.h"
#include "common/modApp.h"
#include "platform/files/FileFaults.h"
#include "platform/ui/MessagePresenter.h"
#include "platform/files/RegistryStore.h"
#include "platform/testing/ScriptedPresenter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;

namespace {

class RegistryFolder {
public:
    // dir_ is constructed before this body runs, so its path is ready to export; the destructor
    // unsets the variable so later tests do not use a deleted folder.
    RegistryFolder() { qputenv("JUBILOX_HOME", dir_.path().toUtf8()); }
    ~RegistryFolder() { qunsetenv("JUBILOX_HOME"); }

    QString registryFile() const { return dir_.filePath(u"registry.ini"_s); }

    QByteArray contents() const
    {
        QFile file(registryFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

private:
    QTemporaryDir dir_;
};

// Every application-key member, with what it gives back.
QStringList callAppKeyMembers()
{
    // Calls the five application-key members in a fixed order, flags turned into text, so one list
    // comparison covers them all.
    const clsRegistry registry;
    return {
        registry.GetAppRegValue(u"Paths"_s, u"Player"_s),
        QString::number(registry.SetAppRegValue(u"Paths"_s, u"Player"_s, u"p"_s)),
        QString::number(registry.CreateAppRegKey(u"Paths"_s)),
        QString::number(registry.DeleteAppRegValue(u"Paths"_s, u"Player"_s)),
        QString::number(registry.DeleteAppRegKey(u"Paths"_s)),
    };
}

// What the members give when they do nothing: an empty value and four false flags.
const QStringList kNothingDone = {u""_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s};

TEST(clsRegistryWithoutKeyName, ShowsTheMissingStringBoxAndDoesNothing)
{
    // Unset, whatever a test before this one set.
    modApp::appStrings().remove(u"400"_s);
    const RegistryFolder folder;
    platform::testing::ScriptedPresenter presenter;
    EXPECT_EQ(callAppKeyMembers(), kNothingDone);
    // One box per member call.
    ASSERT_EQ(presenter.boxes.size(), 5);
    for (const platform::MessageBoxRequest& box : presenter.boxes) {
        EXPECT_EQ(box.title, u"Error!"_s);
        EXPECT_EQ(box.text, u"App String ID: 400 has not been initialised via the resource file or using SetAppString()!"_s);
        EXPECT_EQ(box.style, platform::MessageStyle::kExclamation);
    }
    EXPECT_FALSE(QFile::exists(folder.registryFile()));
}

TEST(clsRegistryWithoutKeyName, AnEmptyKeyNameDoesNothingQuietly)
{
    const RegistryFolder folder;
    // An empty value for string 400 counts as set but names no key.
    clsApp().SetAppString(400, {});
    platform::testing::ScriptedPresenter presenter;
    EXPECT_EQ(callAppKeyMembers(), kNothingDone);
    EXPECT_TRUE(presenter.boxes.isEmpty());
    EXPECT_FALSE(QFile::exists(folder.registryFile()));
}

class clsRegistryTest : public ::testing::Test {
protected:
    void SetUp() override { clsApp().SetAppString(400, u"Jubilox"_s); }
    // Denials are cleared here so none reaches the next test; TearDown runs before the members are
    // destroyed.
    void TearDown() override
    {
        platform::FileFaults::clear();
        EXPECT_TRUE(presenter_.boxes.isEmpty());
    }

    // Declared first, so JUBILOX_HOME is set before registry_ is made and stays set until the
    // later members are gone.
    RegistryFolder folder_;
    platform::testing::ScriptedPresenter presenter_;
    const clsRegistry registry_{};
};

TEST_F(clsRegistryTest, WritesUnderTheApplicationKeyAndReadsBack)
{
    EXPECT_EQ(registry_.SetAppRegValue(u"Paths"_s, u"Player"_s, u"/usr/bin/player"_s), kTrue);
    // Each key is an INI section named by its full path, and each parent up to Software is written
    // as an empty section.
    EXPECT_EQ(folder_.contents(), "[HKEY_CURRENT_USER\\Software]\r\n\r\n"
                                  "[HKEY_CURRENT_USER\\Software\\Jubilox]\r\n\r\n"
                                  "[HKEY_CURRENT_USER\\Software\\Jubilox\\Paths]\r\nPlayer=/usr/bin/player\r\n");
    EXPECT_EQ(registry_.GetAppRegValue(u"Paths"_s, u"Player"_s), u"/usr/bin/player"_s);
    // Key path and value name match regardless of case.
    EXPECT_EQ(registry_.GetRegValue(platform::kHkeyCurrentUser, u"SOFTWARE\\Jubilox\\Paths"_s, u"player"_s),
              u"/usr/bin/player"_s);

    // An empty sub key and value name address the application key itself.
    EXPECT_EQ(registry_.SetAppRegValue({}, {}, u"on the key itself"_s), kTrue);
    EXPECT_EQ(registry_.GetAppRegValue({}, {}), u"on the key itself"_s);

    const struct {
        std::int32_t root;
        QString key;
        QString value;
    } missing[] = {
        {platform::kHkeyLocalMachine, u"Software\\Jubilox\\Paths"_s, u"Player"_s},
        {platform::kHkeyCurrentUser, u"Software\\Jubilox\\Paths"_s, u"Missing"_s},
        {platform::kHkeyCurrentUser, u"Software\\Missing"_s, u"Player"_s},
        {0x1234, u"Software\\Jubilox\\Paths"_s, u"Player"_s},
    };
    // Another root, a missing value, a missing key and an unknown root number all read as empty.
    for (const auto& c : missing)
        EXPECT_EQ(registry_.GetRegValue(c.root, c.key, c.value), u""_s) << c.key.toStdString();
    EXPECT_EQ(registry_.GetAppRegValue(u"Missing"_s, u"Player"_s), u""_s);
}

TEST_F(clsRegistryTest, ReadsOnlyWhatFitsTheBufferAndStopsAtAZero)
{
    const struct {
        QString written;
        QString read;
    } cases[] = {
        {QString(2047, u'v'), QString(2047, u'v')},
        {QString(2048, u'v'), u""_s},
        {QString(6000, u'v'), u""_s},
        {u"ab"_s + QChar(u'\0') + u"cd"_s, u"ab"_s},
        {u" spaced "_s, u" spaced "_s},
    };
    // Up to 2047 characters are read back; 2048 or more read as empty, a zero character ends the
    // value, and surrounding spaces are kept.
    for (const auto& c : cases) {
        EXPECT_EQ(registry_.SetAppRegValue(u"Paths"_s, u"Value"_s, c.written), kTrue);
        EXPECT_EQ(registry_.GetAppRegValue(u"Paths"_s, u"Value"_s), c.read) << c.written.size();
    }
}

TEST_F(clsRegistryTest, DeletesValuesAndKeys)
{
    ASSERT_EQ(registry_.SetAppRegValue(u"Paths"_s, u"Player"_s, u"p"_s), kTrue);
    EXPECT_EQ(registry_.DeleteAppRegValue(u"Paths"_s, u"Player"_s), kTrue);
    EXPECT_EQ(registry_.GetAppRegValue(u"Paths"_s, u"Player"_s), u""_s);
    EXPECT_EQ(registry_.DeleteAppRegValue(u"Paths"_s, u"Player"_s), kFalse);
    EXPECT_EQ(registry_.DeleteAppRegValue(u"Missing"_s, u"Player"_s), kFalse);

    // The application key keeps its sub key, so it stays.
    EXPECT_EQ(registry_.DeleteAppRegKey({}), kFalse);
    // Sub key names match regardless of case, and a second delete of the same key fails.
    EXPECT_EQ(registry_.DeleteAppRegKey(u"paths"_s), kTrue);
    EXPECT_EQ(registry_.DeleteAppRegKey(u"Paths"_s), kFalse);
    // With Paths gone the application key is empty and can be deleted, after which the store no
    // longer finds it.
    EXPECT_EQ(registry_.DeleteAppRegKey({}), kTrue);
    platform::RegistryKey key;
    EXPECT_EQ(platform::RegistryStore().openKey(platform::kHkeyCurrentUser, u"Software\\Jubilox"_s, key),
              platform::RegistryStatus::kFileNotFound);
}

TEST_F(clsRegistryTest, CreatesKeys)
{
    EXPECT_EQ(registry_.CreateAppRegKey(u"Paths"_s), kTrue);
    // Creating a key that already exists, in any case, still reports success.
    EXPECT_EQ(registry_.CreateAppRegKey(u"PATHS"_s), kTrue);
    platform::RegistryKey key;
    EXPECT_EQ(platform::RegistryStore().openKey(platform::kHkeyCurrentUser, u"Software\\Jubilox\\Paths"_s, key),
              platform::RegistryStatus::kSuccess);
}

TEST_F(clsRegistryTest, AStoreThatCannotBeWrittenGivesFalse)
{
    ASSERT_EQ(registry_.SetAppRegValue(u"Paths"_s, u"Player"_s, u"p"_s), kTrue);
    const QByteArray before = folder_.contents();
    // Denying writes to the store file makes every writing member return false without changing
    // the file, while reads still see the old value.
    platform::FileFaults::deny(folder_.registryFile(), platform::FileOperation::OpenForWrite);
    EXPECT_EQ(registry_.SetAppRegValue(u"Paths"_s, u"Player"_s, u"q"_s), kFalse);
    EXPECT_EQ(registry_.CreateAppRegKey(u"Other"_s), kFalse);
    EXPECT_EQ(registry_.DeleteAppRegValue(u"Paths"_s, u"Player"_s), kFalse);
    EXPECT_EQ(registry_.DeleteAppRegKey(u"Paths"_s), kFalse);
    EXPECT_EQ(folder_.contents(), before);
    EXPECT_EQ(registry_.GetAppRegValue(u"Paths"_s, u"Player"_s), u"p"_s);
}

} // namespace
