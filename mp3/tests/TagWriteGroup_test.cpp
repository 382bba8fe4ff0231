#include "MP3TestFiles.h"

#include "mp3/TagWriteGroup.h"
#include "platform/core/Flags.h"

#include <QDir>

using namespace Qt::StringLiterals;
using namespace mp3test;

namespace {

// Music files with a long artist and title, which the tag holds in its Lyrics3 block: a short
// value in their place makes the tag shorter.
class TagWriteGroupTest : public TagFiles {
protected:
    QStringList longTagged(int count)
    {
        QStringList paths;
        for (int at = 0; at < count; ++at) {
            const QString path = write(audio(), u"song%1.mp3"_s.arg(at));
            EXPECT_TRUE(platform::isSet(tags.SetMP3Tag(path, kLong, kLong, {}, {}, {}, {})));
            paths.append(path);
        }
        return paths;
    }

    QString artist(const QString& path) const
    {
        clsMP3TagData tag;
        tags.GetMP3Tag(path, tag, platform::kFalse, platform::kTrue);
        return tag.Artist();
    }

    QString track(const QString& path) const
    {
        clsMP3TagData tag;
        tags.GetMP3Tag(path, tag, platform::kFalse, platform::kTrue);
        return tag.Track();
    }

    const QString kLong = QString(200, u'a');
};

// A file written twice in one group, one field each time, keeps both: its second write is made
// from the tag as the first left it, not from the tag the file had before the group.
TEST_F(TagWriteGroupTest, AFileWrittenTwiceInOneGroupKeepsBothChanges)
{
    const QString path = longTagged(1).first();
    {
        TagWriteGroup group;
        EXPECT_TRUE(platform::isSet(tags.SetMP3Tag(path, u"abc"_s, {}, {}, {}, {}, {})));
        EXPECT_TRUE(platform::isSet(tags.SetMP3Tag(path, {}, u"Title"_s, {}, {}, {}, {})));
        EXPECT_TRUE(group.Commit());
    }
    EXPECT_EQ(artist(path), u"abc"_s);
    EXPECT_EQ(track(path), u"Title"_s);
    EXPECT_TRUE(presenter.boxes.isEmpty());
    EXPECT_TRUE(QDir(home.filePath(u"Unfinished"_s)).isEmpty());
}

// A group holds as many files as it writes at once, 1,024 at most; the write of the file that
// fills it writes them all. One that fails then makes that write fail, so that a batch asks whether to go on
// as after any file that failed, and one box names the file, which keeps its tag; the files
// after it go into the next group, which the end of the batch writes.
TEST_F(TagWriteGroupTest, AWriteThatFailsWhenTheGroupFillsFailsTheWriteThatFilledItAndIsToldByName)
{
    const QStringList paths = longTagged(1100);
    presenter.boxes.clear();
    platform::FileFaults::deny(paths.at(2), platform::FileOperation::Write);
    QList<bool> written;
    {
        TagWriteGroup group;
        for (const QString& path : paths)
            written.append(platform::isSet(tags.SetMP3Tag(path, u"abc"_s, {}, {}, {}, {}, {})));
        EXPECT_EQ(presenter.boxes.size(), 1) << "told when the group filled";
        EXPECT_TRUE(group.Commit());
    }
    EXPECT_EQ(written.count(false), 1);
    EXPECT_GT(written.indexOf(false), 2) << "the file was checked and taken into the group";
    expectOneBox(u"Error!"_s, u"Error: Cannot save tag in...\r\r"_s + paths.at(2)
                                  + u": Path/File access error\r\rThese files keep the tags they had."_s);
    for (const QString& path : paths)
        EXPECT_EQ(artist(path), path == paths.at(2) ? kLong : u"abc"_s) << path.toStdString();
    EXPECT_TRUE(QDir(home.filePath(u"Unfinished"_s)).isEmpty());
}

} // namespace
