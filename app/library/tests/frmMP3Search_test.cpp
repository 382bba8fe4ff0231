/*
 * Tests the MP3 search window: how it opens, how its field boxes and quick search box become
 * catalogue queries under And/Or and Match Anywhere, result sorting and numbering, Enter and
 * Clear, the saved Match Anywhere setting and window place, closing on a catalogue refresh,
 * layout, drag and popup menu, cancel through the progress dialog, and a failing query. The
 * fixture writes catalogue rows directly. QuickSearch replaces the delay's clock so that a test
 * moves time and runs scripted steps inside the wait. CollectionSearch checks results against a
 * regular-expression model of the matching rule over a generated collection.
 */
#include "app/library/frmMP3Search.h"

#include "RefreshTestSupport.h"
#include "app/library/modMP3Refresh.h"
#include "app/library/modMP3Search.h"
#include "common/clsDelay.h"
#include "dialogs/progress/frmProgress.h"
#include "dialogs/progress/modProgress.h"
#include "platform/testing/MusicFixtures.h"
#include "platform/testing/ScriptedPopupPresenter.h"
#include "platform/ui/FormFrame.h"
#include "platform/ui/FormLifetime.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>

using namespace refreshtest;

namespace {

// The columns the search reads, in the order of its field boxes.
const QStringList kSearchColumns = {u"Artist"_s, u"Album"_s, u"Track"_s,   u"Year"_s,
                                    u"Genre"_s,  u"Comment"_s, u"FileName"_s};

class SearchWindow : public RefreshFixture {
protected:
    void TearDown() override
    {
        // Put the delay's default clock back, because QuickSearch replaces it and it would
        // otherwise remain in place for later tests.
        clsDelay::setClock({});
        RefreshFixture::TearDown();
    }

    // A catalogue row of a file that need not exist, its search columns given in their order.
    static void addTrack(const QString& fullName, const QStringList& columns, bool playlist = false)
    {
        platform::Recordset rs = modMain::dbCatalogue.OpenRecordset(u"MP3Files"_s);
        rs.AddNew();
        rs.Fields(u"FullName"_s).setValue(fullName);
        rs.Fields(u"Folder"_s).setValue(QFileInfo(fullName).path());
        // value() returns an empty string past the end of the list, so a shorter list leaves the
        // later columns empty.
        for (qsizetype i = 0; i < kSearchColumns.size(); ++i)
            rs.Fields(kSearchColumns[i]).setValue(columns.value(i));
        rs.Fields(u"PlayLength"_s).setValue(u"00:01:00"_s);
        // Playlist rows are added so the tests can show that a search never lists them.
        rs.Fields(u"Playlist"_s).setValue(playlist);
        rs.Update();
        rs.Close();
    }

    // Rows whose names hold the characters the database's patterns give a meaning, each beside
    // a row that such a character alone would match, and letters outside Latin.
    static void addHandMadeRows()
    {
        addTrack(u"/m/o'brien.mp3"_s, {u"O'Brien"_s, u"Don't Stop"_s, u"It's Over"_s, u"2001"_s, u"Rock"_s,
                                       u"quote's"_s, u"o'brien.mp3"_s});
        addTrack(u"/m/[live].mp3"_s, {u"[Live] Band"_s, u"Songs [Deluxe]"_s, u"Opener"_s, u"2003"_s, u"Rock"_s,
                                      u"[bonus]"_s, u"[live].mp3"_s});
        addTrack(u"/m/l.mp3"_s,
                 {u"L Band"_s, u"Songs D"_s, u"Closer"_s, u"2003"_s, u"Rock"_s, u"b"_s, u"l.mp3"_s});
        addTrack(u"/m/#1.mp3"_s, {u"#1 Fans"_s, u"100% Pure"_s, u"#1 Hit"_s, u"2010"_s, u"Pop"_s, u"a_b"_s,
                                  u"#1.mp3"_s});
        addTrack(u"/m/71.mp3"_s, {u"71 Fans"_s, u"1000 Pure"_s, u"71 Hit"_s, u"2010"_s, u"Pop"_s, u"axb"_s,
                                  u"71.mp3"_s});
        addTrack(u"/m/omega.mp3"_s, {u"\u03A9\u03BC\u03AD\u03B3\u03B1"_s, u"\u0386\u03BB\u03C6\u03B1"_s,
                                     u"\u03A3\u03AF\u03B3\u03BC\u03B1"_s, u"2005"_s, u"Entechno"_s, u"x"_s,
                                     u"omega.mp3"_s});
        addTrack(u"/m/bjork.mp3"_s, {u"Bj\u00F6rk"_s, u"Homogenic"_s, u"J\u00F3ga"_s, u"1997"_s, u"Electronic"_s,
                                     u"x"_s, u"j\u00F3ga.mp3"_s});
        // This playlist row matches "O'Brien" in its file name, yet no search may return it.
        addTrack(u"/m/O'Brien hits.m3u"_s, {{}, {}, {}, {}, {}, {}, u"O'Brien hits.m3u"_s}, true);
    }

