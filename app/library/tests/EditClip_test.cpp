/*
 * Tests copying and pasting tracks between track lists, and copying and pasting text in text
 * boxes. Each test opens playlists, search results or browser windows through the fixture, selects
 * rows and calls EditCopy with the mode "c" or "x". It then checks the clip file that the copy
 * writes, the clip mode it records, the rows left in the source, and what EditPaste adds to the
 * list with the focus. Text boxes go through the system clipboard instead, and a paste made before
 * any copy acts on nothing.
 */
#include "app/library/EditClip.h"

#include "PlaylistTestSupport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTreeView>

using namespace playlisttest;
using EditClip::EditCopy;
using EditClip::EditPaste;

namespace {

// Before each test the clip mode is empty and the music folder holds 1.mp3, 2.mp3 and 3.mp3.
// lists_ numbers the playlists the test opens, so that each one gets a file of its own.
class EditTracks : public PlaylistFixture {
protected:
    void SetUp() override
    {
        PlaylistFixture::SetUp();
        // cClipMode persists between tests, so it is cleared here. A mode left over from an
        // earlier test would let EditPaste act in a test that never copied.
        EditClip::cClipMode.clear();
        // Each file holds one byte; only its existence matters, because a copy leaves out rows
        // whose file is gone.
        for (const QString& name : {u"1.mp3"_s, u"2.mp3"_s, u"3.mp3"_s})
            write(music(name), "x");
    }

    // The paths come in row order, so row n of a list made from them is tracks()[n - 1].
    QStringList tracks() const { return {music(u"1.mp3"_s), music(u"2.mp3"_s), music(u"3.mp3"_s)}; }

    frmMP3PlayList* playlistOf(const QStringList& paths)
    {
        // Incrementing before use gives list1.m3u, list2.m3u and so on, so a second playlist never
        // reopens the first one's file; an empty path list gives a playlist with no rows.
        return openPlaylist(m3u(u"list"_s + QString::number(++lists_) + u".m3u"_s, lines(paths).toUtf8()));
    }

    // A browser window's track list of the folder view with rows for the paths.
    ListViewControl* browserList(const QStringList& paths)
    {
        auto* form = makeChild(u"frmMP3Browser"_s, u"Browser"_s);
        ListViewControl* lvw = trackList(form, u"lvwMP3Files"_s, 1);
        showChild(form);
        for (qsizetype row = 0; row < paths.size(); ++row)
            lvwAdd(lvw, paths[row]);
        // The list is activated as soon as its rows are in, so a test can copy from it without a
        // further call.
        activate(lvw);
        return lvw;
    }

