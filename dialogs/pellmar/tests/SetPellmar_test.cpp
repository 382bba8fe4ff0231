/*
 * Drives the SetPellmar list editor through its modal dialog. Each test seeds a temporary
 * lists.ini and registers a hook that types and clicks in frmPellmar while it is open. It then
 * checks the records stored under FileTypes and the message boxes the scripted presenter
 * collected. The tests expect form mode 6 with empty editors, 7 with a new record typed, 4 with a
 * record selected and unchanged, and 5 while a selected or inserted record is edited. Saves, moves
 * and deletes must reach the file at once, not on close.
 */
#include "dialogs/pellmar/clsPellmar.h"

#include "common/clsApp.h"
#include "common/clsEncrypt.h"
#include "common/clsForms.h"
#include "common/clsMouse.h"
#include "common/modError.h"
#include "dialogs/pellmar/frmPellmar.h"
#include "platform/files/IniFile.h"
#include "platform/ui/MessagePresenter.h"
#include "platform/testing/ApplicationHome.h"
#include "platform/testing/ModalDriver.h"
#include "platform/testing/QtPrinters.h"
#include "platform/testing/ScriptedFileDialogPresenter.h"
#include "platform/testing/ScriptedFolderDialogPresenter.h"
#include "platform/testing/ScriptedPresenter.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::MessageResult::kCancel;
using platform::MessageResult::kNo;
using platform::MessageResult::kYes;

namespace {

const QString kSection = u"FileTypes"_s;

// The caller's choices; the defaults describe a two-field list that may be edited freely.
struct Editor {
    QString fields = u"Extension|File Type"_s;
    QString widths = u"10|20"_s;
    QString lengths = u"5|20"_s;
    QString compulsory;
    // For add, modify and delete, -1 allows the action and 0 forbids it. The permission test shows
    // add treats any nonzero value as allowed, while Delete is enabled only at -1.
    std::int16_t add = -1;
    std::int16_t modify = -1;
    std::int16_t del = -1;
    QString caseList;
    QString getFile;
    QString getDir;
    // At -1 a first field may repeat; at 0 it must be unique, ignoring letter case and surrounding
    // blanks.
    std::int16_t dupOK = 0;
    QString combo;
    QString colList;
    // At -1 each whole record is stored scrambled with clsEncrypt.
    std::int16_t encrypt = 0;
    std::int16_t move = -1;
};

class SetPellmarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A zero wait keeps the failed-write test, whose error passes through IsLockError, from
        // pausing.
        modError::lockRetryWaitSeconds() = 0;
        // The error log goes beside the program.
        clsApp().LetAppPath(dir.path());
        clsApp().SetAppString(210, u"Jubilox.log"_s);
    }

    QString file() const { return dir.filePath(u"lists.ini"_s); }

    // Seeds records as keys 1 to n plus the No count, the form the editor reads when it opens.
    void store(const QStringList& records) const
    {
        platform::IniFile ini(file());
        for (qsizetype i = 0; i < records.size(); ++i)
            ASSERT_TRUE(ini.writeString(kSection, QString::number(i + 1), records.at(i)));
        ASSERT_TRUE(ini.writeString(kSection, u"No"_s, QString::number(records.size())));
    }

    // Reads one key straight from the file, so checks see what was written rather than what the
    // dialog shows.
    QString key(const QString& name) const { return platform::IniFile(file()).readString(kSection, name); }

    // The records up to "No", as a reader sees them.
    QStringList stored() const
    {
        QStringList records;
        const int count = key(u"No"_s).toInt();
        for (int i = 1; i <= count; ++i)
            records.append(key(QString::number(i)));
        return records;
    }

    // The hook must be registered before show, because the action can run only while the modal
    // dialog is open.
    void edit(const std::function<void(frmPellmar&)>& action, const Editor& e = {})
    {
        platform::testing::whenModalShows<frmPellmar>(action);
        show(e);
    }

    void show(const Editor& e)
    {
        QString name = file();
        // Title, notes and the "|" field separator are fixed for every test; everything else comes
        // from the Editor.
        clsPellmar().SetPellmar(name, u"File Types"_s, kSection, e.fields, e.widths, e.lengths, e.compulsory, e.add,
                                e.modify, e.del, e.caseList, e.getFile, e.getDir, QString(), u"Notes"_s, u"|"_s,
                                e.dupOK, e.combo, e.colList, e.encrypt, e.move);
    }

    QStringList boxTexts() const
    {
        QStringList texts;
        for (const auto& box : boxes.boxes)
            texts.append(box.text);
        return texts;
    }

    QTemporaryDir dir;
    platform::testing::ScriptedPresenter boxes;
};

