/*
 * Tests the track-list export, the rename that moves a row and its catalogue record, and the
 * reread of listed files from disk. Each test builds a shown, focused child window with shownList
 * and fills its list with listRows, so the rows look like those a catalogue fill makes. It then
 * checks the written file, the list's columns and the catalogue. Message boxes are captured in
 * boxes_, and each test checks that they stay empty and that the hourglass busy level returns to
 * zero, so every path must balance its busy calls.
 */
#include "app/library/TrackListExport.h"

#include "RefreshTestSupport.h"
#include "app/library/TrackListReread.h"
#include "app/library/modMP3Refresh.h"
#include "dialogs/progress/frmProgress.h"
#include "dialogs/progress/modProgress.h"

#include <QFileInfo>
#include <QPushButton>
#include <QTimer>

using namespace refreshtest;
using modMP3Browser::OutputLVWToM3UFile;
using modMP3Browser::RefreshLVWFromFiles;
using modMP3Browser::UpdateLVWItemFilename;
using platform::ListViewControl;

namespace {

// The first-column and second-column texts a list shows for a path with no catalogue row; the
// reread test expects such rows to keep them.
const QString kNotFound = u"ITEM NOT FOUND!"_s;
const QString kPleaseRefresh = u"PLEASE REFRESH DATABASE!"_s;

class TrackListExport : public RefreshFixture {
protected:
    // A shown child window with one track list, focused, so that it is the active list.
    ListViewControl* shownList()
    {
        auto* form = makeChild(u"frmMP3Search"_s);
        ListViewControl* lvw = trackList(form, u"lvwMP3Search"_s);
        statusBar(form);
        showChild(form);
        // The focus makes this the active list, so a nullptr list passed to OutputLVWToM3UFile
        // resolves to it.
        focus(lvw);
        return lvw;
    }

    // Rows for the paths as the fills from the catalogue make them; a path without a catalogue
    // row gets the row a playlist shows for it, without an id.
    static void listRows(ListViewControl* lvw, const QStringList& paths)
    {
        // The total row count sets the width that RunningNumber pads each row's number to.
        const auto count = static_cast<std::int32_t>(paths.size());
        for (std::int32_t row = 1; row <= count; ++row) {
            const QString& path = paths[row - 1];
            // The fixture's column helper answers "<no row>" when the catalogue holds no record
            // for the path.
            const bool catalogued = column(path, u"MP3ID"_s) != u"<no row>"_s;
            platform::ListItem* item = lvw->ListItems().Add(0, TrackListColumns::CatalogueRowKey(row),
                                                            catalogued ? column(path, u"Track"_s) : kNotFound);
            if (catalogued) {
                // Sub-item indexes are one less than column numbers because column 1 is the item's
                // Text; each column is filled from the catalogue field named by its header key.
                for (int c = 2; c <= modListView::nLVWFieldCount; ++c)
                    item->setSubItems(c - 1, column(path, lvw->ColumnHeaders().Item(c)->Key()));
                item->setSubItems(TrackListColumns::kMP3ID - 1, column(path, u"MP3ID"_s));
            } else {
                // An uncatalogued row says to refresh in its second column and keeps its path in
                // the third.
                item->setSubItems(1, kPleaseRefresh);
                item->setSubItems(2, path);
            }
            item->setSubItems(TrackListColumns::kNo - 1, TrackListColumns::RunningNumber(row, count));
            item->setSubItems(TrackListColumns::kRandom - 1, u"0"_s);
            // The Tag holds the full path, and that is what the export writes and the reread
            // opens.
            item->setTag(path);
        }
    }

    // Catalogue rows for the files, as a refresh of their folder makes them.
    void catalogue(const QString& folder)
    {
        // Clearing the boxes after the refresh means a test starts with no messages of its own.
        modMP3Refresh::UpdateFolder(music(folder), kTrue, {});
        boxes_.boxes.clear();
    }

    // Row numbers are 1-based, as ListItems().Item takes them.
    static void select(ListViewControl* lvw, std::initializer_list<int> rows)
    {
        for (const int row : rows)
            lvw->ListItems().Item(row)->setSelected(true);
    }

    // This is the exact file text the export writes: every path, including the last, ends with
    // CRLF.
    static QString lines(const QStringList& paths) { return paths.join(u"\r\n"_s) + u"\r\n"_s; }
    static QString fileText(const QString& file) { return QString::fromUtf8(mp3test::readBytes(file)); }

    static QStringList texts(ListViewControl* lvw, int column)
    {
        QStringList found;
        for (std::int32_t row = 1; row <= lvw->ListItems().Count(); ++row) {
            const platform::ListItem* item = lvw->ListItems().Item(row);
            // Column 1 is read from Text and every other column from SubItems(column - 1).
            found.append(column == 1 ? item->Text() : item->SubItems(column - 1));
        }
        return found;
    }