    // This counts the playlists opened so far in the test and is used only to name their files.
    int lists_ = 0;
};

TEST_F(EditTracks, PasteBeforeAnyCopyDoesNothing)
{
    frmMP3PlayList* frm = playlistOf({});
    // The clip file holds all three tracks, so only the empty clip mode keeps them out of the
    // list.
    write(modWorkFiles::cClipFile, lines(tracks()).toUtf8());
    EditPaste();
    EXPECT_EQ(frm->lvwMP3PlayList->ListItems().Count(), 0);

    QGuiApplication::clipboard()->setText(u"clip"_s);
    auto* form = makeChild(u"frmText"_s);
    auto* box = new QLineEdit(u"text"_s, form);
    form->layout()->addWidget(box);
    showChild(form);
    focus(box);
    // Even with text on the system clipboard and a focused text box, a paste with no clip mode
    // leaves the box's text unchanged.
    EditPaste();
    EXPECT_EQ(box->text(), u"text"_s);
}

TEST_F(EditTracks, CopyAndCutBetweenLists)
{
    enum class Source { kPlaylist, kSearch, kBrowser };
    // Each case copies or cuts row 2 from a new source list. rowsLeft gives the row numbers still
    // in the source afterwards: {1, 3} means the cut took row 2, and {1, 2, 3} means the cut acted
    // as a copy.
    const struct {
        const char* name;
        Source source;
        QString mode;
        QList<int> rowsLeft; // of the three
    } cases[] = {
        {"copy from a playlist", Source::kPlaylist, u"c"_s, {1, 2, 3}},
        {"cut from a playlist", Source::kPlaylist, u"x"_s, {1, 3}},
        {"copy from search results", Source::kSearch, u"c"_s, {1, 2, 3}},
        {"cut from search results only copies", Source::kSearch, u"x"_s, {1, 2, 3}},
        {"cut from a browser list only copies", Source::kBrowser, u"x"_s, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case builds a new source, so a cut in one case cannot change the rows another case
        // starts with.
        ListViewControl* source = c.source == Source::kPlaylist ? playlistOf(tracks())->lvwMP3PlayList
                                  : c.source == Source::kSearch ? searchList(tracks())
                                                                : browserList(tracks());
        activate(source);
        // Rows count from 1, as ListItems().Item counts them, so row 2 is 2.mp3.
        select(source, {2});
        EditCopy(c.mode);
        // The mode is recorded as given, even where a cut from search results or a browser list
        // only copies.
        EXPECT_EQ(EditClip::cClipMode, c.mode);
        EXPECT_EQ(fileText(modWorkFiles::cClipFile), lines({music(u"2.mp3"_s)}));
        QStringList left;
        for (const int row : c.rowsLeft)
            left.append(tracks()[row - 1]);
        EXPECT_EQ(tags(source), left);

        // Pasted twice into another playlist, and nowhere in search results.
        frmMP3PlayList* target = playlistOf({});
        activate(target->lvwMP3PlayList);
        // Two pastes from one copy add the clip twice, because a paste leaves the clip file and
        // the mode in place.
        EditPaste();
        EditPaste();
        EXPECT_EQ(tags(target->lvwMP3PlayList), QStringList({music(u"2.mp3"_s), music(u"2.mp3"_s)}));
        ListViewControl* results = searchList({});
        EditPaste();
        EXPECT_EQ(results->ListItems().Count(), 0);
    }
    // No case may raise a message box; if one does, the failure message lists the boxes' texts.
    EXPECT_TRUE(boxes_.boxes.isEmpty()) << boxTexts().join(u'\n').toStdString();
}

TEST_F(EditTracks, DeletedFilesAreLeftOutAndAnEmptyCopyPastesNothing)
{
    ListViewControl* source = playlistOf(tracks())->lvwMP3PlayList;
    // 1.mp3 is removed after the playlist is open, so its row is still listed while its file is
    // gone.
    QFile::remove(music(u"1.mp3"_s));
    select(source, {1, 3});
    EditCopy(u"c"_s);
    EXPECT_EQ(fileText(modWorkFiles::cClipFile), lines({music(u"3.mp3"_s)}));

    // With both rows deselected the copy still writes the clip file, but empty, and a paste then
    // adds nothing although the mode is "c".
    source->ListItems().Item(1)->setSelected(false);
    source->ListItems().Item(3)->setSelected(false);
    EditCopy(u"c"_s);
    EXPECT_EQ(fileText(modWorkFiles::cClipFile), QString());
    frmMP3PlayList* target = playlistOf({});
    activate(target->lvwMP3PlayList);
    EditPaste();
    EXPECT_EQ(target->lvwMP3PlayList->ListItems().Count(), 0);
}

TEST_F(EditTracks, ACutThatCouldNotBeWrittenRemovesNothing)
{
    ListViewControl* source = playlistOf(tracks())->lvwMP3PlayList;
    select(source, {1, 2});
    // A folder where the clip file belongs: it cannot be written.
    QFile::remove(modWorkFiles::cClipFile);
    // A folder at the clip file's path makes opening that path for writing fail.
    ASSERT_TRUE(QDir().mkpath(modWorkFiles::cClipFile));
    EditCopy(u"x"_s);
    // A cut removes rows only after the clip file is written, so all three rows stay.
    EXPECT_EQ(tags(source), tracks());
    EXPECT_EQ(boxes_.boxes.size(), 1) << "the export tells of its failure";
}

TEST_F(EditTracks, ThePlayerPlaylistWindowQueuesAndKeepsItsRows)
{
    TestPlayer& player = startPlayer(tracks());
    write(playerListFile(), lines(tracks()).toUtf8());
    frmMP3PlayList* frm = openPlaylist(playerListFile());
    // The remaining checks depend on this window being the one linked to the player.
    ASSERT_EQ(modZephloLink::GetZephloPlaylistForm(), frm);
    select(frm->lvwMP3PlayList, {1});
    EditCopy(u"x"_s);
    EXPECT_EQ(tags(frm->lvwMP3PlayList), tracks()) << "a cut there only copies";
    // The paste goes to the player's queue: 1.mp3 is appended after the three tracks, playback
    // does not start, and the window keeps its three rows.
    EditPaste();
    EXPECT_EQ(frm->lvwMP3PlayList->ListItems().Count(), 3) << "the window follows the player later";
    EXPECT_EQ(player.playlist(), tracks() + QStringList({music(u"1.mp3"_s)}));
    EXPECT_EQ(player.state(), TestPlayer::kStopped);
}

TEST_F(EditTracks, AnotherControlWithTheFocusCopiesNoTracks)
{
    ListViewControl* lvw = browserList(tracks());
    select(lvw, {1});
    // The tree view sits in the browser's own form, so the focus moves to another control in the
    // same window.
    auto* tree = new QTreeView(platform::formOf(lvw));
    platform::formOf(lvw)->layout()->addWidget(tree);
    tree->show();
    focus(tree);
    EditCopy(u"c"_s);
    // With the focus off the track list, the copy writes no clip file at all, not even an empty
    // one as an empty selection does.
    EXPECT_FALSE(QFile::exists(modWorkFiles::cClipFile));
    focus(lvw);
    EditCopy(u"c"_s);
    EXPECT_EQ(fileText(modWorkFiles::cClipFile), lines({music(u"1.mp3"_s)}));
}

TEST_F(EditTracks, TextBoxesUseTheSystemClipboard)
{
    auto* form = makeChild(u"frmText"_s);
    auto* box = new QLineEdit(u"hello world"_s, form);
    form->layout()->addWidget(box);
    showChild(form);
    focus(box);
    // setSelection(0, 5) selects "hello"; setSelection(5, 6) later selects the six characters of "
    // world".
    box->setSelection(0, 5);
    EditCopy(u"c"_s);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"hello"_s);
    EXPECT_EQ(box->text(), u"hello world"_s);
    box->setSelection(5, 6);
    EditCopy(u"x"_s);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u" world"_s);
    EXPECT_EQ(box->text(), u"hello"_s);
    box->setSelection(0, 5);
    // The pasted " world" replaces the selected "hello", which leaves " world".
    EditPaste();
    EXPECT_EQ(box->text(), u" world"_s);
    // No file is touched by text.
    EXPECT_FALSE(QFile::exists(modWorkFiles::cClipFile));
}

} // namespace