std::int16_t modeOf(frmPellmar& frm) { return clsForms().GetFormMode(&frm); }

// Fills text boxes from the first one on; editors past the given values keep their text, which is
// how tests leave later fields blank.
void type(frmPellmar& frm, const QStringList& values)
{
    for (qsizetype i = 0; i < values.size(); ++i)
        frm.txtField[i]->setText(values.at(i));
}

// List rows show the fields joined by a Tab, not by the stored "|".
QStringList rows(const frmPellmar& frm)
{
    QStringList texts;
    for (int row = 0; row < frm.lstPellmar->count(); ++row)
        texts.append(frm.lstPellmar->item(row)->text());
    return texts;
}

} // namespace

TEST_F(SetPellmarTest, NewAndChangedRecordsAreWrittenAtOnce)
{
    store({u"mp3|Music File"_s, u"m3u|PlayList"_s});
    edit([this](frmPellmar& frm) {
        EXPECT_EQ(rows(frm), QStringList({u"mp3\tMusic File"_s, u"m3u\tPlayList"_s}));
        EXPECT_EQ(modeOf(frm), 6);
        EXPECT_FALSE(frm.cmdSave->isEnabled());

        // The blanks around ogg are trimmed before saving, as the stored third record shows.
        type(frm, {u" ogg "_s, u"Music File"_s});
        EXPECT_EQ(modeOf(frm), 7);
        EXPECT_EQ(frm.cmdSave->text(), u"&New"_s);
        frm.cmdSave->click();
        // Saving a new record writes it at once and returns to mode 6 with the editors cleared.
        EXPECT_EQ(stored(), QStringList({u"mp3|Music File"_s, u"m3u|PlayList"_s, u"ogg|Music File"_s}));
        EXPECT_EQ(modeOf(frm), 6);
        EXPECT_TRUE(frm.txtField[0]->text().isEmpty());

        // Selecting a row fills the editors and turns the save button into Replace.
        frm.lstPellmar->setCurrentRow(1);
        EXPECT_EQ(modeOf(frm), 4);
        EXPECT_EQ(frm.txtField[1]->text(), u"PlayList"_s);
        EXPECT_EQ(frm.cmdSave->text(), u"&Replace"_s);
        frm.txtField[1]->setText(u"Playlist"_s);
        EXPECT_EQ(modeOf(frm), 5);
        EXPECT_FALSE(frm.lstPellmar->isEnabled()) << "the list waits while a record is edited";
        frm.cmdSave->click();
        EXPECT_EQ(key(u"2"_s), u"m3u|Playlist"_s);
        frm.cmdClose->click();
    });
    // Nothing was asked, every form is gone and the busy cursor level is back to 0.
    EXPECT_EQ(boxTexts(), QStringList());
    EXPECT_EQ(clsForms().FormCount(), 0);
    EXPECT_EQ(clsMouse::busyLevel(), 0);
}

