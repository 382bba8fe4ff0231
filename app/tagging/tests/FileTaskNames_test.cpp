/*
 * Checks the name rules of the file commands against real temporary folders: which names stay
 * inside their folder, how a name already in use is found in any letter case unless it is the
 * entry's own name, and how a copy name is built by adding prefixes until one is free.
 */
#include "app/tagging/FileTaskNames.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(FileTaskNames, ANameThatWouldLeaveItsFolderIsRefused)
{
    // Only ".", ".." and names holding "/" are refused. "...", a leading dot and a backslash are
    // plain characters and pass.
    const struct {
        QString name;
        bool usable;
    } cases[] = {
        {u"."_s, false},          {u".."_s, false},        {u"a/b"_s, false},         {u"/"_s, false},
        {u"../up"_s, false},      {u"..."_s, true},         {u".hidden"_s, true},      {u"Mix #1 [50%]_a"_s, true},
        {u"O'Brien \"x\""_s, true}, {u"Ærø Çà 東京"_s, true}, {u"a\\b"_s, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileTaskNames::IsUsableName(c.name), c.usable) << c.name.toStdString();
}

TEST(FileTaskNames, ATakenNameIsFoundInAnyLetterCaseButTheEntryItself)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Opening each file for writing creates it empty, which is all the lookup needs.
    for (const QString& name : {u"song.mp3"_s, u".Hidden"_s, u"Ærø"_s, u"STRASSE"_s})
        QFile(dir.filePath(name)).open(QIODevice::WriteOnly);
    QDir().mkdir(dir.filePath(u"Rock"_s));
    // The expected value is the existing entry's own spelling, so "SONG.MP3" finds "song.mp3".
    // Letters beyond Latin fold as well, "straße" matches "STRASSE", and a folder counts as taken
    // like a file.
    const struct {
        QString name;
        QString own;
        QString taken;
    } cases[] = {
        {u"song.mp3"_s, {}, u"song.mp3"_s},
        {u"SONG.MP3"_s, {}, u"song.mp3"_s},
        {u"Song.mp3"_s, u"song.mp3"_s, {}}, // its own name in other case: free
        {u"Song.mp3"_s, u"other.mp3"_s, u"song.mp3"_s},
        {u".hidden"_s, {}, u".Hidden"_s},
        {u"ærø"_s, {}, u"Ærø"_s},
        {u"straße"_s, {}, u"STRASSE"_s},
        {u"rock"_s, {}, u"Rock"_s},
        {u"Pop"_s, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // A free name gives a null string, not the folder's path.
        EXPECT_EQ(FileTaskNames::TakenName(dir.path(), c.name, c.own),
                  c.taken.isEmpty() ? QString() : dir.filePath(c.taken));
    }
}

TEST(FileTaskNames, ACopyTakesTheFirstFreeCopyName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_EQ(FileTaskNames::CopyName(dir.path(), u"Jazz"_s), u"Copy Of Jazz"_s);
    QDir().mkdir(dir.filePath(u"Copy Of Jazz"_s));
    EXPECT_EQ(FileTaskNames::CopyName(dir.path(), u"Jazz"_s), u"Copy Of Copy Of Jazz"_s);
    // A folder in capitals still takes "Copy Of Copy Of Jazz" in mixed case, so a third prefix is
    // added.
    QDir().mkdir(dir.filePath(u"COPY OF COPY OF JAZZ"_s));
    EXPECT_EQ(FileTaskNames::CopyName(dir.path(), u"Jazz"_s), u"Copy Of Copy Of Copy Of Jazz"_s);

    // Past 250 characters there is no name to give.
    const QString name(242, u'x');
    EXPECT_EQ(FileTaskNames::CopyName(dir.path(), name), u"Copy Of "_s + name);
    QDir().mkdir(dir.filePath(u"Copy Of "_s + name));
    EXPECT_EQ(FileTaskNames::CopyName(dir.path(), name), QString());
}

} // namespace