    frmMP3Search* open()
    {
        modMP3Search::OpenMP3Search();
        auto* frm = qobject_cast<frmMP3Search*>(platform::activeMdiChild(modMain::frmMDIMain.data()));
        // This is EXPECT rather than ASSERT because the helper returns a value. Callers assert on
        // the pointer themselves.
        EXPECT_NE(frm, nullptr);
        return frm;
    }

    // The paths of the result rows, in the list's order.
    static QStringList results(frmMP3Search* frm)
    {
        QStringList paths;
        for (std::int32_t row = 1; row <= frm->lvwMP3Search->ListItems().Count(); ++row)
            paths.append(frm->lvwMP3Search->ListItems().Item(row)->Tag());
        return paths;
    }
    static QStringList sortedResults(frmMP3Search* frm)
    {
        QStringList paths = results(frm);
        paths.sort();
        return paths;
    }

    static QLineEdit* box(frmMP3Search* frm, const QString& column)
    {
        // Each field box is named "txt" followed by its column, which is how the loops reach all
        // seven.
        return frm->findChild<QLineEdit*>(u"txt"_s + column);
    }

    static void press(QWidget* control, int key)
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(control, &event);
    }
};

TEST_F(SearchWindow, OpensWithItsControlsAndTab)
{
    setting(u"Options"_s, u"MatchAnywhere"_s, u"1"_s);
    frmMP3Search* frm = open();
    ASSERT_NE(frm, nullptr);
    EXPECT_EQ(frm->windowTitle(), u"MP3 Search"_s);
    EXPECT_TRUE(frm->isVisible());
    EXPECT_GT(frm->nMDITabNo, 0);
    EXPECT_TRUE(frm->optAndOr.at(1)->isChecked()) << "Or is chosen at first";
    EXPECT_TRUE(frm->chkMatchAnywhere->isChecked());
    EXPECT_EQ(frm->lvwMP3Search->ColumnHeaders().Count(), 13);
    EXPECT_FALSE(frm->lvwMP3Search->OLEDropManual()) << "the results take no drops";
    for (const QString& column : kSearchColumns)
        EXPECT_NE(box(frm, column), nullptr) << column.toStdString();
    EXPECT_EQ(frm->sbrStatusBar->panelKeys(),
              (QStringList{u"Message"_s, u"Count"_s, u"TrackTime"_s, u"Status"_s}));

    // Every window is a new one.
    frmMP3Search* second = open();
    EXPECT_NE(second, frm);
    // Tab numbers keep rising from one window to the next.
    EXPECT_GT(second->nMDITabNo, frm->nMDITabNo);
    EXPECT_TRUE(boxTexts().isEmpty());
}

TEST_F(SearchWindow, EachFieldBoxSearchesItsColumn)
{
    addHandMadeRows();
    frmMP3Search* frm = open();
    const struct {
        QString column, text, found;
    } cases[] = {
        {u"Artist"_s, u"o'brien"_s, u"/m/o'brien.mp3"_s},
        {u"Album"_s, u"songs [deluxe]"_s, u"/m/[live].mp3"_s},
        {u"Track"_s, u"#1 hit"_s, u"/m/#1.mp3"_s},
        {u"Year"_s, u"1997"_s, u"/m/bjork.mp3"_s},
        {u"Genre"_s, u"entechno"_s, u"/m/omega.mp3"_s},
        {u"Comment"_s, u"a_b"_s, u"/m/#1.mp3"_s},
        {u"FileName"_s, u"71.mp3"_s, u"/m/71.mp3"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column.toStdString());
        frm->cmdClear->click();
        box(frm, c.column)->setText(c.text);
        frm->cmdSearch->click();
        EXPECT_EQ(results(frm), QStringList{c.found});
        // The title shows the query built from the box, beginning with the column name and LIKE.
        EXPECT_TRUE(frm->windowTitle().startsWith(u"MP3 Search :- "_s + c.column + u" LIKE '"_s))
            << frm->windowTitle().toStdString();
        // The Count panel reads the number of rows followed by " tracks", even for one.
        EXPECT_EQ(frm->sbrStatusBar->panel(u"Count"_s)->text(), u"1 tracks"_s);
    }
    EXPECT_TRUE(boxTexts().isEmpty());
}