    QString listFile() const { return path(u"out.m3u"_s); }
};

TEST_F(TrackListExport, TheChosenRowsPathsInListOrder)
{
    QStringList paths;
    for (int i = 1; i <= 10; ++i)
        paths.append(track(u"e/"_s + QString::number(i) + u".mp3"_s, "Title", "Band"));
    ListViewControl* lvw = shownList();
    listRows(lvw, paths);
    // Rows are chosen out of order (9, 2, 5) to show that the file follows list order, giving
    // paths[1], paths[4], paths[8]. Removing paths[4], the file of row 5, lets the existing-only
    // cases drop it.
    select(lvw, {9, 2, 5});
    QFile::remove(paths[4]);

    const struct {
        const char* name;
        platform::Flag all;
        platform::Flag existingOnly;
        QStringList written;
    } cases[] = {
        {"all", kTrue, kFalse, paths},
        {"selected, in list order", kFalse, kFalse, {paths[1], paths[4], paths[8]}},
        {"selected, existing only", kFalse, kTrue, {paths[1], paths[8]}},
        {"all, existing only", kTrue, kTrue, QStringList(paths.mid(0, 4)) + paths.mid(5)},
    };
    // Each case writes over the same file, so every comparison sees only that case's lines.
    for (const auto& c : cases) {
        EXPECT_EQ(OutputLVWToM3UFile(lvw, c.all, listFile(), c.existingOnly), kTrue) << c.name;
        EXPECT_EQ(fileText(listFile()), lines(c.written)) << c.name;
    }
    // Nothing given: the active list.
    EXPECT_EQ(OutputLVWToM3UFile(nullptr, kFalse, listFile(), kFalse), kTrue);
    EXPECT_EQ(fileText(listFile()), lines({paths[1], paths[4], paths[8]}));
    EXPECT_TRUE(boxes_.boxes.isEmpty());
    EXPECT_EQ(clsMouse::busyLevel(), 0);
}

TEST_F(TrackListExport, NoRowChosenLeavesAnEmptyFile)
{
    // An empty list writes nothing and returns kFalse, but still leaves an empty file.
    ListViewControl* lvw = shownList();
    EXPECT_EQ(OutputLVWToM3UFile(lvw, kTrue, listFile(), kFalse), kFalse);
    EXPECT_EQ(fileText(listFile()), QString());

    listRows(lvw, {track(u"e/1.mp3"_s, "Title", "Band")});
    // With rows present but none selected and only the selection asked for, the old contents are
    // still truncated.
    write(listFile(), "old\r\n");
    EXPECT_EQ(OutputLVWToM3UFile(lvw, kFalse, listFile(), kFalse), kFalse);
    EXPECT_EQ(fileText(listFile()), QString());

    // No list at all: nothing is written.
    delete lvw->parentWidget();
    // With the window deleted and all subwindows closed there is no active list, so the file keeps
    // its old text.
    modMain::frmMDIMain->mdiArea->closeAllSubWindows();
    write(listFile(), "old\r\n");
    EXPECT_EQ(OutputLVWToM3UFile(nullptr, kTrue, listFile(), kFalse), kFalse);
    EXPECT_EQ(fileText(listFile()), u"old\r\n"_s);
    EXPECT_TRUE(boxes_.boxes.isEmpty());
}

TEST_F(TrackListExport, ACancelKeepsTheLinesWrittenAndAFailureIsReported)
{
    QStringList paths;
    for (int i = 1; i <= 100; ++i)
        paths.append(u"/music/"_s + QString::number(i).rightJustified(3, u'0') + u".mp3"_s);
    ListViewControl* lvw = shownList();
    for (const QString& p : std::as_const(paths))
        lvw->ListItems().Add(0, {}, p)->setTag(p);
    // A threshold of 1 makes the export show the progress form, which the timer below needs in
    // order to cancel.
    setting(u"MP3Browser"_s, u"ProgressBarThreshold"_s, u"1"_s);

    int yields = 0;
    QTimer cancel;
    cancel.setInterval(0);
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        const auto& progress = modProgress::state();
        // The cancel is clicked only on the second tick that sees the form visible, so some lines
        // are written first. The queued Yes answers the single confirmation box, titled "Exporting
        // Tracks".
        if (progress.form && progress.form->isVisible() && ++yields == 2) {
            cancel.stop();
            boxes_.answer(MessageResult::kYes);
            progress.form->cmdCancel->click();
        }
    });
    cancel.start();
    // A cancelled export still returns kTrue, and the lines written so far are a prefix of the
    // list in order.
    EXPECT_EQ(OutputLVWToM3UFile(lvw, kTrue, listFile(), kFalse), kTrue);
    const QStringList written = fileText(listFile()).split(u"\r\n"_s, Qt::SkipEmptyParts);
    EXPECT_GT(written.size(), 0);
    EXPECT_LT(written.size(), 100);
    EXPECT_EQ(written, paths.mid(0, written.size()));
    ASSERT_EQ(boxes_.boxes.size(), 1);
    EXPECT_EQ(boxes_.boxes[0].title, u"Exporting Tracks"_s);
    EXPECT_EQ(clsMouse::busyLevel(), 0);

    boxes_.boxes.clear();
    // A file in a missing folder cannot be written: the export returns kFalse, reports one box
    // naming the procedure and closes the progress form.
    EXPECT_EQ(OutputLVWToM3UFile(lvw, kTrue, path(u"no such folder/out.m3u"_s), kFalse), kFalse);
    ASSERT_EQ(boxes_.boxes.size(), 1);
    EXPECT_TRUE(boxes_.boxes[0].text.endsWith(u"from OutputLVWToM3UFile"_s)) << boxes_.boxes[0].text.toStdString();
    EXPECT_EQ(clsMouse::busyLevel(), 0);
    EXPECT_EQ(modProgress::state().form, nullptr);
}

