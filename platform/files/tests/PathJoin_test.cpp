/*
 * Checks platform::joinPath against a table of folder and path pairs: a trailing slash on the
 * folder, dot and dot-dot parts and doubled slashes are resolved, an absolute path replaces the
 * folder, and a name that starts with a colon, which Qt reads as a resource path, is joined like
 * any other name.
 */
#include "platform/files/PathJoin.h"

#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(PathJoin, JoinsAsTheFileSystemReadsTheNames)
{
    const struct {
        QString folder;
        QString path;
        QString joined;
    } cases[] = {
        {u"/music/a"_s, u"one.mp3"_s, u"/music/a/one.mp3"_s},
        {u"/music/a/"_s, u"one.mp3"_s, u"/music/a/one.mp3"_s},
        {u"/music/a"_s, u"../b/two.mp3"_s, u"/music/b/two.mp3"_s},
        {u"/music/a"_s, u"./sub//x.mp3"_s, u"/music/a/sub/x.mp3"_s},
        {u"/music/a"_s, u"/elsewhere/y.mp3"_s, u"/elsewhere/y.mp3"_s},
        // Names that Qt would take for its resources are names like any other.
        {u"/music/a"_s, u":live.mp3"_s, u"/music/a/:live.mp3"_s},
        {u"/music/a"_s, u":/live.mp3"_s, u"/music/a/:/live.mp3"_s},
        {u"/music/a"_s, u"::/x/../y.mp3"_s, u"/music/a/::/y.mp3"_s},
        {u"/"_s, u":x.mp3"_s, u"/:x.mp3"_s},
        {u"/music/:odd"_s, u"z.mp3"_s, u"/music/:odd/z.mp3"_s},
    };
    // Each failure prints its folder and path, so the row that broke is named.
    for (const auto& c : cases)
        EXPECT_EQ(platform::joinPath(c.folder, c.path), c.joined)
            << c.folder.toStdString() << " + " << c.path.toStdString();
}

} // namespace