TEST_F(SetPellmarTest, CompulsoryFieldsHoldSaveBack)
{
    store({u"mp3|Music File"_s});
    Editor e;
    e.compulsory = u"1|2"_s;
    edit(
        [&](frmPellmar& frm) {
            type(frm, {u"ogg"_s});
            // Save stays disabled while a compulsory field is empty, so the close question is the
            // only way left to try a save.
            EXPECT_FALSE(frm.cmdSave->isEnabled());
            // Yes to the close question tries the save; the refusal keeps the dialog open, and No
            // then closes without saving.
            boxes.answer(kYes);
            frm.cmdClose->click();
            ASSERT_TRUE(frm.isVisible()) << "a refused save keeps the dialog open";
            EXPECT_EQ(boxTexts().last(), u"Can't save record, compulsory field not entered!"_s);
            boxes.answer(kNo);
            frm.cmdClose->click();
        },
        e);
    EXPECT_EQ(stored(), QStringList({u"mp3|Music File"_s}));
}

TEST_F(SetPellmarTest, ClosingAChangedRecordAsksAndCancelKeepsItOpen)
{
    store({u"mp3|Music File"_s});
    edit([&](frmPellmar& frm) {
        type(frm, {u"ogg"_s, u"Music File"_s});
        // Cancel on the close question keeps the dialog and the typed record; Yes then saves it on
        // the way out.
        boxes.answer(kCancel);
        frm.close();
        EXPECT_TRUE(frm.isVisible());
        boxes.answer(kYes);
        frm.cmdClose->click();
    });
    ASSERT_EQ(boxes.boxes.size(), 2);
    EXPECT_EQ(stored(), QStringList({u"mp3|Music File"_s, u"ogg|Music File"_s}));
}

TEST_F(SetPellmarTest, UnchangedRecordClosesWithoutAQuestion)
{
    store({u"mp3|Music File"_s});
    edit([](frmPellmar& frm) {
        frm.lstPellmar->setCurrentRow(0);
        frm.close();
    });
    EXPECT_TRUE(boxes.boxes.isEmpty());
}

TEST_F(SetPellmarTest, EscapePressesTheCancelButtonOfTheMoment)
{
    store({u"mp3|Music File"_s});
    edit([](frmPellmar& frm) {
        frm.lstPellmar->setCurrentRow(0);
        frm.txtField[1]->setText(u"Song"_s);
        frm.reject(); // Cancel: the change is given up
        EXPECT_TRUE(frm.isVisible());
        EXPECT_EQ(modeOf(frm), 6);
        EXPECT_TRUE(frm.txtField[1]->text().isEmpty());
        frm.reject(); // Close
    });
    EXPECT_TRUE(boxes.boxes.isEmpty());
    EXPECT_EQ(stored(), QStringList({u"mp3|Music File"_s}));
}

TEST_F(SetPellmarTest, FirstFieldMustBeUniqueUnlessDuplicatesAreAllowed)
{
    // Typed values are compared with the stored mp3, ignoring case and outer blanks. A refused
    // save leaves a changed record, so Close asks, and No discards it.
    const struct {
        QString typed;
        std::int16_t dupOK;
        bool refused;
    } cases[] = {
        {u"MP3"_s, 0, true},
        {u"  mp3  "_s, 0, true},
        {u"MP3"_s, -1, false},
        {u"ogg"_s, 0, false},
    };
    for (const auto& c : cases) {
        store({u"mp3|Music File"_s});
        boxes.boxes.clear();
        Editor e;
        e.dupOK = c.dupOK;
        edit(
            [&](frmPellmar& frm) {
                type(frm, {c.typed, u"Music File"_s});
                frm.cmdSave->click();
                if (c.refused)
                    boxes.answer(kNo);
                frm.cmdClose->click();
            },
            e);
        EXPECT_EQ(boxTexts().contains(u"Item already exists in list!"_s), c.refused) << c.typed.toStdString();
        EXPECT_EQ(stored().size(), c.refused ? 1 : 2) << c.typed.toStdString();
    }
}