TEST_F(SearchWindow, FindsExactlyWhatTheUserWrote)
{
    addHandMadeRows();
    frmMP3Search* frm = open();
    const struct {
        const char* name;
        QString artist, album, comment;
        bool matchAnywhere;
        QStringList found;
    } cases[] = {
        {"a quote", u"O'Brien"_s, {}, {}, false, {u"/m/o'brien.mp3"_s}},
        {"without Match Anywhere, part of a field finds nothing", u"brien"_s, {}, {}, false, {}},
        {"with it, part of a field", u"brien"_s, {}, {}, true, {u"/m/o'brien.mp3"_s}},
        {"a star at the end", u"o'b*"_s, {}, {}, false, {u"/m/o'brien.mp3"_s}},
        {"brackets are letters", u"[live]*"_s, {}, {}, false, {u"/m/[live].mp3"_s}},
        {"a hash is a letter", u"#1*"_s, {}, {}, false, {u"/m/#1.mp3"_s}},
        {"a percent sign is a letter", {}, u"100%*"_s, {}, false, {u"/m/#1.mp3"_s}},
        {"an underscore is a letter", {}, {}, u"a_b"_s, false, {u"/m/#1.mp3"_s}},
        {"a question mark is any one letter", {}, {}, u"a?b"_s, false, {u"/m/#1.mp3"_s, u"/m/71.mp3"_s}},
        {"letters outside Latin, in the other case", u"\u03C9\u03BC\u03AD\u03B3\u03B1"_s, {}, {}, false,
         {u"/m/omega.mp3"_s}},
        {"an accented capital", u"BJ\u00D6RK"_s, {}, {}, false, {u"/m/bjork.mp3"_s}},
        {"Or: either box", u"o'brien"_s, u"homogenic"_s, {}, false, {u"/m/bjork.mp3"_s, u"/m/o'brien.mp3"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frm->txtArtist->setText(c.artist);
        frm->txtAlbum->setText(c.album);
        frm->txtComment->setText(c.comment);
        frm->chkMatchAnywhere->setChecked(c.matchAnywhere);
        frm->cmdSearch->click();
        EXPECT_EQ(sortedResults(frm), c.found);
    }
    EXPECT_TRUE(boxTexts().isEmpty());
}

TEST_F(SearchWindow, AndNeedsEveryBoxAndTheQuickSearchEveryField)
{
    addHandMadeRows();
    addTrack(u"/m/pop.mp3"_s, {u"Pop"_s, u"Pop"_s, u"Pop"_s, u"Pop"_s, u"Pop"_s, u"Pop"_s, u"Pop"_s});
    frmMP3Search* frm = open();
    frm->txtArtist->setText(u"#1 fans"_s);
    frm->txtGenre->setText(u"pop"_s);
    frm->cmdSearch->click();
    // Or: "#1 fans" finds #1, and genre "pop" finds #1, 71 and pop. The 71 row is not found by the
    // artist, because the hash is taken literally.
    EXPECT_EQ(sortedResults(frm), (QStringList{u"/m/#1.mp3"_s, u"/m/71.mp3"_s, u"/m/pop.mp3"_s}));
    frm->optAndOr.at(0)->click();
    frm->cmdSearch->click();
    EXPECT_EQ(results(frm), QStringList{u"/m/#1.mp3"_s});
    // The title shows the hash written as "[#]", so that the database takes it as the letter
    // itself.
    EXPECT_EQ(frm->windowTitle(), u"MP3 Search :- Artist LIKE '[#]1 fans' AND  Genre LIKE 'pop'"_s);

    // The quick search follows the choice too: with And only the row with "pop" in every field.
    frm->chkMatchAnywhere->setChecked(true);
    // Signals are blocked so that setting the text does not start the timed quick search.
    // FillMP3Search with kTrue runs the quick search at once.
    frm->txtQuickSearch->blockSignals(true);
    frm->txtQuickSearch->setText(u"pop"_s);
    frm->txtQuickSearch->blockSignals(false);
    modMP3Search::FillMP3Search(frm->lvwMP3Search, platform::kTrue);
    // With And and Match Anywhere, only a row with "pop" in all seven fields qualifies.
    EXPECT_EQ(results(frm), QStringList{u"/m/pop.mp3"_s});
    frm->optAndOr.at(1)->click();
    modMP3Search::FillMP3Search(frm->lvwMP3Search, platform::kTrue);
    EXPECT_EQ(sortedResults(frm), (QStringList{u"/m/#1.mp3"_s, u"/m/71.mp3"_s, u"/m/pop.mp3"_s}));
}

TEST_F(SearchWindow, NothingToSearchEmptiesTheListAndNeverFindsAPlaylist)
{
    addHandMadeRows();
    frmMP3Search* frm = open();
    frm->txtArtist->setText(u"*"_s);
    frm->cmdSearch->click();
    // "*" matches all seven tracks, and the playlist row is still excluded.
    EXPECT_EQ(results(frm).size(), 7) << "every track, and not the playlist";

    frm->txtQuickSearch->blockSignals(true);
    frm->txtQuickSearch->setText(u"   "_s);
    frm->txtQuickSearch->blockSignals(false);
    // A quick search of only spaces empties the list and leaves nothing after " :- " in the title.
    modMP3Search::FillMP3Search(frm->lvwMP3Search, platform::kTrue);
    EXPECT_TRUE(results(frm).isEmpty());
    EXPECT_EQ(frm->windowTitle(), u"MP3 Search :- "_s);
    EXPECT_EQ(frm->sbrStatusBar->panel(u"Count"_s)->text(), u"0 tracks"_s);

    frm->cmdClear->click();
    // With every box empty, a search lists nothing.
    frm->cmdSearch->click();
    EXPECT_TRUE(results(frm).isEmpty());
    EXPECT_TRUE(boxTexts().isEmpty());
}

TEST_F(SearchWindow, RowsEndSortedByTheListsSortColumn)
{
    addTrack(u"/m/b.mp3"_s, {u"Same"_s, u"A"_s, u"Beta"_s, {}, {}, {}, u"b.mp3"_s});
    addTrack(u"/m/a.mp3"_s, {u"Same"_s, u"B"_s, u"Alpha"_s, {}, {}, {}, u"a.mp3"_s});
    addTrack(u"/m/c.mp3"_s, {u"Same"_s, u"C"_s, u"Gamma"_s, {}, {}, {}, u"c.mp3"_s});
    frmMP3Search* frm = open();
    frm->txtArtist->setText(u"same"_s);
    frm->cmdSearch->click();
    // By Track, the first column, not in the query's order by album.
    EXPECT_EQ(results(frm), (QStringList{u"/m/a.mp3"_s, u"/m/b.mp3"_s, u"/m/c.mp3"_s}));
    // Numbers follow the query's order, so a.mp3, second by album, shows "2" even though it is now
    // first.
    EXPECT_EQ(frm->lvwMP3Search->ListItems().Item(1)->SubItems(TrackListColumns::kNo - 1), u"2"_s);

    // A column clicked sorts descending by it; the next search sorts ascending by it.
    emit frm->lvwMP3Search->ColumnClick(frm->lvwMP3Search->ColumnHeaders().Item(3));
    // Header 3 sorts descending by album: C, B, A.
    EXPECT_EQ(results(frm), (QStringList{u"/m/c.mp3"_s, u"/m/a.mp3"_s, u"/m/b.mp3"_s}));
    frm->cmdSearch->click();
    // The next search sorts ascending by that same column: A, B, C.
    EXPECT_EQ(results(frm), (QStringList{u"/m/b.mp3"_s, u"/m/a.mp3"_s, u"/m/c.mp3"_s}));
}

TEST_F(SearchWindow, EnterRunsTheFieldSearchFromAnyBox)
{
    addHandMadeRows();
    frmMP3Search* frm = open();
    frm->txtArtist->setText(u"o'brien"_s);
    frm->txtQuickSearch->blockSignals(true);
    frm->txtQuickSearch->setText(u"homogenic"_s);
    frm->txtQuickSearch->blockSignals(false);
    // Enter in the quick search box runs the field search on the artist box, not a search for
    // "homogenic".
    press(frm->txtQuickSearch, Qt::Key_Return);
    EXPECT_EQ(results(frm), QStringList{u"/m/o'brien.mp3"_s});
    frm->txtArtist->setText(u"#1 fans"_s);
    // Key_Enter works like Key_Return, here from a field box.
    press(frm->txtArtist, Qt::Key_Enter);
    EXPECT_EQ(results(frm), QStringList{u"/m/#1.mp3"_s});
}

TEST_F(SearchWindow, ClearEmptiesOnlyTheFieldBoxes)
{
    addHandMadeRows();
    frmMP3Search* frm = open();
    for (const QString& column : kSearchColumns)
        box(frm, column)->setText(u"x"_s);
    frm->txtQuickSearch->blockSignals(true);
    frm->txtQuickSearch->setText(u"quick"_s);
    frm->txtQuickSearch->blockSignals(false);
    frm->optAndOr.at(0)->click();
    frm->cmdClear->click();
    for (const QString& column : kSearchColumns)
        EXPECT_TRUE(box(frm, column)->text().isEmpty()) << column.toStdString();
    // Clear leaves the quick search text and the And choice as they were.
    EXPECT_EQ(frm->txtQuickSearch->text(), u"quick"_s);
    EXPECT_TRUE(frm->optAndOr.at(0)->isChecked());
}

TEST_F(SearchWindow, MatchAnywhereIsSavedWhenClickedAndReadByTheNextWindow)
{
    frmMP3Search* frm = open();
    // No saved setting reads as unchecked.
    EXPECT_FALSE(frm->chkMatchAnywhere->isChecked()) << "no setting reads as off";
    EXPECT_TRUE(clsProfile().GetINIString(QString(), u"Options"_s, u"MatchAnywhere"_s).isEmpty());
    // Each click saves the new state at once: "1" when checked, "0" when not. Every window opened
    // afterwards reads it.
    frm->chkMatchAnywhere->click();
    EXPECT_EQ(clsProfile().GetINIString(QString(), u"Options"_s, u"MatchAnywhere"_s), u"1"_s);
    EXPECT_TRUE(open()->chkMatchAnywhere->isChecked());
    frm->chkMatchAnywhere->click();
    EXPECT_EQ(clsProfile().GetINIString(QString(), u"Options"_s, u"MatchAnywhere"_s), u"0"_s);
    EXPECT_FALSE(open()->chkMatchAnywhere->isChecked());
}

TEST_F(SearchWindow, EverySearchWindowOpensWhereTheLastOneClosed)
{
    frmMP3Search* frm = open();
    const QRect place(30, 40, 640, 500);
    platform::setFormGeometry(frm, place);
    QCoreApplication::processEvents();
    const std::int16_t forms = clsForms().FormCount();
    ASSERT_TRUE(platform::unloadForm(frm));
    // Unloading takes the window out of the form registry at once, before the deferred delete
    // runs.
    EXPECT_EQ(clsForms().FormCount(), forms - 1) << "it leaves the form registry";
    platform::testing::flushDeletes();
    // The next window opens at the geometry the closed one last had.
    EXPECT_EQ(platform::formGeometry(open()), place);
    EXPECT_TRUE(boxTexts().isEmpty());
}

TEST_F(SearchWindow, ACatalogueRefreshClosesTheSearchWindows)
{
    const QPointer<frmMP3Search> first(open());
    const QPointer<frmMP3Search> second(open());
    // The refresh runs with no folders configured. The windows are deleted later, so the QPointers
    // are null only after the flush.
    folders({});
    modMP3Refresh::RefreshMP3Database(platform::kTrue);
    platform::testing::flushDeletes();
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(second.isNull());
}

TEST_F(SearchWindow, TheResultListFillsTheWindowBelowTheBoxes)
{
    frmMP3Search* frm = open();
    for (const QSize size : {QSize(640, 480), QSize(900, 700)}) {
        frm->resize(size);
        const QRect list = frm->lvwMP3Search->geometry();
        // The list keeps 4 pixels at each side and above the status bar, and 8 below the
        // separator, which spans the list's width.
        EXPECT_EQ(list.left(), 4);
        EXPECT_EQ(frm->width() - list.right() - 1, 4);
        EXPECT_EQ(list.top(), frm->fraSep->geometry().bottom() + 1 + 8);
        EXPECT_EQ(frm->sbrStatusBar->geometry().top() - list.bottom() - 1, 4);
        EXPECT_EQ(frm->fraSep->width(), list.width());
        EXPECT_EQ(frm->fraSep->x(), list.x());
    }
}

TEST_F(SearchWindow, TheResultsAreADragSourceWithTheActionMenu)
{
    addHandMadeRows();
    frmMP3Search* frm = open();
    frm->txtArtist->setText(u"*"_s);
    frm->cmdSearch->click();
    emit frm->lvwMP3Search->OLEStartDrag();
    EXPECT_EQ(modListView::lvwDragSource.data(), frm->lvwMP3Search);

    // The presenter records popups instead of showing them. A button-1 release shows none, while a
    // button-2 release shows one menu.
    platform::testing::ScriptedPopupPresenter popups;
    emit frm->lvwMP3Search->MouseUp(1, 0, 0, 0);
    EXPECT_TRUE(popups.popups.isEmpty());
    emit frm->lvwMP3Search->MouseUp(2, 0, 0, 0);
    ASSERT_EQ(popups.popups.size(), 1);
    EXPECT_TRUE(popups.popups.first().entries.contains(u"Play Selected"_s))
        << popups.popups.first().entries.join(u", "_s).toStdString();
}

TEST_F(SearchWindow, ManyRowsAreNumberedAndACancelKeepsThoseLoaded)
{
    // More rows than the dialog's 200 steps between two looks at its Cancel button.
    for (int row = 1; row <= 450; ++row)
        addTrack(u"/m/"_s + QString::number(row) + u".mp3"_s, {u"Many"_s, {}, QString::number(1000 + row)});
    frmMP3Search* frm = open();
    frm->txtArtist->setText(u"many"_s);
    frm->cmdSearch->click();
    ASSERT_EQ(results(frm).size(), 450);
    // Row numbers are zero-padded here: the first is "001" and the last "450".
    EXPECT_EQ(frm->lvwMP3Search->ListItems().Item(1)->SubItems(TrackListColumns::kNo - 1), u"001"_s);
    EXPECT_EQ(frm->lvwMP3Search->ListItems().Item(450)->SubItems(TrackListColumns::kNo - 1), u"450"_s);

    // A threshold of 1 makes the search show the progress dialog.
    setting(u"MP3Browser"_s, u"ProgressBarThreshold"_s, u"1"_s);
    int yields = 0;
    QTimer cancel;
    cancel.setInterval(0);
    // The timer fires from the event loop while the fill is running. On the second tick that finds
    // the dialog visible, it queues Yes for the confirming box and clicks Cancel.
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        const auto& progress = modProgress::state();
        if (progress.form && progress.form->isVisible() && ++yields == 2) {
            cancel.stop();
            boxes_.answer(MessageResult::kYes);
            progress.form->cmdCancel->click();
        }
    });
    cancel.start();
    frm->cmdSearch->click();
    const QStringList kept = results(frm);
    // Cancelling keeps the rows loaded so far, closes the dialog and restores the busy cursor.
    EXPECT_GT(kept.size(), 0);
    EXPECT_LT(kept.size(), 450);
    EXPECT_EQ(modProgress::state().form, nullptr);
    EXPECT_EQ(clsMouse::busyLevel(), 0);
}