TEST_F(TrackListExport, TheRowAndTheCatalogueFollowAMovedFile)
{
    // Apostrophes in the path and the artist check that the catalogue update handles quotes in its
    // values.
    const QString old = track(u"m/O'Brien.mp3"_s, "Title", "O'Brien");
    const QString other = track(u"m/other.mp3"_s, "Other", "Band");
    catalogue(u"m"_s);
    ListViewControl* lvw = shownList();
    listRows(lvw, {old, other});
    const QString id = column(old, u"MP3ID"_s);
    const QString otherId = column(other, u"MP3ID"_s);

    const QString moved = music(u"n/O'Brien's.mp3"_s);
    // With the final kTrue, the list row's Tag and full-name column and the catalogue record all
    // move to the new path, and the record keeps its MP3ID.
    UpdateLVWItemFilename(lvw, u"Track1"_s, moved, u"O'Brien's.mp3"_s, old, music(u"n"_s), kTrue);
    EXPECT_EQ(lvw->ListItems().Item(1)->Tag(), moved);
    EXPECT_EQ(lvw->ListItems().Item(1)->SubItems(TrackListColumns::kFullName - 1), moved);
    EXPECT_EQ(column(moved, u"MP3ID"_s), id);
    EXPECT_EQ(column(moved, u"FileName"_s), u"O'Brien's.mp3"_s);
    EXPECT_EQ(column(moved, u"Folder"_s), music(u"n"_s));
    EXPECT_EQ(column(moved, u"Artist"_s), u"O'Brien"_s);
    EXPECT_EQ(column(old, u"MP3ID"_s), u"<no row>"_s);

    // Into the root: the row's folder is the root's "".
    UpdateLVWItemFilename(lvw, u"Track1"_s, u"/O'Brien's.mp3"_s, u"O'Brien's.mp3"_s, moved, u"/"_s, kTrue);
    EXPECT_EQ(column(u"/O'Brien's.mp3"_s, u"Folder"_s), QString());

    // The list alone.
    UpdateLVWItemFilename(lvw, u"Track2"_s, u"/elsewhere.mp3"_s, u"elsewhere.mp3"_s, other, u"/"_s, kFalse);
    EXPECT_EQ(lvw->ListItems().Item(2)->Tag(), u"/elsewhere.mp3"_s);
    EXPECT_EQ(column(other, u"MP3ID"_s), otherId);
    EXPECT_EQ(column(u"/elsewhere.mp3"_s, u"MP3ID"_s), u"<no row>"_s);
    EXPECT_TRUE(boxes_.boxes.isEmpty());

    // A failure takes back its own busy level, not the caller's.
    clsMouse().HourGlassOn(kFalse);
    UpdateLVWItemFilename(lvw, u"Track9"_s, u"/x.mp3"_s, u"x.mp3"_s, other, u"/"_s, kTrue);
    EXPECT_EQ(clsMouse::busyLevel(), 1);
    clsMouse().HourGlassOff();
    ASSERT_EQ(boxes_.boxes.size(), 1);
    EXPECT_TRUE(boxes_.boxes[0].text.endsWith(u"from UpdateLVWItemFilenameError:"_s))
        << boxes_.boxes[0].text.toStdString();
    EXPECT_EQ(column(other, u"MP3ID"_s), otherId);
}