TEST_F(SetPellmarTest, ChangingOnlyTheLetterCaseOfTheFirstFieldIsNoDuplicate)
{
    store({u"mp3|Music File"_s, u"m3u|PlayList"_s});
    edit([](frmPellmar& frm) {
        frm.lstPellmar->setCurrentRow(0);
        // A record may change the letter case of its own first field, but row 1 may not take a
        // value that differs from row 0 only in case.
        frm.txtField[0]->setText(u"MP3"_s);
        frm.cmdSave->click();
        frm.lstPellmar->setCurrentRow(1);
        frm.txtField[0]->setText(u"Mp3"_s); // another record's value is still refused
        frm.cmdSave->click();
        // Cancel drops the refused edit, so Close does not ask.
        frm.cmdCancel->click();
        frm.cmdClose->click();
    });
    EXPECT_EQ(boxTexts(), QStringList({u"Item already exists in list!"_s}));
    EXPECT_EQ(stored(), QStringList({u"MP3|Music File"_s, u"m3u|PlayList"_s}));
}

TEST_F(SetPellmarTest, AnEmptyFirstFieldKeepsItsPlace)
{
    store({u"|Music File"_s});
    edit([](frmPellmar& frm) {
        // An empty first field still gives a row, one that starts with the Tab.
        EXPECT_EQ(rows(frm), QStringList({u"\tMusic File"_s}));
        frm.lstPellmar->setCurrentRow(0);
        frm.txtField[1]->setText(u"Song"_s);
        frm.cmdSave->click();
        frm.cmdClose->click();
    });
    EXPECT_EQ(stored(), QStringList({u"|Song"_s}));
}

TEST_F(SetPellmarTest, WithoutCompulsoryFieldsBlankRecordsStay)
{
    store({u"mp3|Music File"_s, u"|"_s});
    edit([](frmPellmar& frm) {
        type(frm, {u"ogg"_s});
        frm.cmdSave->click();
        frm.cmdClose->click();
    });
    // With no compulsory fields the blank record is kept, and the untyped second field is saved
    // empty.
    EXPECT_EQ(stored(), QStringList({u"mp3|Music File"_s, u"|"_s, u"ogg|"_s}));
}

TEST_F(SetPellmarTest, InsertPutsTheNewRecordAboveTheSelectedOne)
{
    store({u"a|1"_s, u"b|2"_s, u"c|3"_s, u"d|4"_s});
    edit([this](frmPellmar& frm) {
        frm.lstPellmar->setCurrentRow(2);
        ASSERT_TRUE(frm.cmdInsert->isEnabled());
        // Insert opens a blank row at the selected index in mode 5 and writes nothing until Save.
        frm.cmdInsert->click();
        EXPECT_EQ(modeOf(frm), 5);
        EXPECT_EQ(rows(frm).at(2), QString());
        EXPECT_EQ(stored().size(), 4) << "nothing is written before the record is saved";
        type(frm, {u"x"_s, u"9"_s});
        frm.cmdSave->click();
        frm.cmdClose->click();
    });
    EXPECT_EQ(stored(), QStringList({u"a|1"_s, u"b|2"_s, u"x|9"_s, u"c|3"_s, u"d|4"_s}));
}

TEST_F(SetPellmarTest, CancellingAnInsertTakesTheBlankRowAway)
{
    store({u"a|1"_s, u"b|2"_s});
    edit([](frmPellmar& frm) {
        frm.lstPellmar->setCurrentRow(1);
        frm.cmdInsert->click();
        // Cancelling removes the blank row, and the next new record is appended at the end
        // instead.
        frm.cmdCancel->click();
        EXPECT_EQ(rows(frm), QStringList({u"a\t1"_s, u"b\t2"_s}));
        type(frm, {u"c"_s, u"3"_s});
        frm.cmdSave->click();
        frm.cmdClose->click();
    });
    EXPECT_EQ(stored(), QStringList({u"a|1"_s, u"b|2"_s, u"c|3"_s}));
}