TEST_F(SearchWindow, AQueryTheCatalogueRefusesIsReported)
{
    frmMP3Search* frm = open();
    // With the table dropped, both the search query and the status bar's total fail.
    modMain::dbCatalogue.Execute(u"DROP TABLE MP3Files"_s);
    frm->txtArtist->setText(u"x"_s);
    frm->cmdSearch->click();
    // The status bar's catalogue total, which reads the same table, tells of it after the search.
    ASSERT_FALSE(boxTexts().isEmpty());
    // The first box names the fill routine that failed.
    EXPECT_TRUE(boxTexts().first().endsWith(u" from FillLVWFromSQL"_s)) << boxTexts().first().toStdString();
    EXPECT_TRUE(results(frm).isEmpty());
    // After the failure, the busy cursor is back to zero and the window is enabled again.
    EXPECT_EQ(clsMouse::busyLevel(), 0);
    EXPECT_TRUE(frm->isEnabled());
}

// The quick search runs one second after the last change to its box, once, whatever was typed
// meanwhile.
class QuickSearch : public SearchWindow {
protected:
    void SetUp() override
    {
        SearchWindow::SetUp();
        // The wait's first reading of the clock starts the steps, so that they run while it waits.
        clsDelay::setClock([this] {
            // The first reading while steps are queued starts them. Every reading returns the time
            // the steps set.
            if (!steps.isEmpty() && !started) {
                started = true;
                runNextStep();
            }
            return now;
        });
        addHandMadeRows();
        frm = open();
    }

