/*
 * Tests ResourceLibrary, which loads a compiled Qt resource file and returns strings and bitmaps
 * by numeric ID. Most tests load edgeres.rcc, whose string table holds edge cases of spacing, line
 * ends, length and ID range. Each load maps the file under a root of its own in Qt's resource
 * tree, and counting those roots shows whether failed, repeated or ended loads leave mappings
 * behind.
 */
#include "platform/files/ResourceLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::ResourceLibrary;

namespace {

// Built from platform/files/tests/data/edgeres beside the test program.
QString edgeLibrary() { return QCoreApplication::applicationDirPath() + u"/edgeres.rcc"_s; }

// The map roots of libraries still mapped in.
QStringList mappedLibraries()
{
    // Lists the entries directly under the resource root that start with jubilox-library-, one for
    // each library still mapped.
    return QDir(u":/"_s).entryList({u"jubilox-library-*"_s}, QDir::AllEntries | QDir::NoDotAndDotDot);
}

TEST(ResourceLibrary, ReadsTheStringTableAsWritten)
{
    ResourceLibrary library;
    ASSERT_TRUE(library.load(edgeLibrary()));
    // The longest string the library keeps; the table holds it at ID 50.
    const QString longest(ResourceLibrary::kMaxStringLength, u'x');
    // ID 4464 is 70000 less 65536, where a 16-bit wrap of the out-of-range ID 70000 would land, so
    // it must stay empty.
    const struct {
        std::int32_t id;
        QString text;
    } cases[] = {
        {10, u"Plain text"_s}, // a later line for the same ID does not replace it
        {20, u"  kept as written  "_s},
        {30, u"tab\tinside"_s},
        {40, u"Grüße ♪"_s},
        {50, longest},
        {60, QString(254, u'y')}, // the cut never splits a surrogate pair
        {70, u"ends in CR LF"_s},
        {80, u"ends in a lone CR"_s},
        {100, u"last line without a line end"_s},
        {90, {}}, // line without a tab
        {4464, {}}, // 70000 is outside the ID range and is not folded into it
        {0, {}},
        {-1, {}},
        {999, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(library.string(c.id).toStdString(), c.text.toStdString()) << "string " << c.id;
}

TEST(ResourceLibrary, ReadsBitmapsByID)
{
    ResourceLibrary library;
    ASSERT_TRUE(library.load(edgeLibrary()));
    const QImage logo = library.bitmap(10);
    // The test bitmap is 3 by 2 pixels; three of its pixels are checked for colour.
    ASSERT_EQ(logo.size(), QSize(3, 2));
    EXPECT_EQ(logo.pixel(0, 0), qRgb(0, 255, 0));
    EXPECT_EQ(logo.pixel(1, 0), qRgb(255, 255, 255));
    EXPECT_EQ(logo.pixel(2, 1), qRgb(0, 255, 0));
    EXPECT_TRUE(library.bitmap(20).isNull()) << "an entry that is no picture";
    EXPECT_TRUE(library.bitmap(30).isNull()) << "a missing bitmap";
}

TEST(ResourceLibrary, RefusesWhatIsNoLibrary)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile text(dir.filePath(u"notes.rcc"_s));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("10\tnot a resource library\n");
    text.close();
    QFile empty(dir.filePath(u"empty.rcc"_s));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();

    // An empty name, a missing file, a text file, an empty file and a folder must all fail and
    // leave the library empty.
    const QString names[] = {{}, dir.filePath(u"missing.rcc"_s), text.fileName(), empty.fileName(), dir.path()};
    for (const QString& name : names) {
        ResourceLibrary library;
        EXPECT_FALSE(library.load(name)) << name.toStdString();
        EXPECT_FALSE(library.isLoaded());
        EXPECT_TRUE(library.string(10).isEmpty());
        EXPECT_TRUE(library.bitmap(10).isNull());
    }
    EXPECT_TRUE(mappedLibraries().isEmpty());
}

TEST(ResourceLibrary, FindsALibraryUnderItsDllName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QFile::copy(edgeLibrary(), dir.filePath(u"Sample.rcc"_s)));
    // JUBILOX_HOME is the folder where a bare name such as Sample.dll is looked for.
    qputenv("JUBILOX_HOME", QFile::encodeName(dir.path()));

    // Full paths ending in .dll in either case, the .rcc itself and a bare .dll name must all find
    // Sample.rcc.
    for (const QString& name : {dir.filePath(u"Sample.dll"_s), dir.filePath(u"Sample.DLL"_s),
                                dir.filePath(u"Sample.rcc"_s), u"Sample.dll"_s}) {
        ResourceLibrary library;
        EXPECT_TRUE(library.load(name)) << name.toStdString();
        EXPECT_EQ(library.string(10), u"Plain text"_s) << name.toStdString();
    }
    EXPECT_EQ(ResourceLibrary::filePath(u"Sample.dll"_s), dir.filePath(u"Sample.rcc"_s));
    // Unset, so later tests don't look in a folder that is removed when dir goes out of scope.
    qunsetenv("JUBILOX_HOME");
}

TEST(ResourceLibrary, ReleasesEveryMappingAndKeepsLoadsApart)
{
    {
        ResourceLibrary first;
        ResourceLibrary second;
        ASSERT_TRUE(first.load(edgeLibrary()));
        ASSERT_TRUE(first.load(edgeLibrary())); // a reload releases the earlier mapping
        ASSERT_TRUE(second.load(edgeLibrary()));
        // Two, not three: the reload released the first library's earlier mapping.
        EXPECT_EQ(mappedLibraries().size(), 2);

        first.unload();
        EXPECT_FALSE(first.isLoaded());
        EXPECT_TRUE(first.string(10).isEmpty());
        EXPECT_TRUE(first.bitmap(10).isNull());
        EXPECT_EQ(second.string(10), u"Plain text"_s);
        EXPECT_FALSE(second.bitmap(10).isNull()) << "releasing one load unmapped the other";
    }
    // Leaving the scope destroys second, and its mapping must go with it.
    EXPECT_TRUE(mappedLibraries().isEmpty());
}

} // namespace
