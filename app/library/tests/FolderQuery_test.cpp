/*
 * Tests the folder query that the browser runs: BuildMyComputerSQL brings the catalogue rows of
 * one folder up to date with the files on disk, lists the folder's music files in the temporary
 * list file through a FileListBox, and returns SQL that selects the folder's non-playlist rows.
 * The fixture supplies tracks, catalogue rows, a snapshot of the rows by path and the recorded
 * message boxes. Further tests check the FileListBox's masks and OutputFileListBoxToFile on its
 * own, including the busy level it leaves after a failure.
 */
#include "app/library/FolderQuery.h"

#include "RefreshTestSupport.h"
#include "app/library/FileListBox.h"
#include "app/library/modMP3Refresh.h"
#include "platform/testing/ErrorOf.h"

#include <QTimer>

using namespace refreshtest;
using modMP3Browser::BuildMyComputerSQL;
using modMP3Browser::OutputFileListBoxToFile;

namespace {

class FolderQuery : public RefreshFixture {
protected:
    // The list file is read back as UTF-8 text, so its CRLF line endings can be compared exactly.
    static QString listed(const QString& file) { return QString::fromUtf8(mp3test::readBytes(file)); }

    FileListBox filDirBrowser;
};

TEST_F(FolderQuery, AVisitBringsTheFoldersRowsUpToDateAndListsItsMusicFiles)
{
    // The apostrophe tests quoting in the SQL, and the neighbouring "O'Brien 21" folder must come
    // through the visit unchanged.
    const QString folder = music(u"O'Brien #1"_s);
    const QString changed = track(u"O'Brien #1/changed.mp3"_s, "Changed", "Old");
    track(u"O'Brien #1/new.mp3"_s, "New", "Band");
    playlist(u"O'Brien #1/list.m3u"_s);
    track(u"O'Brien #1/sub/below.mp3"_s, "Below", "Band");
    track(u"O'Brien 21/neighbour.mp3"_s, "Neighbour", "Band");
    // The first update catalogues the folder as it stands, so the rows added and the file
    // rewritten afterwards are what the visit must bring up to date.
    modMP3Refresh::UpdateFolder(folder, kFalse, {});
    // Rows are added for files that never existed: one in the folder, one in its subfolder and one
    // in the neighbour. Only the first lies in the visited folder itself.
    addRow(folder + u"/gone.mp3"_s, u"Gone"_s);
    addRow(folder + u"/sub/gone.mp3"_s, u"Below"_s);
    addRow(music(u"O'Brien 21/gone.mp3"_s), u"Neighbour"_s);
    // The rewritten tag and the later modification time make the changed file one that the visit
    // must read again.
    write(changed, mp3test::audio() + mp3test::Id3v1{"Changed", "New Name", "Album", "", "", 0}.bytes());
    touch(changed, kEpoch.addDays(3));
    const QMap<QString, QString> before = rows();

    // The quote doubles inside the SQL literal, so O'Brien #1 appears as O''Brien #1.
    const QString query = u"Select * From MP3Files Where Folder = '"_s + music(u"O''Brien #1"_s)
                          + u"' AND Playlist = FALSE"_s;
    EXPECT_EQ(BuildMyComputerSQL(folder, filDirBrowser), query);
    QMap<QString, QString> expected = before;
    // Only the visited folder changes: the gone rows of the subfolder and of the neighbour stay,
    // because the visit does not go below the folder.
    expected.remove(folder + u"/gone.mp3"_s);
    expected.insert(changed, u"New Name|y"_s);
    expected.insert(folder + u"/new.mp3"_s, u"Band|y"_s);
    EXPECT_EQ(rows(), expected);
    // The list file holds only the folder's own .mp3 files, a before b, each line ending in CRLF;
    // list.m3u and sub/below.mp3 are left out.
    EXPECT_EQ(listed(modWorkFiles::cTempListFile), changed + u"\r\n"_s + folder + u"/new.mp3\r\n"_s);
    EXPECT_EQ(filDirBrowser.Path(), folder);
    EXPECT_EQ(filDirBrowser.Pattern(), u"*.mp3"_s);

    // A trailing "/" names the same folder.
    EXPECT_EQ(BuildMyComputerSQL(folder + u'/', filDirBrowser), query);
    EXPECT_EQ(rows(), expected);
    EXPECT_TRUE(boxes_.boxes.isEmpty());
    // The busy level returns to 0, so every hourglass the visit turned on is turned off again.
    EXPECT_EQ(clsMouse::busyLevel(), 0);

    // When the folder's files cannot be listed, no row of it is taken for gone.
    modWorkFiles::cTempListFile = path(u"no such folder/TempMP3List.txt"_s);
    addRow(folder + u"/gone.mp3"_s, u"Gone"_s);
    // The gone row added again stays, because a failed listing must not make every row of the
    // folder look gone.
    expected.insert(folder + u"/gone.mp3"_s, u"Gone|y"_s);
    EXPECT_EQ(BuildMyComputerSQL(folder, filDirBrowser), query);
    EXPECT_EQ(rows(), expected);
    ASSERT_EQ(boxes_.boxes.size(), 1);
    EXPECT_TRUE(boxes_.boxes[0].text.endsWith(u"from OutputFileListBoxToFile"_s)) << boxes_.boxes[0].text.toStdString();
    EXPECT_EQ(clsMouse::busyLevel(), 0);
}

TEST_F(FolderQuery, AFolderThatIsGoneListsNothingAndChangesNothing)
{
    addRow(music(u"gone/1.mp3"_s), u"Band"_s);
    const QMap<QString, QString> before = rows();
    // A missing folder gives SQL that selects no row, and its catalogue row stays.
    EXPECT_EQ(BuildMyComputerSQL(music(u"gone"_s), filDirBrowser), u"Select * From MP3Files Where False"_s);
    EXPECT_EQ(rows(), before);
    EXPECT_TRUE(boxes_.boxes.isEmpty());
}

TEST_F(FolderQuery, WhileARefreshRunsTheRowsAreListedAsTheyAre)
{
    track(u"a/1.mp3"_s, "One", "Band");
    folders({u"a|Recurse|Active"_s});
    addRow(music(u"v/gone.mp3"_s), u"Band"_s);
    track(u"v/new.mp3"_s, "New", "Band");
    QString query;
    QTimer meanwhile;
    meanwhile.setSingleShot(true);
    // The zero-delay timer fires while RefreshMP3Database is running, so the folder query runs in
    // the middle of a refresh.
    QObject::connect(&meanwhile, &QTimer::timeout, [&] { query = BuildMyComputerSQL(music(u"v"_s), filDirBrowser); });
    meanwhile.start(0);
    modMP3Refresh::RefreshMP3Database(kFalse);

    EXPECT_EQ(query, u"Select * From MP3Files Where Folder = '"_s + music(u"v"_s) + u"' AND Playlist = FALSE"_s);
    // During the refresh the query still returns the folder's SQL but adds no row for the new
    // file.
    EXPECT_EQ(column(music(u"v/new.mp3"_s), u"MP3ID"_s), u"<no row>"_s);
    // value(1) reads the second box and yields an empty string instead of failing when there are
    // fewer boxes.
    EXPECT_EQ(boxTexts().value(1),
              u"The database is being refreshed!\rPlease try again when the refresh is complete."_s);
}

TEST_F(FolderQuery, TheFileListHoldsTheFolderFilesOfItsMasks)
{
    // The files cover upper-case extensions, a hidden file, a playlist, a text file and a file in
    // a subfolder.
    for (const QString& name : {u"b.mp3"_s, u"A.MP3"_s, u".hidden.mp3"_s, u"c.m3u"_s, u"d.txt"_s, u"sub/e.mp3"_s})
        write(music(u"l/"_s + name), "x");
    const struct {
        const char16_t* pattern;
        QStringList names;
    } cases[] = {
        {u"*.*", {u".hidden.mp3"_s, u"A.MP3"_s, u"b.mp3"_s, u"c.m3u"_s, u"d.txt"_s}},
        {u"*.mp3", {u".hidden.mp3"_s, u"A.MP3"_s, u"b.mp3"_s}},
        {u"*.mp3;*.M3U", {u".hidden.mp3"_s, u"A.MP3"_s, u"b.mp3"_s, u"c.m3u"_s}},
        {u"*.wav", {}},
    };
    filDirBrowser.setPath(music(u"l"_s));
    for (const auto& c : cases) {
        filDirBrowser.setPattern(QString::fromUtf16(c.pattern));
        QStringList names;
        for (int i = 0; i < filDirBrowser.ListCount(); ++i)
            names.append(filDirBrowser.List(i));
        EXPECT_EQ(names, c.names) << QString::fromUtf16(c.pattern).toStdString();
    }

    // A missing folder raises path-not-found and leaves the previous path in place.
    EXPECT_EQ(platform::testing::errorOf([&] { filDirBrowser.setPath(music(u"none"_s)); }),
              platform::kErrPathNotFound);
    EXPECT_EQ(filDirBrowser.Path(), music(u"l"_s));
}

TEST_F(FolderQuery, TheListFileHoldsTheFullPathsOfTheList)
{
    write(music(u"w/b.mp3"_s), "x");
    write(music(u"w/a.mp3"_s), "x");
    filDirBrowser.setPattern(u"*.mp3"_s);
    // The trailing "/" does not double in the listed paths.
    filDirBrowser.setPath(music(u"w"_s) + u'/');
    const QString file = path(u"list.txt"_s);
    EXPECT_TRUE(OutputFileListBoxToFile(filDirBrowser, file));
    EXPECT_EQ(listed(file), music(u"w/a.mp3"_s) + u"\r\n"_s + music(u"w/b.mp3"_s) + u"\r\n"_s);

    filDirBrowser.setPattern(u"*.wav"_s);
    // An empty list still succeeds and writes an empty file.
    EXPECT_TRUE(OutputFileListBoxToFile(filDirBrowser, file));
    EXPECT_EQ(listed(file), QString());

    // The hourglass is turned on first so that the test can see what a failed write does to the
    // busy level.
    clsMouse().HourGlassOn(kFalse);
    EXPECT_FALSE(OutputFileListBoxToFile(filDirBrowser, path(u"no such folder/list.txt"_s)));
    // The failed write leaves the caller's level at 1, so the caller still has to turn the
    // hourglass off.
    EXPECT_EQ(clsMouse::busyLevel(), 1);
    clsMouse().HourGlassOff();
    ASSERT_EQ(boxes_.boxes.size(), 1);
    EXPECT_TRUE(boxes_.boxes[0].text.endsWith(u"from OutputFileListBoxToFile"_s)) << boxes_.boxes[0].text.toStdString();
}

} // namespace