    // Each step is posted to run on a later turn of the event loop, and the next is posted only
    // after it has run, so the wait sees one step per turn.
    void runNextStep()
    {
        if (steps.isEmpty())
            return;
        const std::function<void()> step = steps.takeFirst();
        QTimer::singleShot(0, QCoreApplication::instance(), [this, step] {
            step();
            runNextStep();
        });
    }

    // A change to the box, handled at once: the box hands its changes on through the event loop.
    void type(const QString& text)
    {
        frm->txtQuickSearch->setText(text);
        // The box's change reaches the window as a queued call. Delivering it here lets each
        // step's change be handled before the next step.
        QCoreApplication::sendPostedEvents(frm, QEvent::MetaCall);
    }

    // Steps run one after the other, from the event loop that the wait runs.
    QList<std::function<void()>> steps;
    bool started = false;
    // Time is kept in seconds from an arbitrary start. Steps add to it to let the wait's second
    // pass.
    double now = 100.0;
    frmMP3Search* frm = nullptr;
};

TEST_F(QuickSearch, TypingQuicklyRunsOneSearchASecondAfterTheLastKey)
{
    const QString title = frm->windowTitle();
    int captions = 0;
    QObject::connect(frm, &QWidget::windowTitleChanged, frm, [&] { ++captions; });
    // Starting from "o": "o'" is typed, then 0.6 s pass, then "o'b*", then 0.9 s. Only the final
    // 0.2 s takes the gap after the last key past one second.
    steps = {
        [&] { type(u"o'"_s); },
        [&] { now += 0.6; },
        [&] { type(u"o'b*"_s); },
        [&] { now += 0.9; },
        [&] {
            // 1.5 seconds after the first key, 0.9 after the last: nothing searched yet.
            EXPECT_EQ(frm->windowTitle(), title);
            EXPECT_TRUE(results(frm).isEmpty());
            now += 0.2;
        },
    };
    // This call does not return until the wait is over. Its first clock reading starts the steps
    // above.
    type(u"o"_s);
    EXPECT_EQ(captions, 1);
    // One search, for the last text only. The quote is doubled in the title's query.
    EXPECT_EQ(frm->windowTitle(), u"MP3 Search :- Any Like 'o''b*'"_s);
    EXPECT_EQ(results(frm), QStringList{u"/m/o'brien.mp3"_s});
    // The box keeps the focus after the search.
    EXPECT_TRUE(frm->txtQuickSearch->hasFocus());
}

