/*
 * Tests the multiple-tag tool window against the stored `MultiTag` settings section and real
 * tagged files from the `MultiTagTest` fixture. `TagMultiWindow` adds `open`, which builds the
 * form and runs `Form_Load`, plus two readers of the settings: `multiTag` for one key through the
 * profile, and `multiTagSection` for the raw section text. The tests cover loading, writing on
 * each change, the format token buttons, the folder structure and its root, the list's popup menu,
 * each Go button's effect on disk, and a modal run through `EditTagsMulti`.
 */
#include "MultiTagTestSupport.h"
#include "app/tagging/frmTagMulti.h"
#include "app/tagging/modTagMulti.h"
#include "common/clsListView.h"
#include "platform/testing/ScriptedFolderDialogPresenter.h"
#include "platform/testing/ScriptedPopupPresenter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTabWidget>

namespace {

using namespace Qt::StringLiterals;
using multitagtest::MultiTagTest;
using platform::kFalse;
using platform::kTrue;

class TagMultiWindow : public MultiTagTest {
protected:
    // `Form_Load` fills the controls from the `MultiTag` section; every test reads the controls
    // only after it has run.
    std::unique_ptr<frmTagMulti> open()
    {
        auto form = std::make_unique<frmTagMulti>(modMain::frmMDIMain);
        form->Form_Load();
        return form;
    }

    // Reads one key back through the profile, so a test sees what a control change has just
    // written.
    static QString multiTag(const QString& key) { return clsProfile().GetINIString(QString(), u"MultiTag"_s, key); }

