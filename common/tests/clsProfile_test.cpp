/*
 * Checks clsProfile's reading and writing of settings files in INI form. The file name is passed
 * by reference. A blank name means the settings file named by application string 200, and a
 * relative name is taken in the application folder; in both cases the full path is written back.
 * Without string 200 each call shows an error box instead. The fixture sets string 200 and, on
 * teardown, requires that no box was shown.
 */
#include "common/clsProfile.h"

#include "common/clsApp.h"
#include "common/modApp.h"
#include "platform/ui/MessagePresenter.h"
#include "platform/testing/ApplicationHome.h"
#include "platform/testing/ScriptedPresenter.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;

namespace {

TEST(clsProfileWithoutSettingsFile, ShowsTheMissingStringBoxAndDoesNothing)
{
    // Unset, whatever a test before this one set.
    modApp::appStrings().remove(u"200"_s);
    platform::testing::ScriptedPresenter presenter;
    // Only spaces, so the name counts as blank and is cleared to empty.
    QString fileName = u"   "_s;
    EXPECT_EQ(clsProfile().GetINIString(fileName, u"Options"_s, u"Name"_s), u""_s);
    EXPECT_EQ(fileName, u""_s);
    clsProfile().SetINIString(fileName, u"Options"_s, u"Name"_s, u"x"_s);
    // The default is returned unchanged, as nothing is read.
    EXPECT_EQ(clsProfile().GetINISwitch(fileName, u"Options"_s, u"On"_s, 5), 5);

    // One box for each of the three calls.
    ASSERT_EQ(presenter.boxes.size(), 3);
    for (const platform::MessageBoxRequest& box : presenter.boxes) {
        EXPECT_EQ(box.title, u"Error!"_s);
        EXPECT_EQ(box.text, u"App String ID: 200 has not been initialised via the resource file or using SetAppString()!"_s);
        EXPECT_EQ(box.style, platform::MessageStyle::kExclamation);
    }
}

// The settings file as shipped: application string 200 is the bare name, and the file lives
// in the application folder whatever the current folder.
class clsProfileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home_.isValid());
        // The bare name must end up inside home_, where settingsFile looks for it.
        clsApp().SetAppString(200, u"Jubilox.ini"_s);
    }
    // Any box shown during a fixture test fails it.
    void TearDown() override { EXPECT_TRUE(presenter_.boxes.isEmpty()); }

    QString settingsFile() const { return home_.filePath(u"Jubilox.ini"_s); }

    // WriteOnly truncates, so each call replaces the whole file.
    void put(const QByteArray& bytes) const
    {
        QFile file(settingsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray contents(const QString& path) const
    {
        QFile file(path);
        // The marker stands for a file that could not be opened.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    platform::testing::ApplicationHome home_;
    platform::testing::ScriptedPresenter presenter_;
};

TEST_F(clsProfileTest, ABlankFileNameMeansTheSettingsFileAndIsFilledIn)
{
    // Each pass writes the same key, so the file ends with the value from the four-space name, v4;
    // reading with "options" and "NAME" shows section and key match regardless of case.
    for (const QString& blank : {u""_s, u" "_s, u"    "_s}) {
        const QString value = u"v"_s + QString::number(blank.size());
        QString written = blank;
        clsProfile().SetINIString(written, u"Options"_s, u"Name"_s, value);
        EXPECT_EQ(written, settingsFile());
        QString read = blank;
        EXPECT_EQ(clsProfile().GetINIString(read, u"options"_s, u"NAME"_s), value);
        EXPECT_EQ(read, settingsFile());
    }
    // Lines are written with CRLF ends.
    EXPECT_EQ(contents(settingsFile()), "[Options]\r\nName=v4\r\n");
}

TEST_F(clsProfileTest, ANamedFileIsUsedAndLeftAsGiven)
{
    const QString other = home_.filePath(u"other.ini"_s);
    QString fileName = other;
    clsProfile().SetINIString(fileName, u"Logo"_s, u"AppNameXY"_s, u"100 200"_s);
    EXPECT_EQ(fileName, other);
    EXPECT_EQ(clsProfile().GetINIString(other, u"Logo"_s, u"AppNameXY"_s), u"100 200"_s);
    // A full path is left as given and the settings file is never created.
    EXPECT_FALSE(QFile::exists(settingsFile()));
}

TEST_F(clsProfileTest, ANameWithoutAFullPathIsAFileInTheApplicationFolder)
{
    // Made first so lists/other.ini has its folder.
    ASSERT_TRUE(QDir(home_.path()).mkdir(u"lists"_s));
    for (const QString& name : {u"other.ini"_s, u"lists/other.ini"_s}) {
        QString fileName = name;
        clsProfile().SetINIString(fileName, u"Logo"_s, u"AppNameXY"_s, u"100 200"_s);
        EXPECT_EQ(fileName, home_.filePath(name));
        EXPECT_EQ(contents(home_.filePath(name)), "[Logo]\r\nAppNameXY=100 200\r\n");
        EXPECT_EQ(clsProfile().GetINIString(name, u"Logo"_s, u"AppNameXY"_s), u"100 200"_s);
    }
}

TEST_F(clsProfileTest, ReadsAtMost5999CharactersAndMissingAsEmpty)
{
    put("[Options]\r\nLong=" + QByteArray(7000, 'v') + "\r\n");
    // A 7000-character value comes back cut to 5999 characters.
    EXPECT_EQ(clsProfile().GetINIString(u""_s, u"Options"_s, u"Long"_s), QString(5999, u'v'));
    EXPECT_EQ(clsProfile().GetINIString(u""_s, u"Options"_s, u"Missing"_s), u""_s);
    EXPECT_EQ(clsProfile().GetINIString(u""_s, u"Missing"_s, u"Long"_s), u""_s);
}

TEST_F(clsProfileTest, ReadsSwitches)
{
    // A switch is true when its value, trimmed and unquoted, starts with the number -1, as "-1.0"
    // and "-1abc" do, or is yes, y or on in any case. Anything else, such as "1", "True" or "ONE",
    // is false. An empty or blank value returns lDefault unchanged, even 5.
    const struct {
        QByteArray line;
        std::int16_t lDefault;
        platform::Flag expected;
    } cases[] = {
        {"-1", 5, kTrue},   {"Yes", 5, kTrue},    {"y", 5, kTrue},   {"on", 5, kTrue},     {"ON", 5, kTrue},
        {"oN", 5, kTrue},   {"  -1  ", 5, kTrue}, {"-1.0", 5, kTrue}, {"-1abc", 5, kTrue}, {"\"-1\"", 5, kTrue},
        {"1", 5, kFalse},   {"0", 5, kFalse},     {"True", 5, kFalse}, {"No", 5, kFalse},  {"off", 5, kFalse},
        {"N", 5, kFalse},   {"ONE", 5, kFalse},   {"-2", 5, kFalse}, {"x-1", 5, kFalse},
        {"", 5, 5},         {"\"   \"", 5, 5},    {"", kTrue, kTrue}, {"", kFalse, kFalse},
    };
    for (const auto& c : cases) {
        put("[Options]\r\nSwitch=" + c.line + "\r\n");
        EXPECT_EQ(clsProfile().GetINISwitch(u""_s, u"Options"_s, u"Switch"_s, c.lDefault), c.expected)
            << c.line.toStdString();
    }
    // A missing key gives the default too.
    EXPECT_EQ(clsProfile().GetINISwitch(u""_s, u"Options"_s, u"Missing"_s, kTrue), kTrue);
}

TEST_F(clsProfileTest, WritesSwitchesAsNumbers)
{
    const struct {
        platform::Flag lSwitch;
        QByteArray written;
    } cases[] = {{kTrue, "-1"}, {kFalse, "0"}, {5, "5"}};
    for (const auto& c : cases) {
        QString fileName;
        clsProfile().SetINISwitch(fileName, u"Options"_s, u"Switch"_s, c.lSwitch);
        EXPECT_EQ(fileName, settingsFile());
        EXPECT_EQ(contents(settingsFile()), "[Options]\r\nSwitch=" + c.written + "\r\n");
    }
}

} // namespace