TEST_F(QuickSearch, AWindowClosedWhileWaitingSearchesNothing)
{
    const QPointer<frmMP3Search> window(frm);
    // The window is unloaded during the wait, and time then jumps past the second.
    steps = {[&] { ASSERT_TRUE(platform::unloadForm(frm)); }, [&] { now += 2; }};
    type(u"o'b*"_s);
    // The window may already be deleted, so the list is read only while the pointer is still live.
    if (window) {
        EXPECT_TRUE(results(window).isEmpty());
    }
    EXPECT_TRUE(boxTexts().isEmpty());
}

// A generated collection: every search finds exactly the tracks one of whose seven fields the
// text matches, by the rule the user reads ("*" any run, "?" any one character, every other
// character itself, letter case ignored).
class CollectionSearch : public SearchWindow {
protected:
    struct Track {
        QString fullName;
        QStringList fields;
    };

    void SetUp() override
    {
        SearchWindow::SetUp();
        // ASSERT stops setup if the corpus cannot be made, before the refresh reads the folder.
        ASSERT_TRUE(platform::testing::makeCorpus(music(u"collection"_s), 300, 7));
        folders({u"collection|Recurse|Active"_s});
        modMP3Refresh::RefreshMP3Database(platform::kTrue);
        addHandMadeRows();
        platform::Recordset rs =
            modMain::dbCatalogue.OpenRecordset(u"SELECT * FROM MP3Files WHERE Playlist = FALSE"_s,
                                               platform::DbOpen::kSnapshot);
        // Every non-playlist row, generated and hand-made alike, is read into the model's tracks.
        for (; !rs.Eof(); rs.MoveNext()) {
            Track track{rs.Fields(u"FullName"_s).Value().toString(), {}};
            for (const QString& column : kSearchColumns)
                track.fields.append(rs.Fields(column).Value().toString());
            tracks.append(track);
        }
        rs.Close();
        ASSERT_GT(tracks.size(), 250);
        // Boxes from the refresh are dropped so that each test's final check covers only its
        // searches.
        boxes_.boxes.clear();
    }

