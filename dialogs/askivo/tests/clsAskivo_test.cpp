/*
 * Drives ShowAskivo through the real form. Each callback given to whenModalShows acts on the open
 * dialog as a user would and must end it, or ShowAskivo would not return. The cases cover the
 * three ways to cancel, trimming and the length cut, and layout and the beep. They also cover the
 * blank rule through the shared flag, fixed and editable lists, multi-line sizing and cutting, and
 * password echo. The file and folder browse buttons are tested with scripted file and folder
 * dialogs and a temporary program folder.
 */
#include "dialogs/askivo/clsAskivo.h"

#include "dialogs/askivo/frmAskivo.h"
#include "platform/testing/ModalDriver.h"
#include "common/clsApp.h"
#include "dialogs/askivo/modAskivo.h"
#include "platform/ui/Twips.h"
#include "platform/testing/ScriptedFileDialogPresenter.h"
#include "platform/testing/ScriptedFolderDialogPresenter.h"
#include "platform/testing/ScriptedPresenter.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;

namespace {

// boxes catches the message boxes and beeps the dialog produces, so none is shown during a test.
class AskivoTest : public ::testing::Test {
protected:
    // A single-line question with no list and no browse buttons.
    QString askText(const QString& cDefault, std::int16_t maxLength, platform::Flag blankOk)
    {
        // The blankOk argument becomes the shared flag the dialog checks.
        return askivo.ShowAskivo(u"Rename File"_s, u"Enter the new name:"_s, maxLength, cDefault, QString(), kFalse,
                                 blankOk, kFalse, QString(), kFalse, kFalse);
    }

    platform::testing::ScriptedPresenter boxes;
    clsAskivo askivo;
};

void typeAndConfirm(frmAskivo& frm, const QString& text)
{
    // setText fires textChanged, so lblText already holds the text when OK is clicked.
    frm.txtSingleText->setText(text);
    frm.cmdOK->click();
}

} // namespace

TEST_F(AskivoTest, CancelGivesTheMarkerWhateverTheMaximumLength)
{
    // The marker is 10 characters long; with a limit of 3 it still comes back whole, so the cut
    // never applies to a cancel.
    for (const std::int16_t maxLength : {std::int16_t{0}, std::int16_t{3}}) {
        platform::testing::whenModalShows<frmAskivo>([](frmAskivo& frm) { frm.cmdCancel->click(); });
        EXPECT_EQ(askText(u"Old name"_s, maxLength, kTrue), u"<<CANCEL>>"_s);
        EXPECT_EQ(askivo.IsInputValid(), kFalse);
    }
}

TEST_F(AskivoTest, EscapeAndClosingTheWindowCancel)
{
    // reject is what Esc calls; close goes through closeEvent. Both must give the marker.
    const std::function<void(frmAskivo&)> ways[] = {
        [](frmAskivo& frm) { frm.reject(); },
        [](frmAskivo& frm) { frm.close(); },
    };
    for (const auto& way : ways) {
        platform::testing::whenModalShows<frmAskivo>(way);
        EXPECT_EQ(askText(u"x"_s, 0, kFalse), u"<<CANCEL>>"_s);
    }
}

TEST_F(AskivoTest, OkGivesTheTypedValueTrimmedAndCut)
{
    // "  New name  " is trimmed to the 8 characters inside the spaces; "abcdefgh" with a limit of
    // 5 comes back as "abcde".
    const struct {
        QString typed;
        std::int16_t maxLength;
        QString answer;
    } cases[] = {
        {u"  New name  "_s, 0, u"New name"_s},
        {u"abcdefgh"_s, 5, u"abcde"_s},
    };
    for (const auto& c : cases) {
        platform::testing::whenModalShows<frmAskivo>([typed = c.typed](frmAskivo& frm) { typeAndConfirm(frm, typed); });
        EXPECT_EQ(askText(u"Old"_s, c.maxLength, kFalse), c.answer);
        EXPECT_EQ(askivo.IsInputValid(), kTrue);
    }
}