TEST_F(TrackListExport, ReReadingTheFilesShowsChangedTagsAndDropsRowsWhoseCatalogueRowIsGone)
{
    // The loop runs once over the whole list and once over rows 1, 2, 4 and 5, rebuilding the
    // files and the catalogue each time.
    for (const bool all : {true, false}) {
        SCOPED_TRACE(all ? "all" : "selected");
        const QString changed = track(u"r/1.mp3"_s, "One", "Band");
        const QString dropped = track(u"r/2.mp3"_s, "Two", "Band");
        const QString unchosen = track(u"r/3.mp3"_s, "Three", "Band");
        const QString vanished = track(u"r/4.mp3"_s, "Four", "Band");
        catalogue(u"r"_s);
        ListViewControl* lvw = shownList();
        listRows(lvw, {changed, dropped, unchosen, vanished, u"/not/catalogued.mp3"_s});
        if (!all)
            select(lvw, {1, 2, 4, 5});

        for (const QString& file : {changed, unchosen}) {
            // New tags and a time two days later make the catalogue's record of these files stale.
            write(file, mp3test::audio() + mp3test::Id3v1{"New", "Renamed", "Album", "", "", 0}.bytes());
            touch(file, kEpoch.addDays(2));
        }
        // Deleting the catalogue record of 2.mp3 is what makes the reread drop its row.
        modMain::dbCatalogue.Execute(u"Delete * From MP3Files WHERE FileName = '2.mp3'"_s);
        QFile::remove(vanished);

        RefreshLVWFromFiles(lvw, platform::toFlag(all));
        // Row 2 is gone and the others keep their order. The unchosen row shows its new tags only
        // when all rows are read. The missing file's row stays as it was, and the uncatalogued row
        // keeps kNotFound.
        EXPECT_EQ(texts(lvw, 1), QStringList({u"New"_s, all ? u"New"_s : u"Three"_s, u"Four"_s, kNotFound}));
        EXPECT_EQ(texts(lvw, 2),
                  QStringList({u"Renamed"_s, all ? u"Renamed"_s : u"Band"_s, u"Band"_s, kPleaseRefresh}));
        // Running numbers are not renumbered after the drop: the rows keep 1, 3, 4 and 5.
        EXPECT_EQ(texts(lvw, TrackListColumns::kNo), QStringList({u"1"_s, u"3"_s, u"4"_s, u"5"_s}));
        EXPECT_EQ(lvw->ListItems().Item(1)->Key(), u"Track1"_s);
        EXPECT_EQ(lvw->ListItems().Item(4)->Tag(), u"/not/catalogued.mp3"_s);
        // The catalogue keeps the row of the file that is gone: it was not listed to be read.
        EXPECT_EQ(column(vanished, u"Track"_s), u"Four"_s);
        EXPECT_EQ(column(unchosen, u"Track"_s), all ? u"New"_s : u"Three"_s);
        EXPECT_TRUE(boxes_.boxes.isEmpty());
        EXPECT_EQ(clsMouse::busyLevel(), 0);

        // Cleanup empties the catalogue and the folder so that the second pass starts from the
        // same state.
        delete lvw->parentWidget();
        modMain::dbCatalogue.Execute(u"Delete * From MP3Files"_s);
        QDir(music(u"r"_s)).removeRecursively();
    }
}

TEST_F(TrackListExport, ReReadingReadsTheChosenFilesWhoseTimeTheCatalogueAlreadyHolds)
{
    // Tags written twice within one second leave the file with the time its row already holds.
    const QString file = track(u"r/1.mp3"_s, "One", "Band");
    // The touch below restores this time, so the file's time equals the one its catalogue record
    // holds.
    const QDateTime written = QFileInfo(file).lastModified();
    catalogue(u"r"_s);
    ListViewControl* lvw = shownList();
    listRows(lvw, {file});
    for (const QString& title : {u"First"_s, u"Second"_s}) {
        SCOPED_TRACE(title.toStdString());
        write(file, mp3test::audio() + mp3test::Id3v1{title.toLatin1(), "Band", "Album", "", "", 0}.bytes());
        touch(file, written);
        // Even with an unchanged time, the chosen file is read again, and each title reaches both
        // the list and the catalogue.
        RefreshLVWFromFiles(lvw, kTrue);
        EXPECT_EQ(texts(lvw, 1), QStringList{title});
        EXPECT_EQ(column(file, u"Track"_s), title);
        EXPECT_FALSE(column(file, u"DateTime"_s).isEmpty()) << "the row holds its file's time again";
    }
    EXPECT_TRUE(boxes_.boxes.isEmpty());
}

} // namespace