    // The model: the text is trimmed and case-folded, "*" becomes ".*", "?" becomes ".", and
    // anything else is escaped. Match Anywhere wraps the pattern in ".*", and the whole
    // case-folded field must match. For example, "a?b" becomes "a.b" and matches both "axb" and
    // "a_b".
    static bool matches(const QString& field, const QString& text, bool anywhere)
    {
        QString pattern;
        for (const QChar c : text.trimmed().toCaseFolded())
            pattern += c == u'*' ? u".*"_s : c == u'?' ? u"."_s : QRegularExpression::escape(QString(c));
        if (anywhere)
            pattern = u".*"_s + pattern + u".*"_s;
        return QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                                  QRegularExpression::DotMatchesEverythingOption)
            .match(field.toCaseFolded())
            .hasMatch();
    }

    // The tracks a quick search finds: the text in any field (Or) or in every field (And).
    QStringList expected(const QString& text, bool all, bool anywhere) const
    {
        QStringList found;
        for (const Track& track : tracks) {
            qsizetype hits = 0;
            for (const QString& field : track.fields)
                hits += matches(field, text, anywhere) ? 1 : 0;
            // And needs all seven fields to match, Or at least one.
            if (all ? hits == track.fields.size() : hits > 0)
                found.append(track.fullName);
        }
        found.sort();
        return found;
    }

    QList<Track> tracks;
};