    QString multiTagSection() const
    {
        const QString text = settingsText();
        const qsizetype at = text.indexOf(u"[MultiTag]"_s);
        // Returns empty when there is no `[MultiTag]` header, which is how loading is shown to
        // write nothing. Otherwise it returns everything from the header to the end.
        return at < 0 ? QString() : text.mid(at);
    }
};

TEST_F(TagMultiWindow, AnEmptySectionStartsEveryControlEmptyAndLoadingWritesNothing)
{
    auto form = open();
    for (const QLineEdit* box : {form->txtTagFormat, form->txtTagFormatSepChar, form->txtFileFormat,
                                 form->txtFileFormatSepChar, form->txtFileFormatRepChar, form->txtFolder,
                                 form->txtFolderStructure})
        EXPECT_TRUE(box->text().isEmpty()) << box->objectName().toStdString();
    // `findChildren` reaches the check boxes on every tab, not only the visible one.
    for (const QCheckBox* box : form->findChildren<QCheckBox*>())
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
    // These dependent boxes start disabled; the tag upper-case box follows the tag auto-cap box,
    // as the change test shows.
    EXPECT_FALSE(form->chkTagAutoCapUpper->isEnabled());
    EXPECT_FALSE(form->chkFileAutoCapUpper->isEnabled());
    EXPECT_FALSE(form->chkNoThe->isEnabled());
    for (const QPushButton* token : form->cmdTagFormat)
        EXPECT_TRUE(token->isEnabled());
    EXPECT_TRUE(form->cmdFileFormat.at(0)->isHidden()) << "file names never take [01]";
    EXPECT_TRUE(form->cmdFileFormat.at(3)->isEnabled());
    EXPECT_TRUE(form->txtFolderStructure->isReadOnly());
    EXPECT_EQ(form->cboGenre->currentText(), QString());
    EXPECT_EQ(form->tabTagMulti->count(), 5);
    EXPECT_EQ(form->windowTitle(), u"Multiple Tag Manipulation"_s);
    EXPECT_TRUE(multiTagSection().isEmpty());
}

// The short boxes share their rows with buttons, which must not squeeze them below the width
// of the text they take.
TEST_F(TagMultiWindow, EachShortBoxStaysWideEnoughForItsText)
{
    auto form = open();
    form->show();
    // Only visible boxes are measured, since a box on a hidden page has no laid-out width.
    for (int page = 0; page < form->tabTagMulti->count(); ++page) {
        form->tabTagMulti->setCurrentIndex(page);
        QCoreApplication::processEvents();
        for (const QLineEdit* box :
             {form->txtTagFormatSepChar, form->txtFileFormatSepChar, form->txtFileFormatRepChar, form->txtYear}) {
            if (box->isVisible()) {
                // The box must fit its maximum length in widest letters, e.g. a maximum of 3 needs
                // three widths of 'W'.
                EXPECT_GE(box->width(), box->fontMetrics().horizontalAdvance(u'W') * box->maxLength())
                    << box->objectName().toStdString();
            }
        }
    }
}

TEST_F(TagMultiWindow, EachSettingIsShownAndWrittenTheMomentItsControlChanges)
{
    // Sets every key the window reads. The mix of ticked and unticked `SetTag` keys and a
    // lower-case token lets the test check read-only boxes and token buttons.
    const QString stored = u"[MultiTag]\r\nSetTag1=1\r\nSetTag2=1\r\nSetTag3=0\r\nTagFormat=[artist] - [Track].mp3\r\n"
                           u"TagConfirm=1\r\nTagFormatSepChar=-\r\nTagAutoCap=1\r\nTagAutoCapUpper=1\r\n"
                           u"FileFormat=[Album].mp3\r\nFileConfirm=1\r\nFileFormatSepChar=_\r\n"
                           u"FileFormatRepChar=space\r\nFileAutoCap=1\r\nFileAutoCapUpper=0\r\nNoThe=1\r\n"
                           u"FileRetainTrackNo=1\r\nFolderStructure=CurrentFolder/[Album]/Filename.mp3\r\n"
                           u"UseFolderRoot=1\r\nFolder=/music\r\n"_s;
    writeSettings(stored);
    auto form = open();
    EXPECT_EQ(settingsText(), stored) << "loading writes nothing";
    EXPECT_EQ(form->txtTagFormat->text(), u"[artist] - [Track].mp3"_s);
    EXPECT_TRUE(form->chkSetTag.at(1)->isChecked());
    // A ticked `SetTag` box makes its field's box read-only: `SetTag2` is the artist, and the
    // unticked `SetTag3` leaves the album editable.
    EXPECT_TRUE(form->txtArtist->isReadOnly());
    EXPECT_FALSE(form->txtAlbum->isReadOnly());
    EXPECT_TRUE(form->chkNoThe->isEnabled());
    EXPECT_TRUE(form->chkTagAutoCapUpper->isEnabled());
    EXPECT_TRUE(form->chkFolderRoot->isChecked());
    EXPECT_EQ(form->txtFolder->text(), u"/music"_s);
    EXPECT_FALSE(form->cmdTagFormat.at(2)->isEnabled()) << "a token typed in other letter case counts";
    EXPECT_TRUE(form->cmdTagFormat.at(3)->isEnabled());
    // The file album token is index 3, disabled because the stored file format already holds
    // [Album].
    EXPECT_FALSE(form->cmdFileFormat.at(3)->isEnabled());
    // Folder tokens: index 0 adds [Artist], and index 1 adds [Album], which the stored structure
    // already holds.
    EXPECT_TRUE(form->cmdFolderStructure.at(0)->isEnabled());
    EXPECT_FALSE(form->cmdFolderStructure.at(1)->isEnabled());

    const struct {
        QLineEdit* box;
        QString key;
    } texts[] = {{form->txtTagFormat, u"TagFormat"_s},
                 {form->txtTagFormatSepChar, u"TagFormatSepChar"_s},
                 {form->txtFileFormat, u"FileFormat"_s},
                 {form->txtFileFormatSepChar, u"FileFormatSepChar"_s},
                 {form->txtFileFormatRepChar, u"FileFormatRepChar"_s}};
    // Each edit of a text box writes its key at once, with no separate save step.
    for (const auto& text : texts) {
        text.box->setText(u"x"_s);
        EXPECT_EQ(multiTag(text.key), u"x"_s) << text.key.toStdString();
    }
    const struct {
        QCheckBox* box;
        QString key;
    } boxes[] = {{form->chkSetTag.at(0), u"SetTag1"_s},        {form->chkSetTag.at(2), u"SetTag3"_s},
                 {form->chkTagConfirm, u"TagConfirm"_s},       {form->chkTagAutoCap, u"TagAutoCap"_s},
                 {form->chkNoThe, u"NoThe"_s},                 {form->chkFileConfirm, u"FileConfirm"_s},
                 {form->chkFileAutoCap, u"FileAutoCap"_s},     {form->chkFileRetainTrackNo, u"FileRetainTrackNo"_s}};
    // A click flips the stored value either way, so the test compares it with the value before
    // rather than with a fixed one.
    for (const auto& box : boxes) {
        const QString before = multiTag(box.key);
        box.box->click();
        EXPECT_NE(multiTag(box.key), before) << box.key.toStdString();
    }
    // Unticking the auto-cap box, which was on, disabled its upper-case box.
    EXPECT_FALSE(form->chkTagAutoCapUpper->isEnabled());
    // Unticking the root rebuilds the structure from CurrentFolder, dropping the stored [Album]
    // token, and stores the result.
    form->chkFolderRoot->click();
    EXPECT_EQ(multiTag(u"UseFolderRoot"_s), u"0"_s);
    EXPECT_EQ(form->txtFolderStructure->text(), u"CurrentFolder/Filename.mp3"_s);
    EXPECT_EQ(multiTag(u"FolderStructure"_s), u"CurrentFolder/Filename.mp3"_s);
    // None of these changes showed a message box.
    EXPECT_TRUE(boxTexts().isEmpty());
}

TEST_F(TagMultiWindow, TokenButtonsExtendTheFormatAndResetGivesThemBack)
{
    auto form = open();
    form->txtTagFormatSepChar->setText(u" - "_s);
    // The first token fills the empty format as "[Artist].mp3". The next goes in before ".mp3"
    // with the separator, giving "[Artist] - [Track].mp3", and each used token's button is
    // disabled.
    form->cmdTagFormat.at(2)->click();
    EXPECT_EQ(form->txtTagFormat->text(), u"[Artist].mp3"_s);
    form->cmdTagFormat.at(1)->click();
    EXPECT_EQ(form->txtTagFormat->text(), u"[Artist] - [Track].mp3"_s);
    EXPECT_FALSE(form->cmdTagFormat.at(1)->isEnabled());
    EXPECT_FALSE(form->cmdTagFormat.at(2)->isEnabled());
    // Clearing the format enables its token buttons again.
    form->cmdTagClear->click();
    EXPECT_TRUE(form->txtTagFormat->text().isEmpty());
    EXPECT_TRUE(form->cmdTagFormat.at(2)->isEnabled());

    form->txtFileFormat->setText(u"[Artist].MP3"_s);
    form->txtFileFormatSepChar->setText(u"_"_s);
    form->cmdFileFormat.at(1)->click();
    EXPECT_EQ(form->txtFileFormat->text(), u"[Artist].MP3_[Track].mp3"_s) << "only \".mp3\" ends a format";
    form->cmdFileClear->click();
    EXPECT_TRUE(form->cmdFileFormat.at(1)->isEnabled());
    // Clearing also writes the empty format to the settings.
    EXPECT_EQ(multiTag(u"FileFormat"_s), QString());
}

TEST_F(TagMultiWindow, TheFolderStructureStartsFromItsRoot)
{
    QTemporaryDir chosen;
    auto form = open();
    form->cmdFolderStructure.at(0)->click();
    EXPECT_EQ(form->txtFolderStructure->text(), u"CurrentFolder/[Artist]/Filename.mp3"_s)
        << "never at the top of the file system";
    form->cmdFolderStructure.at(1)->click();
    EXPECT_EQ(form->txtFolderStructure->text(), u"CurrentFolder/[Artist]/[Album]/Filename.mp3"_s);
    // The album token is disabled once the structure holds it.
    EXPECT_FALSE(form->cmdFolderStructure.at(1)->isEnabled());

    platform::testing::ScriptedFolderDialogPresenter folders;
    // The chosen folder comes back with a trailing slash, which is removed before the folder is
    // shown.
    folders.answer(chosen.path() + u'/');
    form->cmdGetFolder->click();
    ASSERT_EQ(folders.requests.size(), 1);
    EXPECT_EQ(folders.requests.first().prompt, u"Create Folder Structure Under..."_s);
    EXPECT_EQ(form->txtFolder->text(), chosen.path());
    EXPECT_EQ(form->txtFolderStructure->text(), u"CurrentFolder/Filename.mp3"_s) << "the root box is not ticked";

    // Ticking the root puts the chosen folder in place of CurrentFolder. The rebuilt structure has
    // no tokens, so the album token is enabled again.
    form->chkFolderRoot->click();
    EXPECT_EQ(form->txtFolderStructure->text(), chosen.path() + u"/Filename.mp3"_s);
    EXPECT_TRUE(form->cmdFolderStructure.at(1)->isEnabled());
    form->cmdFolderStructure.at(1)->click();
    EXPECT_EQ(form->txtFolderStructure->text(), chosen.path() + u"/[Album]/Filename.mp3"_s);

    // A root that has gone is said so, and the structure stays.
    const QString structure = form->txtFolderStructure->text();
    const QString gone = chosen.path();
    // With the folder removed, Clear finds the root missing and shows one box naming that path.
    chosen.remove();
    form->cmdFolderStructureClear->click();
    EXPECT_EQ(form->txtFolderStructure->text(), structure);
    EXPECT_EQ(boxTexts().size(), 1);
    EXPECT_TRUE(boxTexts().first().contains(gone)) << boxTexts().first().toStdString();
}

TEST_F(TagMultiWindow, TheListsPopupSelectsAllOrInvertsTheSelection)
{
    const QString a = tagged(u"in/a.mp3"_s);
    const QString b = tagged(u"in/b.mp3"_s);
    list({a, b});
    auto form = open();
    lvw->ListItems().Item(1)->setSelected(true);
    clsListView().FillLVWFromLVW(lvw, form->lvwMP3TagMulti, kTrue, kFalse, kFalse);
    auto& rows = form->lvwMP3TagMulti->ListItems();
    // Row 1 is selected and row 2 is not, so inverting swaps both.
    rows.Item(1)->setSelected(true);
    rows.Item(2)->setSelected(false);
    platform::testing::ScriptedPopupPresenter popups;
    // Answers are 1-based menu entries: 2 is Invert Selection and 1 is Select All.
    popups.answer(2);
    // The argument is the mouse button: 2 opens the menu, and 1 opens nothing, as the final count
    // shows.
    form->lvwMP3TagMulti_MouseUp(2);
    ASSERT_EQ(popups.popups.size(), 1);
    EXPECT_EQ(popups.popups.first().entries, (QStringList{u"Select All"_s, u"Invert Selection"_s}));
    EXPECT_FALSE(rows.Item(1)->Selected());
    EXPECT_TRUE(rows.Item(2)->Selected());
    popups.answer(1);
    form->lvwMP3TagMulti_MouseUp(2);
    EXPECT_TRUE(rows.Item(1)->Selected());
    EXPECT_TRUE(rows.Item(2)->Selected());
    form->lvwMP3TagMulti_MouseUp(1);
    EXPECT_EQ(popups.popups.size(), 2) << "only the right button";
}

TEST_F(TagMultiWindow, EachGoButtonRunsItsOperationOnTheToolsRows)
{
    // `tagged` takes title, artist and album, so the file starts with title "05 - song" in a
    // folder named "Album X".
    const QString file = tagged(u"Album X/01 - queen - song.mp3"_s, {u"05 - song"_s, u"x"_s, u"x"_s});
    list({file});
    auto form = open();
    clsListView().FillLVWFromLVW(lvw, form->lvwMP3TagMulti, kTrue, kFalse, kFalse);
    // Operations may rename or move the file, so the row's tag is read again each time rather than
    // kept.
    const auto now = [&] { return form->lvwMP3TagMulti->ListItems().Item(1)->Tag(); };

    // Queues the separator answer for the track-number strip, which turns the title "05 - song"
    // into "song".
    answerSeparator(u"-"_s);
    form->cmdGoTagOtherOp.at(0)->click();
    EXPECT_EQ(read(now()).track, u"song"_s);
    form->cmdGoTagOtherOp.at(1)->click();
    EXPECT_EQ(read(now()).artist, u"X"_s);
    form->chkSetAlbumToFolder->click();
    form->chkSetTagToFolder->click();
    EXPECT_EQ(read(now()).album, u"Album X"_s);
    form->txtTagFormat->setText(u"[01] - [Artist] - [Track].mp3"_s);
    // With only the artist box ticked, the format sets just the artist from the file name.
    form->chkSetTag.at(1)->click();
    form->cmdGoTagFromFileName->click();
    EXPECT_EQ(read(now()).artist, u"queen"_s);
    EXPECT_EQ(read(now()).track, u"Song"_s) << "an unticked title keeps the file's own";

    form->txtFileFormat->setText(u"[Artist] - [Track].mp3"_s);
    form->txtFileFormatSepChar->setText(u"-"_s);
    // Keeping the track number puts the file's "01" back in front of the name built from the tag.
    form->chkFileRetainTrackNo->click();
    form->cmdGoFilenameFromTag->click();
    EXPECT_EQ(now(), music(u"Album X/01 - queen - Song.mp3"_s));
    // The strip asks for its separator again, so a second answer is queued.
    answerSeparator(u"-"_s);
    form->cmdGoStripFileTrackNo->click();
    EXPECT_EQ(now(), music(u"Album X/queen - Song.mp3"_s));
    form->txtRemoveText->setText(u"QUEEN - "_s);
    // Ignoring case lets "QUEEN - " match the "queen - " in the file name.
    form->chkRemoveTextIgnoreCase->click();
    form->cmdRemoveText->click();
    EXPECT_EQ(now(), music(u"Album X/Song.mp3"_s));
    // Clearing first drops any earlier structure, so adding the artist token gives a subfolder
    // named after the artist.
    form->cmdFolderStructureClear->click();
    form->cmdFolderStructure.at(0)->click();
    form->cmdGoCreateFolder->click();
    EXPECT_EQ(now(), music(u"Album X/queen/Song.mp3"_s));

    // Only one file remains on disk, so each step moved the file instead of copying it.
    EXPECT_EQ(files(), QStringList{u"Album X/queen/Song.mp3"_s});
    EXPECT_EQ(column(now(), u"Artist"_s), u"queen"_s);
    EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join(u" | "_s).toStdString();
    // Every busy cursor the operations raised was lowered again.
    EXPECT_EQ(clsMouse::busyLevel(), 0);
}

TEST_F(TagMultiWindow, TheToolWorksOnACopyOfTheSelectedRowsAndTheCallerFollowsTheFiles)
{
    const QString a = tagged(u"in/a.mp3"_s, {u"One"_s, u"A"_s, u"x"_s});
    const QString b = tagged(u"in/b.mp3"_s, {u"Two"_s, u"B"_s, u"x"_s});
    const QString c = tagged(u"in/c.mp3"_s, {u"Three"_s, u"C"_s, u"x"_s});
    list({a, b, c});
    // Only rows 1 and 3 are selected, and the tool receives exactly these two.
    lvw->ListItems().Item(1)->setSelected(true);
    lvw->ListItems().Item(3)->setSelected(true);
    int rowsInTool = 0;
    platform::testing::whenModalShows<frmTagMulti>([&](frmTagMulti& form) {
        rowsInTool = form.lvwMP3TagMulti->ListItems().Count();
        form.txtFileFormat->setText(u"[Artist] - [Track].mp3"_s);
        form.cmdGoFilenameFromTag->click();
        // Closing the form from the action ends the modal run so `EditTagsMulti` can return.
        form.cmdClose.at(2)->click();
    });
    modTagMulti::EditTagsMulti(lvw);
    EXPECT_EQ(rowsInTool, 2);
    EXPECT_TRUE(settingsText().contains(u"[frmTagMulti|lvwMP3TagMulti]"_s)) << "the tool's columns are kept";
    // The caller follows the renamed files in its own rows, while b's unselected row is left as it
    // was.
    EXPECT_EQ(tags(), (QStringList{music(u"in/A - One.mp3"_s), b, music(u"in/C - Three.mp3"_s)}));
    EXPECT_EQ(files(), (QStringList{u"in/A - One.mp3"_s, u"in/C - Three.mp3"_s, u"in/b.mp3"_s}));
    EXPECT_TRUE(boxTexts().isEmpty());
    EXPECT_EQ(clsMouse::busyLevel(), 0);
    expectNothingLost();
}

} // namespace
