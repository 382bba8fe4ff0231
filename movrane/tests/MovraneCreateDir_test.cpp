/*
 * Checks MovraneCreateDir in a scratch folder whose boxes are recorded. When it can make every
 * missing level of a path, or the folder is already there, it returns kTrue and shows no box. When
 * one level cannot be made, the walk stops there: it returns kFalse, shows exactly one exclamation
 * box titled "Create Directory Error!", and keeps the levels it made before.
 */
#include "movrane/clsMovrane.h"

#include "movrane/tests/MovraneTestFiles.h"
#include "platform/ui/MessagePresenter.h"

using namespace Qt::StringLiterals;
using namespace movrane::testing;

namespace {

using CreateDirTest = Scratch;

TEST_F(CreateDirTest, MakesTheMissingLevelsAndIsTrueWhenTheyAreThere)
{
    QDir().mkpath(path(u"A"_s));
    // Only A exists here, so one call makes both B and C.
    EXPECT_EQ(clsMovrane().MovraneCreateDir(path(u"A/B/C"_s)), platform::kTrue);
    EXPECT_TRUE(QFileInfo(path(u"A/B/C"_s)).isDir());
    EXPECT_EQ(clsMovrane().MovraneCreateDir(path(u"A/B/C"_s)), platform::kTrue);
    EXPECT_EQ(clsMovrane().MovraneCreateDir(path(u"A/B/C/"_s)), platform::kTrue);
    // A doubled slash is read as one, and brackets, a hash and non-ASCII letters are taken as they
    // are, as the check on the single-slash path shows.
    EXPECT_EQ(clsMovrane().MovraneCreateDir(path(u"Ölçü [x] #1//deep"_s)), platform::kTrue);
    EXPECT_TRUE(QFileInfo(path(u"Ölçü [x] #1/deep"_s)).isDir());
    EXPECT_TRUE(presenter.boxes.isEmpty());
}

TEST_F(CreateDirTest, ALevelThatCannotBeMadeStopsTheWalkWithABoxAndFalse)
{
    // A/file is a plain file, so it blocks both the path that ends at it and any path through it.
    writeFile(path(u"A/file"_s), "keep");
    const struct {
        const char* name;
        QString dir;
        std::function<void()> fault;
        QString text;
    } cases[] = {
        {"a file in the way at the end", path(u"A/file"_s), {}, u"Error: 58, File already exists"_s},
        {"a file in the way midway", path(u"A/file/B"_s), {}, u"Error: 58, File already exists"_s},
        {"a refused level", path(u"A/B/C/D"_s),
         [&] { platform::FileFaults::deny(path(u"A/B/C"_s), platform::FileOperation::MakeDir); },
         u"Error: 75, Path/File access error"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The boxes are cleared on each round so that each case is checked for exactly one box of
        // its own.
        presenter.boxes.clear();
        // Only the refused case injects a fault, and Scratch::TearDown clears it.
        if (c.fault)
            c.fault();
        EXPECT_EQ(clsMovrane().MovraneCreateDir(c.dir), platform::kFalse);
        ASSERT_EQ(presenter.boxes.size(), 1);
        EXPECT_EQ(presenter.boxes[0].title, u"Create Directory Error!"_s);
        EXPECT_EQ(presenter.boxes[0].text, c.text);
        EXPECT_EQ(presenter.boxes[0].style, platform::MessageStyle::kExclamation);
    }
    // The levels before the refused one stay made.
    EXPECT_TRUE(QFileInfo(path(u"A/B"_s)).isDir());
    // With A/B/C refused, A/B stays and C is never made, so D is never tried.
    EXPECT_FALSE(QFileInfo::exists(path(u"A/B/C"_s)));
    EXPECT_EQ(snapshot(path(u"A"_s)).value(u"file"_s), "keep");
}

} // namespace