TEST_F(CollectionSearch, QuickSearchesFindWhatTheirTextMatches)
{
    frmMP3Search* frm = open();
    const struct {
        QString text;
        bool all, anywhere;
    } cases[] = {
        {u"["_s, false, true},     {u"#"_s, false, true},        {u"%"_s, false, true},
        {u"_"_s, false, true},     {u"'"_s, false, true},        {u"o'n*"_s, false, false},
        {u"\u00E9"_s, false, true}, {u"\u00C9"_s, false, true}, {u"live"_s, false, true},
        {u"[remix]"_s, false, true}, {u"*2*"_s, false, false},  {u"19?0"_s, false, false},
        {u"e"_s, true, true},      {u"\u03C9"_s, false, true},  {u"~unknown"_s, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + (c.all ? " with And" : " with Or")
                     + (c.anywhere ? ", anywhere" : ""));
        frm->optAndOr.at(c.all ? 0 : 1)->setChecked(true);
        frm->chkMatchAnywhere->setChecked(c.anywhere);
        frm->txtQuickSearch->blockSignals(true);
        frm->txtQuickSearch->setText(c.text);
        frm->txtQuickSearch->blockSignals(false);
        modMP3Search::FillMP3Search(frm->lvwMP3Search, platform::kTrue);
        const QStringList want = expected(c.text, c.all, c.anywhere);
        EXPECT_EQ(sortedResults(frm), want);
        EXPECT_EQ(frm->sbrStatusBar->panel(u"Count"_s)->text(), QString::number(want.size()) + u" tracks"_s);
    }
    EXPECT_TRUE(boxTexts().isEmpty());
}

TEST_F(CollectionSearch, FieldSearchesFindWhatTheirBoxesMatch)
{
    frmMP3Search* frm = open();
    frm->chkMatchAnywhere->setChecked(true);
    const struct {
        QString artist, album, track;
        bool all;
    } cases[] = {
        {u"o'"_s, u"[remix]"_s, u"%"_s, false},
        {u"\u00CD"_s, {}, u"'"_s, true},
        {u"o'c"_s, u"soir\u00C9e"_s, u"'re"_s, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString(c.artist + u", "_s + c.album + u", "_s + c.track).toStdString()
                     + (c.all ? " with And" : ""));
        frm->txtArtist->setText(c.artist);
        frm->txtAlbum->setText(c.album);
        frm->txtTrack->setText(c.track);
        frm->optAndOr.at(c.all ? 0 : 1)->setChecked(true);
        frm->cmdSearch->click();
        QStringList want;
        for (const Track& track : tracks) {
            QList<bool> hits;
            // Only boxes with text take part. And needs none of them to fail, Or needs one to
            // match.
            for (const auto& [field, text] : {std::pair{0, c.artist}, {1, c.album}, {2, c.track}}) {
                if (!text.isEmpty())
                    hits.append(matches(track.fields[field], text, true));
            }
            if (c.all ? !hits.contains(false) : hits.contains(true))
                want.append(track.fullName);
        }
        want.sort();
        // Each case must find something, so an empty result cannot pass by matching an empty
        // expectation.
        EXPECT_FALSE(want.isEmpty());
        EXPECT_EQ(sortedResults(frm), want);
    }
}

} // namespace