TEST_F(SetPellmarTest, DeletingAsksFirstAndBlanksTheFreedKey)
{
    store({u"mp3|Music File"_s});
    edit([this](frmPellmar& frm) {
        // Delete with nothing selected only beeps, without a message box.
        frm.cmdDelete->click();
        EXPECT_EQ(boxes.beeps, 1) << "nothing selected";
        frm.lstPellmar->setCurrentRow(0);
        boxes.answer(kNo);
        frm.cmdDelete->click();
        EXPECT_EQ(key(u"No"_s), u"1"_s);
        frm.lstPellmar->setCurrentRow(0);
        frm.cmdDelete->click(); // Yes is the default answer
        // With the list empty, Delete is disabled.
        EXPECT_FALSE(frm.cmdDelete->isEnabled());
        frm.cmdClose->click();
    });
    ASSERT_EQ(boxes.boxes.size(), 2);
    EXPECT_EQ(boxes.boxes.at(1).text, u"Are you sure you wish to delete this item?"_s);
    EXPECT_EQ(boxes.boxes.at(1).defaultButtonIndex(), 0);
    // The count drops to 0, and the freed key 1 still exists but holds an empty value.
    EXPECT_EQ(key(u"No"_s), u"0"_s);
    EXPECT_EQ(platform::IniFile(file()).value(kSection, u"1"_s), std::optional<QString>(QString()));
}

TEST_F(SetPellmarTest, ShrinkingClearsOnlyTheKeysTheListStartedWith)
{
    // The list opens with two keys, so only keys 1 and 2 count as loaded. c and d go to keys 3 and
    // 4, and each delete rewrites No without clearing them.
    store({u"a|1"_s, u"b|2"_s});
    edit([](frmPellmar& frm) {
        for (const QString& name : {u"c"_s, u"d"_s}) {
            type(frm, {name, u"0"_s});
            frm.cmdSave->click();
        }
        for (int i = 0; i < 2; ++i) {
            frm.lstPellmar->setCurrentRow(2);
            frm.cmdDelete->click();
        }
        frm.cmdClose->click();
    });
    EXPECT_EQ(stored(), QStringList({u"a|1"_s, u"b|2"_s}));
    // Key 3 last held "d" when the list had three records; key 4 was never cleared.
    EXPECT_EQ(key(u"3"_s), u"d|0"_s);
    EXPECT_EQ(key(u"4"_s), u"d|0"_s);
}

TEST_F(SetPellmarTest, MovingWritesTheNewOrderAtOnce)
{
    store({u"a|1"_s, u"b|2"_s, u"c|3"_s});
    edit([this](frmPellmar& frm) {
        frm.lstPellmar->setCurrentRow(2);
        // Moving up writes the swapped order to the file at once and leaves the form in mode 6.
        frm.cmdUp->click();
        EXPECT_EQ(stored(), QStringList({u"a|1"_s, u"c|3"_s, u"b|2"_s}));
        EXPECT_EQ(modeOf(frm), 6);
        frm.lstPellmar->setCurrentRow(0);
        frm.cmdDown->click();
        EXPECT_EQ(stored(), QStringList({u"c|3"_s, u"a|1"_s, u"b|2"_s}));
        frm.cmdClose->click();
    });
}

TEST_F(SetPellmarTest, AMoveThatCannotBeSavedIsTakenBack)
{
    store({u"a|1"_s, u"|2"_s});
    Editor e;
    e.compulsory = u"1"_s;
    edit(
        [this](frmPellmar& frm) {
            // The moved record is saved as shown, and it lacks its first field.
            frm.lstPellmar->setCurrentRow(1);
            // The refused move is undone: both rows keep their order, row 1 stays selected and the
            // file is untouched.
            frm.cmdUp->click();
            EXPECT_EQ(rows(frm), QStringList({u"a\t1"_s, u"\t2"_s}));
            EXPECT_EQ(frm.lstPellmar->currentRow(), 1);
            EXPECT_EQ(boxTexts(), QStringList({u"Can't save record, compulsory field not entered!"_s}));
            frm.cmdClose->click();
        },
        e);
    EXPECT_EQ(stored(), QStringList({u"a|1"_s, u"|2"_s}));
}