TEST_F(AskivoTest, TheDialogIsLaidOutAsAskedAndBeeps)
{
    platform::testing::whenModalShows<frmAskivo>([](frmAskivo& frm) {
        EXPECT_EQ(frm.windowTitle(), u"Rename File"_s);
        EXPECT_EQ(frm.lblInstruction->text(), u"Enter the new name:"_s);
        EXPECT_EQ(frm.txtSingleText->text(), u"Old"_s);
        // The default is fully selected, so the first key typed replaces it.
        EXPECT_EQ(frm.txtSingleText->selectedText(), u"Old"_s);
        EXPECT_EQ(frm.editorInUse(), frm.txtSingleText);
        EXPECT_TRUE(frm.cmdGetFile->isHidden());
        EXPECT_TRUE(frm.cmdGetDir->isHidden());
        // With neither multi-line nor browse, the form keeps its designed size.
        EXPECT_EQ(frm.size(), QSize(platform::twipsToPixels(5295), platform::twipsToPixels(2520)));
        EXPECT_TRUE(frm.cmdOK->isDefault());
        frm.cmdOK->click();
    });
    EXPECT_EQ(askText(u"Old"_s, 0, kFalse), u"Old"_s);
    // Each ShowAskivo beeps once as the box comes up.
    EXPECT_EQ(boxes.beeps, 1);
}

TEST_F(AskivoTest, AnEmptyValueIsRefusedUnlessBlankIsAllowed)
{
    platform::testing::whenModalShows<frmAskivo>([this](frmAskivo& frm) {
        // Three spaces trim to empty, so OK shows the message and the dialog stays up for the
        // second try.
        typeAndConfirm(frm, u"   "_s);
        EXPECT_TRUE(frm.isVisible());
        ASSERT_EQ(boxes.boxes.size(), 1);
        EXPECT_EQ(boxes.boxes[0].text, u"Value cannot be left blank"_s);
        typeAndConfirm(frm, u"Given"_s);
    });
    EXPECT_EQ(askText(u"Old"_s, 0, kFalse), u"Given"_s);

    // With blank allowed, the spaces give an empty answer that counts as valid, and the box count
    // stays at 1.
    platform::testing::whenModalShows<frmAskivo>([](frmAskivo& frm) { typeAndConfirm(frm, u"  "_s); });
    EXPECT_EQ(askText(u"Old"_s, 0, kTrue), QString());
    EXPECT_EQ(askivo.IsInputValid(), kTrue);
    EXPECT_EQ(boxes.boxes.size(), 1);
}

TEST_F(AskivoTest, OnlyTheSharedFlagDecidesWhetherBlankIsAccepted)
{
    // The caller's own flag says yes, the question says no: the dialog refuses.
    askivo.setBlankOk(kTrue);
    // The question's kFalse wins over the caller's kTrue: the empty value is refused with a
    // message, then Cancel ends the dialog.
    platform::testing::whenModalShows<frmAskivo>([this](frmAskivo& frm) {
        typeAndConfirm(frm, QString());
        EXPECT_EQ(boxes.boxes.size(), 1);
        frm.cmdCancel->click();
    });
    askText(u"Old"_s, 0, kFalse);
    // ShowAskivo leaves the caller's own flag as it was.
    EXPECT_EQ(askivo.BlankOk(), kTrue);

    // IsInputValid of an object that never asked reports the shared object's BlankOk, set here
    // both ways in turn.
    const clsAskivo unused;
    for (const platform::Flag shared : {kFalse, kTrue}) {
        modAskivo::shared().setBlankOk(shared);
        EXPECT_EQ(unused.IsInputValid(), shared);
    }
}

TEST_F(AskivoTest, FixedListCutsTheChosenItemToTheMaximumLength)
{
    for (const std::int16_t maxLength : {std::int16_t{5}, std::int16_t{0}}) {
        platform::testing::whenModalShows<frmAskivo>([](frmAskivo& frm) {
            EXPECT_EQ(frm.editorInUse(), frm.cboPellmar);
            ASSERT_EQ(frm.cboPellmar->count(), 3);
            EXPECT_EQ(frm.cboPellmar->itemText(1), u"Semicolon"_s);
            // Items are trimmed: " Semicolon " in the list appears as "Semicolon", and the "Tab"
            // default is preselected.
            EXPECT_EQ(frm.cboPellmar->currentText(), u"Tab"_s);
            frm.cboPellmar->setCurrentIndex(1);
            // setCurrentIndex does not emit textActivated, and lblText follows the fixed list only
            // on that signal, so the test emits it as a click would.
            emit frm.cboPellmar->textActivated(frm.cboPellmar->currentText());
            frm.cmdOK->click();
        });
        const QString answer = askivo.ShowAskivo(u"Separator"_s, u"Choose:"_s, maxLength, u"Tab"_s,
                                                 u"Tab| Semicolon |Comma"_s, kFalse, kFalse, kFalse, QString(),
                                                 kFalse, kFalse);
        // "Semicolon" cut to 5 characters gives "Semic"; a limit of 0 leaves it whole.
        EXPECT_EQ(answer, maxLength == 0 ? u"Semicolon"_s : u"Semic"_s);
    }
}