TEST_F(SetPellmarTest, PermissionsRefuseWhatTheCallerForbids)
{
    const struct {
        const char* name;
        std::int16_t add;
        std::int16_t modify;
        std::int16_t del;
        bool newRecord;
        QString refusal; // empty: saved on Yes
    } cases[] = {
        {"changes forbidden", -1, 0, 0, false, u"Changes to records in this table are not allowed!"_s},
        {"adding forbidden", 0, -1, -1, true, u"Adding records to this table is not allowed!"_s},
        {"add neither 0 nor -1", 1, -1, 1, true, QString()},
    };
    for (const auto& c : cases) {
        store({u"mp3|Music File"_s});
        boxes.boxes.clear();
        Editor e;
        e.add = c.add;
        e.modify = c.modify;
        e.del = c.del;
        edit(
            [&](frmPellmar& frm) {
                // Delete is enabled only when del is -1, while Insert is enabled for any nonzero
                // add.
                EXPECT_EQ(frm.cmdDelete->isEnabled(), c.del == -1) << c.name;
                if (!c.newRecord)
                    frm.lstPellmar->setCurrentRow(0);
                EXPECT_EQ(frm.cmdInsert->isEnabled(), c.add != 0) << c.name;
                type(frm, {u"ogg"_s, u"Song"_s});
                // Save stays disabled in every case, so the record is tried only through the close
                // question; if that save is refused the dialog stays open and No closes it.
                EXPECT_FALSE(frm.cmdSave->isEnabled()) << c.name;
                boxes.answer(kYes);
                frm.cmdClose->click();
                if (frm.isVisible()) {
                    boxes.answer(kNo);
                    frm.cmdClose->click();
                }
            },
            e);
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(stored(), QStringList({u"mp3|Music File"_s, u"ogg|Song"_s})) << c.name;
        } else {
            EXPECT_TRUE(boxTexts().contains(c.refusal)) << c.name;
            EXPECT_EQ(stored(), QStringList({u"mp3|Music File"_s})) << c.name;
        }
    }
}

TEST_F(SetPellmarTest, CaseListFieldsAreSavedInUpperCase)
{
    Editor e;
    // Field 1 is in the case list, so it is saved upper-cased, while field 2 keeps its typed case.
    e.caseList = u"1"_s;
    edit(
        [](frmPellmar& frm) {
            type(frm, {u"ogg"_s, u"Music File"_s});
            frm.cmdSave->click();
            frm.cmdClose->click();
        },
        e);
    EXPECT_EQ(stored(), QStringList({u"OGG|Music File"_s}));
}

TEST_F(SetPellmarTest, AFieldCannotHoldTheSeparator)
{
    store({u"mp3|Music File"_s});
    edit([](frmPellmar& frm) {
        // A field holding the separator is refused, and the message names the Tab as well.
        type(frm, {u"a|b"_s, u"Music File"_s});
        frm.cmdSave->click();
        EXPECT_EQ(clsForms().GetFormMode(&frm), 7) << "the record stays in the editors";
        frm.cmdCancel->click();
        frm.cmdClose->click();
    });
    EXPECT_EQ(boxTexts(), QStringList({u"Can't save record, a field may not hold \"|\" or a Tab!"_s}));
    EXPECT_EQ(stored(), QStringList({u"mp3|Music File"_s}));
}

TEST_F(SetPellmarTest, ChoiceFieldsAreEditedInTheirLists)
{
    Editor e;
    e.fields = u"Folder|Recurse Folder?|Active?"_s;
    e.widths = u"50|15|15"_s;
    e.lengths = u"255|10|10"_s;
    e.combo = u";Recurse|No Recurse;Active|Not Active"_s;
    store({u"/music|Recurse|Active"_s});
    edit(
        [](frmPellmar& frm) {
            // A field with a choice list shows a combo box in place of its text box; field 1 has
            // none and keeps its text box.
            EXPECT_TRUE(frm.txtField[0]->isVisible());
            EXPECT_FALSE(frm.cboField[0]->isVisible());
            EXPECT_FALSE(frm.txtField[1]->isVisible());
            ASSERT_TRUE(frm.cboField[1]->isVisible());
            EXPECT_EQ(frm.cboField[1]->count(), 2);

            frm.lstPellmar->setCurrentRow(0);
            EXPECT_EQ(frm.cboField[1]->currentText(), u"Recurse"_s);
            // Picking a choice copies its text into the hidden text box, which is what gets saved.
            frm.cboField[2]->setCurrentIndex(1);
            EXPECT_EQ(frm.txtField[2]->text(), u"Not Active"_s);
            frm.cmdSave->click();
            EXPECT_EQ(frm.cboField[1]->currentIndex(), -1) << "a new record starts with no choice";
            frm.cmdClose->click();
        },
        e);
    EXPECT_EQ(stored(), QStringList({u"/music|Recurse|Not Active"_s}));
}

TEST_F(SetPellmarTest, BrowseButtonsFillTheirField)
{
    platform::testing::ScriptedFolderDialogPresenter folders;
    platform::testing::ScriptedFileDialogPresenter files;
    const QString music = dir.filePath(u"music"_s);
    ASSERT_TRUE(QDir().mkpath(music));
    folders.answer(dir.path());
    files.answer(music + u"/list.m3u"_s);
    Editor e;
    e.fields = u"Folder|Playlist"_s;
    e.lengths = u"255|255"_s;
    // Here -1 and 1 each give a button and 0 gives none.
    e.getDir = u"-1|0"_s;
    e.getFile = u"0|1"_s;
    edit(
        [&](frmPellmar& frm) {
            ASSERT_TRUE(frm.cmdGetDir[0] && !frm.cmdGetFile[0]);
            ASSERT_TRUE(frm.cmdGetFile[1] && !frm.cmdGetDir[1]);
            frm.txtField[0]->setText(music);
            // The folder dialog starts at the field's current folder, and its answer replaces the
            // text.
            frm.cmdGetDir[0]->click();
            EXPECT_EQ(frm.txtField[0]->text(), dir.path());
            frm.txtField[1]->setText(music + u"/old.m3u"_s);
            // The file dialog starts in the folder of the field's current file and filters on that
            // file's extension.
            frm.cmdGetFile[1]->click();
            EXPECT_EQ(frm.txtField[1]->text(), music + u"/list.m3u"_s);
            frm.cmdSave->click();
            frm.cmdClose->click();
        },
        e);
    ASSERT_EQ(folders.requests.size(), 1);
    EXPECT_EQ(folders.requests.at(0).prompt, u"Select Folder"_s);
    EXPECT_EQ(folders.requests.at(0).folder, music);
    ASSERT_EQ(files.requests.size(), 1);
    EXPECT_EQ(files.requests.at(0).title, u"Select File"_s);
    EXPECT_EQ(files.requests.at(0).folder, music);
    EXPECT_TRUE(files.requests.at(0).nameFilters.value(0).startsWith(u"m3u Files (*.m3u"_s))
        << files.requests.at(0).nameFilters.join(u';').toStdString();
    EXPECT_EQ(stored(), QStringList({dir.path() + u'|' + music + u"/list.m3u"_s}));
}

TEST_F(SetPellmarTest, ScrambledListsAreReadAndWrittenScrambled)
{
    const clsEncrypt scrambler;
    // Records are stored already scrambled, and the dialog must show them plain.
    store({scrambler.EncryptString(u"secret|word"_s)});
    Editor e;
    e.encrypt = -1;
    edit(
        [](frmPellmar& frm) {
            EXPECT_EQ(rows(frm), QStringList({u"secret	word"_s}));
            type(frm, {u"other"_s, u"text"_s});
            frm.cmdSave->click();
            frm.cmdClose->click();
        },
        e);
    EXPECT_EQ(stored(),
              QStringList({scrambler.EncryptString(u"secret|word"_s), scrambler.EncryptString(u"other|text"_s)}));
}