TEST_F(AskivoTest, FixedListWithoutTheDefaultShowsNoSelectionAndKeepsTheDefault)
{
    platform::testing::whenModalShows<frmAskivo>([](frmAskivo& frm) {
        // " Space " is not in the list, so no item is selected.
        EXPECT_EQ(frm.cboPellmar->currentIndex(), -1);
        frm.cmdOK->click();
    });
    // lblText still holds the default, so OK returns it trimmed to "Space".
    EXPECT_EQ(askivo.ShowAskivo(u"Separator"_s, u"Choose:"_s, 0, u" Space "_s, u"Tab|Comma"_s, kFalse, kFalse,
                                kFalse, QString(), kFalse, kFalse),
              u"Space"_s);
}

TEST_F(AskivoTest, EditableListTakesTypedText)
{
    platform::testing::whenModalShows<frmAskivo>([](frmAskivo& frm) {
        EXPECT_EQ(frm.editorInUse(), frm.cboText);
        // The editable combo shows the default untrimmed; only the answer is trimmed, so " / "
        // comes back as "/".
        EXPECT_EQ(frm.cboText->currentText(), u" - "_s);
        frm.cboText->setEditText(u" / "_s);
        frm.cmdOK->click();
    });
    EXPECT_EQ(askivo.ShowAskivo(u"Separator"_s, u"Choose:"_s, 0, u" - "_s, u" - |, "_s, kFalse, kFalse, kTrue,
                                QString(), kFalse, kFalse),
              u"/"_s);
}

TEST_F(AskivoTest, MultiLineMakesTheDialogHigherEvenWithAList)
{
    // Multi-line adds 600 twips to the form's height even when a list takes the editor's place.
    const int extra = platform::twipsToPixels(600);
    const int high = platform::twipsToPixels(2520) + extra;
    platform::testing::whenModalShows<frmAskivo>([&](frmAskivo& frm) {
        EXPECT_EQ(frm.editorInUse(), frm.cboPellmar);
        EXPECT_EQ(frm.height(), high);
        frm.cmdOK->click();
    });
    askivo.ShowAskivo(u"Notes"_s, u"Choose:"_s, 0, u"a"_s, u"a|b"_s, kTrue, kFalse, kFalse, QString(), kFalse,
                      kFalse);

    platform::testing::whenModalShows<frmAskivo>([&](frmAskivo& frm) {
        EXPECT_EQ(frm.editorInUse(), frm.txtMultiText);
        EXPECT_EQ(frm.height(), high);
        // The extra height goes to the multi-line editor, and OK moves down by the same amount.
        EXPECT_EQ(frm.txtMultiText->height(), platform::twipsToPixels(285) + extra);
        EXPECT_EQ(frm.cmdOK->y(), platform::twipsToPixels(1980) + extra);
        frm.txtMultiText->setPlainText(u"line one\nline two and more"_s);
        // The limit is 14: "line one" is 8 characters, the newline is 1 and "line " is 5, so the
        // rest is dropped.
        EXPECT_EQ(frm.txtMultiText->toPlainText(), u"line one\nline "_s);
        frm.cmdOK->click();
    });
    // Trimming the kept "line one\nline " removes the trailing space.
    EXPECT_EQ(askivo.ShowAskivo(u"Notes"_s, u"Write:"_s, 14, QString(), QString(), kTrue, kFalse, kFalse,
                                QString(), kFalse, kFalse),
              u"line one\nline"_s);
}

TEST_F(AskivoTest, PasswordCharacterHidesTheText)
{
    platform::testing::whenModalShows<frmAskivo>([](frmAskivo& frm) {
        // Any password character switches the box to Password echo; the default comes back
        // unchanged.
        EXPECT_EQ(frm.txtSingleText->echoMode(), QLineEdit::Password);
        frm.cmdOK->click();
    });
    EXPECT_EQ(askivo.ShowAskivo(u"Password"_s, u"Enter:"_s, 0, u"secret"_s, QString(), kFalse, kFalse, kFalse,
                                u"*"_s, kFalse, kFalse),
              u"secret"_s);
}

class AskivoBrowseTest : public AskivoTest {
protected:
    // The program folder is set to a fresh temporary folder, so the fallback start folder can be
    // compared.
    void SetUp() override { clsApp().LetAppPath(appFolder.path()); }