TEST_F(SetPellmarTest, HiddenFieldsStayWithTheirRecords)
{
    store({u"a|A2|a3"_s, u"b|B2|b3"_s});
    Editor e;
    e.fields = u"Name|Note"_s;
    // With this column list, the editors and visible columns are stored parts 1 and 3. Part 2 is
    // never shown but travels with its record through the move and the edit, and a new record gets
    // it empty.
    e.colList = u"3|1,3"_s;
    edit(
        [](frmPellmar& frm) {
            EXPECT_EQ(rows(frm), QStringList({u"a	a3"_s, u"b	b3"_s}));
            frm.lstPellmar->setCurrentRow(1);
            frm.cmdUp->click();
            frm.lstPellmar->setCurrentRow(1);
            frm.txtField[1]->setText(u"z"_s);
            frm.cmdSave->click();
            type(frm, {u"c"_s, u"c3"_s});
            frm.cmdSave->click();
            frm.cmdClose->click();
        },
        e);
    EXPECT_EQ(stored(), QStringList({u"b|B2|b3"_s, u"a|A2|z"_s, u"c||c3"_s}));
}

TEST_F(SetPellmarTest, AFailedWriteLeavesTheListAsTheFileHoldsIt)
{
    store({u"mp3|Music File"_s});
    edit([this](frmPellmar& frm) {
        // A folder where the settings file was: every write fails.
        ASSERT_TRUE(QFile::remove(file()));
        ASSERT_TRUE(QDir().mkpath(file()));
        type(frm, {u"ogg"_s, u"Music File"_s});
        frm.cmdSave->click();
        // The list keeps only what the file holds, and the typed record stays in the editors; the
        // single error box names the failing call.
        EXPECT_EQ(rows(frm), QStringList({u"mp3	Music File"_s}));
        EXPECT_EQ(modeOf(frm), 7) << "the record waits in the editors";
        frm.cmdCancel->click();
        frm.cmdClose->click();
    });
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_TRUE(boxes.boxes.at(0).text.contains(u"SaveTable(frmPellmar) via IsLockError"_s))
        << boxes.boxes.at(0).text.toStdString();
}

TEST_F(SetPellmarTest, AFieldTooWideEndsWithTheErrorAndNoDialog)
{
    Editor e;
    // A width of 400 overflows the layout, so SetPellmar reports the error without showing the
    // dialog and leaves no form open and the busy level at 0.
    e.widths = u"400|10"_s;
    show(e);
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_TRUE(boxes.boxes.at(0).text.contains(u"SetPellmar"_s)) << boxes.boxes.at(0).text.toStdString();
    EXPECT_EQ(clsForms().FormCount(), 0);
    EXPECT_EQ(clsMouse::busyLevel(), 0);
}

TEST_F(SetPellmarTest, ABlankFileNameMeansTheProgramsSettingsFile)
{
    const platform::testing::ApplicationHome home;
    const clsApp app;
    // App string 200 is set to the test's settings file name and restored after the call.
    const QString before = app.appString(200);
    app.SetAppString(200, u"Jubilox.ini"_s);
    platform::testing::whenModalShows<frmPellmar>([](frmPellmar& frm) {
        type(frm, {u"mp3"_s, u"Music File"_s});
        frm.cmdSave->click();
        frm.cmdClose->click();
    });
    QString blank;
    // With an empty file name, the saved record lands in that settings file in the application
    // home.
    clsPellmar().SetPellmar(blank, u"File Types"_s, kSection, u"Extension|File Type"_s, u"10|20"_s, u"5|20"_s, {}, -1,
                            -1, -1, {}, {}, {}, {}, {}, u"|"_s, 0, {}, {}, 0, 0);
    app.SetAppString(200, before);
    const platform::IniFile settings(home.filePath(u"Jubilox.ini"_s));
    EXPECT_EQ(settings.readString(kSection, u"No"_s), u"1"_s);
    EXPECT_EQ(settings.readString(kSection, u"1"_s), u"mp3|Music File"_s);
}