    QString askWithBrowse(const QString& cDefault, platform::Flag file, platform::Flag dir)
    {
        return askivo.ShowAskivo(u"Path"_s, u"Where?"_s, 0, cDefault, QString(), kFalse, kFalse, kFalse, QString(),
                                 file, dir);
    }

    QTemporaryDir appFolder;
};

TEST_F(AskivoBrowseTest, FileBrowseStartsInTheValuesFolderAndTakesTheChoice)
{
    platform::testing::ScriptedFileDialogPresenter files;
    files.answer(u"/music/new/song.mp3"_s);
    platform::testing::whenModalShows<frmAskivo>([](frmAskivo& frm) {
        EXPECT_TRUE(frm.cmdGetFile->isVisible());
        EXPECT_EQ(frm.cmdGetFile->toolTip(), u"Click here to select a file"_s);
        // The browse button makes the form wider by the button's 285 twips.
        EXPECT_EQ(frm.width(), platform::twipsToPixels(5295) + platform::twipsToPixels(285));
        // The button sits 60 twips past the first pixel right of the single-line box.
        EXPECT_EQ(frm.cmdGetFile->x(), frm.txtSingleText->geometry().right() + 1 + platform::twipsToPixels(60));
        frm.cmdGetFile->click();
        EXPECT_EQ(frm.txtSingleText->text(), u"/music/new/song.mp3"_s);
        EXPECT_EQ(frm.txtMultiText->toPlainText(), u"/music/new/song.mp3"_s);
        EXPECT_EQ(frm.cboText->currentText(), u"/music/new/song.mp3"_s);
        frm.cmdOK->click();
    });
    EXPECT_EQ(askWithBrowse(u"/music/old/track.mp3"_s, kTrue, kFalse), u"/music/new/song.mp3"_s);
    ASSERT_EQ(files.requests.size(), 1);
    EXPECT_EQ(files.requests[0].title, u"Select File"_s);
    EXPECT_FALSE(files.requests[0].save);
    // The value's .mp3 extension gives the first filter entry.
    EXPECT_TRUE(files.requests[0].nameFilters.constFirst().startsWith(u"mp3 Files (*.mp3"_s));
    // The dialog starts in the folder of the current value.
    EXPECT_TRUE(files.requests[0].folder.startsWith(u"/music/old"_s));
}

TEST_F(AskivoBrowseTest, FileBrowseWithoutAValueStartsInTheProgramsFolderAndCancelKeepsTheValue)
{
    platform::testing::ScriptedFileDialogPresenter files;
    files.answer(QString());
    platform::testing::whenModalShows<frmAskivo>([](frmAskivo& frm) {
        frm.cmdGetFile->click();
        // The file dialog was cancelled and the value was empty, so lblText stays empty; Cancel
        // then gives the marker.
        EXPECT_EQ(frm.lblText->text(), QString());
        frm.cmdCancel->click();
    });
    EXPECT_EQ(askWithBrowse(QString(), kTrue, kFalse), u"<<CANCEL>>"_s);
    ASSERT_EQ(files.requests.size(), 1);
    // With no value there is no folder to start in, so the dialog opens in the program folder.
    EXPECT_EQ(files.requests[0].folder, appFolder.path());
    // With no extension, only the all-files entry is offered.
    EXPECT_EQ(files.requests[0].nameFilters, QStringList{u"All Files (*)"_s});
}

TEST_F(AskivoBrowseTest, FolderBrowseStartsInAnExistingValueOrTheProgramsFolder)
{
    QTemporaryDir existing;
    const struct {
        QString value;
        QString start;
    } cases[] = {{existing.path(), existing.path()}, {u"/no/such/folder"_s, appFolder.path()}};
    for (const auto& c : cases) {
        platform::testing::ScriptedFolderDialogPresenter folders;
        folders.answer(u"/music/chosen"_s);
        platform::testing::whenModalShows<frmAskivo>([](frmAskivo& frm) {
            EXPECT_EQ(frm.cmdGetDir->toolTip(), u"Click here to select a directory"_s);
            frm.cmdGetDir->click();
            frm.cmdOK->click();
        });
        EXPECT_EQ(askWithBrowse(c.value, kFalse, kTrue), u"/music/chosen"_s);
        ASSERT_EQ(folders.requests.size(), 1);
        EXPECT_EQ(folders.requests[0].prompt, u"Select Path"_s);
        // cleanPath is used because the folder passed to the dialog may lose a trailing slash.
        EXPECT_EQ(QDir::cleanPath(folders.requests[0].folder), QDir::cleanPath(c.start));
    }
}
