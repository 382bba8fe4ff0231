/*
 * Drives the tag dialog end to end. makeFiles writes one file per Tag, where an empty Tag leaves a
 * file untagged, and puts the files in the list lvw. run opens the dialog over the list's selected
 * rows and calls the given lambda with the form while it is up. After run returns, read and the
 * raw file bytes show what was written. The boxes_ fixture records each message box and gives the
 * answers queued with answer in order, while refreshes records each request to re-read the list.
 * Several tests also check that clsMouse::busyLevel is back to 0, so every busy step the dialog
 * took was undone.
 */
#include "TagDialogTestSupport.h"

#include "mp3/tests/MP3TestFiles.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace {

using namespace Qt::StringLiterals;
using tagdialogtest::EditTagsTest;
using tagdialogtest::Tag;

// With one file, every field shows its current value, and only fields whose text differs from the
// file's are written.
TEST_F(EditTagsTest, OneFileShowsEveryFieldAndWritesOnlyWhatChanged)
{
    const QStringList files = makeFiles({{u"Abba"_s, u"Song"_s, u"Gold"_s, u"1979"_s, u"Pop"_s, u"c"_s}});
    run([&](frmTag& form) {
        EXPECT_EQ(form.txtFileName->text(), files.first());
        EXPECT_TRUE(form.fraDerive->isEnabled());
        EXPECT_EQ(form.txtArtist->text(), u"Abba"_s);
        EXPECT_EQ(form.txtArtistOld->text(), u"Abba"_s);
        EXPECT_EQ(form.cboGenre->currentText(), u"Pop"_s);
        EXPECT_TRUE(form.lblArtist->isEnabled());
        form.txtYear->setText(u"1980"_s);
        form.txtArtist->setText(u"ABBA"_s);
        // An empty box means no change, not an empty field, so the album must still read "Gold"
        // afterwards.
        form.txtAlbum->clear();
        form.cmdOK->click();
    });
    const Tag tag = read(files.first());
    EXPECT_EQ(tag.year, u"1980"_s);
    EXPECT_EQ(tag.artist, u"ABBA"_s) << "a change of letter case only is written";
    EXPECT_EQ(tag.album, u"Gold"_s) << "a cleared box leaves the field as it was";
    EXPECT_EQ(tag.track, u"Song"_s);
    expectAudioKept(files.first());
    // Each refresh is recorded as a pair: the list that is re-read and a flag, here
    // platform::kFalse.
    ASSERT_EQ(refreshes.size(), 1);
    EXPECT_EQ(refreshes.first().first, lvw);
    EXPECT_EQ(refreshes.first().second, platform::kFalse);
    EXPECT_EQ(clsMouse::busyLevel(), 0);
}

// Four files, the last one untagged: a field the files share is shown, while one that differs is
// left empty with its label disabled.
TEST_F(EditTagsTest, ManyFilesShowWhatIsCommonAndAnUntaggedFileCountsAsEmpty)
{
    const QStringList files = makeFiles({{u"A"_s, u"One"_s, u"Al"_s, u"2000"_s, u"Rock"_s, u""_s},
                                         {u"B"_s, u"Two"_s, u"Al"_s, u"2000"_s, u"Rock"_s, u""_s},
                                         {u"B"_s, u"Three"_s, u"Al"_s, u"2000"_s, u"Rock"_s, u""_s},
                                         {}});
    run([&](frmTag& form) {
        EXPECT_EQ(form.txtFileName->text(), u"Multiple Files..."_s);
        EXPECT_FALSE(form.fraDerive->isEnabled());
        EXPECT_TRUE(form.txtArtist->text().isEmpty());
        EXPECT_FALSE(form.lblArtist->isEnabled());
        // Three files share the album "Al", but the untagged file has none, so the album is not
        // common to all four.
        EXPECT_FALSE(form.lblAlbum->isEnabled()) << "the untagged file has no album";
        EXPECT_TRUE(form.lblComment->isEnabled());
        form.txtYear->setText(u"2001"_s);
        form.cmdOK->click();
    });
    // The untagged file still has no artist after the write, and the year is the only field given
    // to every file.
    const QStringList artists{u"A"_s, u"B"_s, u"B"_s, u""_s};
    for (qsizetype at = 0; at < files.size(); ++at) {
        EXPECT_EQ(read(files.at(at)).year, u"2001"_s);
        EXPECT_EQ(read(files.at(at)).artist, artists.at(at)) << "each file keeps its own artist";
        expectAudioKept(files.at(at));
    }
}

// Rock and Jazz differ, so the genre box opens with no current item (index -1) and empty text.
TEST_F(EditTagsTest, DifferingGenresShowNoneAndAGenreChosenGoesToEveryFile)
{
    const QStringList files = makeFiles({{u"A"_s, u"One"_s, u"Al"_s, u"2000"_s, u"Rock"_s, u""_s},
                                         {u"A"_s, u"Two"_s, u"Al"_s, u"2000"_s, u"Jazz"_s, u""_s}});
    // The first name the combo holds comes from filling a throwaway combo the same way the dialog
    // fills its own. It shows that picking index 0 is taken as a real choice and not as "no
    // genre".
    const QString first = [] {
        QComboBox genres;
        clsMP3Tag().FillMP3GenreCombo(&genres);
        return genres.itemText(0);
    }();
    ASSERT_FALSE(first.isEmpty());

    // Left as it opened: each file keeps its own genre.
    run([](frmTag& form) {
        EXPECT_EQ(form.cboGenre->currentIndex(), -1);
        EXPECT_TRUE(form.cboGenre->currentText().isEmpty());
        EXPECT_FALSE(form.lblGenre->isEnabled());
        form.txtYear->setText(u"2001"_s);
        form.cmdOK->click();
    });
    EXPECT_EQ(read(files.at(0)).genre, u"Rock"_s);
    EXPECT_EQ(read(files.at(1)).genre, u"Jazz"_s);

    // Any genre chosen, the list's first one too, is written to every file.
    run([&](frmTag& form) {
        // Picking a genre by its text marks it as changed, so it goes to both files even though
        // they had different genres.
        form.cboGenre->setCurrentText(first);
        form.cmdOK->click();
    });
    for (const QString& file : files)
        EXPECT_EQ(read(file).genre, first) << file.toStdString();
}

// An edit that leaves the genre alone keeps each file's genre byte: no genre (255), a byte the
// genre table has no name for, or none at all for a file that had no tag.
TEST_F(EditTagsTest, AnEditThatLeavesTheGenreAloneKeepsEachFilesGenreByte)
{
    // Three untagged files. The first two get a tag by hand below, and the third stays untagged.
    const QStringList files = makeFiles({{}, {}, {}});
    const auto appendTag = [](const QString& file, char genre) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::Append));
        // 3 bytes of "TAG", 124 spaces and the genre byte make a 128-byte ID3v1 tag at the end of
        // the file. The genre byte is therefore the file's last byte, which is the byte that
        // right(1) reads back.
        out.write("TAG" + QByteArray(124, ' ') + QByteArray(1, genre));
    };
    appendTag(files.at(0), '\xff');
    appendTag(files.at(1), '\xc8');
    run([](frmTag& form) {
        EXPECT_TRUE(form.cboGenre->currentText().isEmpty());
        form.txtComment->setText(u"New"_s);
        form.cmdOK->click();
    });
    // The untagged third file ends up with 255 after the write: a new tag gets "no genre", not any
    // other byte.
    const QByteArray genres[] = {"\xff", "\xc8", "\xff"};
    for (qsizetype at = 0; at < files.size(); ++at) {
        QFile in(files.at(at));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        const QByteArray bytes = in.readAll();
        EXPECT_EQ(bytes.right(1), genres[at]) << files.at(at).toStdString();
        EXPECT_EQ(read(files.at(at)).comment, u"New"_s);
        // None of the three bytes names a genre, so read reports an empty genre for each file.
        EXPECT_TRUE(read(files.at(at)).genre.isEmpty());
    }
}

// Walks the focus chain by sending Tab to whatever has focus, recording object names. At most
// eight names are recorded, matching the list expected below, and the walk stops early if focus is
// lost.
TEST_F(EditTagsTest, TheKeyboardStartsAtTheArtistAndTabsThroughTheFields)
{
    makeFiles({{u"A"_s, u"T"_s, u"Al"_s, u"2000"_s, u"Rock"_s, u""_s}});
    QStringList visited;
    run([&](frmTag& form) {
        for (int step = 0; step < 8; ++step) {
            QWidget* focused = form.focusWidget();
            if (focused == nullptr)
                break;
            visited.append(focused->objectName());
            // sendEvent delivers the key press at once, so focusWidget already names the next
            // field on the following pass.
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QCoreApplication::sendEvent(focused, &tab);
        }
        form.cmdCancel->click();
    });
    EXPECT_EQ(visited, (QStringList{u"txtArtist"_s, u"txtTrack"_s, u"txtAlbum"_s, u"txtYear"_s, u"cboGenre"_s,
                                    u"txtComment"_s, u"cmdOK"_s, u"cmdCancel"_s}));
}

// Closing the window without OK writes no tag and asks for no refresh, but the option check boxes
// and the separator are stored in the settings anyway.
TEST_F(EditTagsTest, CancelWritesNothingButKeepsTheSettings)
{
    const QStringList files = makeFiles({{u"A"_s, u"T"_s, u"Al"_s, u"2000"_s, u"Rock"_s, u""_s}});
    run([&](frmTag& form) {
        form.txtArtist->setText(u"Other"_s);
        form.chkAutoCapitalise->click();
        form.txtSepChar->setText(u"-"_s);
        form.optAT.at(1)->click();
        form.close(); // the close box
    });
    EXPECT_EQ(read(files.first()).artist, u"A"_s);
    EXPECT_TRUE(refreshes.isEmpty());
    // One click turns auto-capitalise on from its default, so the stored value is "1". optAT.at(1)
    // is stored as "1" too.
    EXPECT_EQ(setting(u"Options"_s, u"AutoCapitalise"_s), u"1"_s);
    EXPECT_EQ(setting(u"Options"_s, u"StripTrackSepChar"_s), u"-"_s);
    EXPECT_EQ(setting(u"Options"_s, u"ArtistTrack"_s), u"1"_s);
}

// A tag holds Windows-1252: letters beyond it are asked about before a file is written, while
// the dialog is still up. Cancel writes nothing and leaves the user in the dialog with every
// edit as typed, even one that OK capitalised; OK to the question then writes them all.
TEST_F(EditTagsTest, LettersATagCannotHoldAreAskedAboutAndCancelGoesBackToTheDialog)
{
    const QString typedArtist = u"\u0451\u043b\u043a\u0430"_s;
    const struct {
        const char* name;
        qsizetype files;
        bool autoCapitalise;
    } cases[] = {
        {"one file", 1, false},
        {"many files", 3, false},
        {"one file, capitalised on OK", 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty settings text starts the case from default options. The third case turns
        // auto-capitalise on, so OK changes the artist before the question is asked.
        writeSettings(c.autoCapitalise ? u"[Options]\r\nAutoCapitalise=1\r\n"_s : QString());
        // The list is emptied for each case, so the dialog opens over only the files made for that
        // case.
        lvw->ListItems().Clear();
        const QStringList files = makeFiles(QList<Tag>(c.files, {u"A"_s, u"T"_s, u"Al"_s, u"2000"_s, u"Rock"_s, u""_s}));
        QList<QByteArray> before;
        for (const QString& file : files)
            before.append(mp3test::readBytes(file));
        // The question shows the value OK would write, so with auto-capitalise on its first letter
        // is the capital form, while the box keeps what was typed.
        const QString written = c.autoCapitalise ? u"\u0401\u043b\u043a\u0430"_s : typedArtist;
        // Lines are broken with "\r". Each file gets a block with its path and then a
        // tab-separated field name and value, and the closing sentence follows a blank line.
        QString question = u"MP3 tags cannot hold some letters of these values; each of them would be written as \"?\":\r"_s;
        for (const QString& file : files)
            question += u"\r"_s + file + u"\r\tArtist:\t"_s + written;
        question += u"\r\rPress OK to write the tags all the same, or Cancel to write none of them."_s;
        boxes_.boxes.clear();
        refreshes.clear();
        // Answers are used in order: the first question gets Cancel, and the second gets OK.
        boxes_.answer(platform::MessageResult::kCancel);
        boxes_.answer(platform::MessageResult::kOk);

        run([&](frmTag& form) {
            form.txtArtist->setText(typedArtist);
            form.txtYear->setText(u"2001"_s);
            form.cmdOK->click();
            // Still inside run: OK asked once, Cancel left the dialog open with its edits, and no
            // byte of any file changed.
            ASSERT_EQ(boxes_.boxes.size(), 1);
            EXPECT_EQ(boxes_.boxes.first().text, question);
            EXPECT_TRUE(form.isVisible()) << "Cancel goes back to the dialog";
            EXPECT_EQ(form.txtArtist->text(), typedArtist);
            EXPECT_EQ(form.txtYear->text(), u"2001"_s);
            for (qsizetype at = 0; at < files.size(); ++at)
                EXPECT_EQ(mp3test::readBytes(files.at(at)), before.at(at)) << "not even the year";
            EXPECT_TRUE(refreshes.isEmpty());

            // The second OK asks the same question again, and the queued OK lets every file be
            // written.
            form.cmdOK->click();
        });
        // Two boxes in all: the question answered with Cancel and the one answered with OK.
        EXPECT_EQ(boxes_.boxes.size(), 2);
        for (const QString& file : files) {
            EXPECT_EQ(read(file).artist, u"????"_s);
            EXPECT_EQ(read(file).year, u"2001"_s);
        }
        EXPECT_EQ(refreshes.size(), 1);
        EXPECT_EQ(clsMouse::busyLevel(), 0);
    }
}

TEST_F(EditTagsTest, DeriveButtonsAndCapitaliseOnSave)
{
    // The settings text turns on stripping the track number with "-" as separator, and
    // auto-capitalise. The dialog must show these as checked and enable the upper-case option.
    writeSettings(u"[Options]\r\nStripTrackNo=1\r\nStripTrackSepChar=-\r\nAutoCapitalise=1\r\n"_s);
    const QStringList files = makeFiles({{u"A"_s, u"T"_s, u"Al"_s, u"2000"_s, u"Rock"_s, u""_s}});
    run([&](frmTag& form) {
        EXPECT_TRUE(form.chkStripTrackNo->isChecked());
        EXPECT_TRUE(form.chkAutoCapitaliseUpper->isEnabled());
        // The third derive button fills the title box with "song". It is written as "Song" only
        // because auto-capitalise works on save.
        form.cmdSetFields.at(2)->click();
        EXPECT_EQ(form.txtTrack->text(), u"song"_s);
        form.cmdSetFields.at(0)->click();
        EXPECT_EQ(form.txtArtist->text(), TagEditRules::FolderName(files.first()));
        // The artist is typed over the derived value, and capitalising each word on save gives
        // "The Band".
        form.txtArtist->setText(u"the band"_s);
        form.cmdOK->click();
    });
    EXPECT_EQ(read(files.first()).artist, u"The Band"_s);
    EXPECT_EQ(read(files.first()).track, u"Song"_s);
}

TEST_F(EditTagsTest, AFailedWriteAsksWhetherToGoOnAndNoStopsTheBatch)
{
    const QStringList files = makeFiles({{u"A"_s, u"T"_s, u"Al"_s, u"2000"_s, u"Rock"_s, u""_s},
                                         {u"A"_s, u"T"_s, u"Al"_s, u"2000"_s, u"Rock"_s, u""_s},
                                         {u"A"_s, u"T"_s, u"Al"_s, u"2000"_s, u"Rock"_s, u""_s}});
    // Only the second of three files refuses to open for writing.
    platform::FileFaults::deny(files.at(1), platform::FileOperation::OpenForWrite);
    // The first answer goes to the tag library's own error box; the second, No, answers whether to
    // go on.
    boxes_.answer(platform::MessageResult::kOk);
    boxes_.answer(platform::MessageResult::kNo);
    run([](frmTag& form) {
        form.txtYear->setText(u"1999"_s);
        form.cmdOK->click();
    });
    EXPECT_EQ(read(files.at(0)).year, u"1999"_s);
    EXPECT_EQ(read(files.at(1)).year, u"2000"_s);
    EXPECT_EQ(read(files.at(2)).year, u"2000"_s) << "No stops the remaining writes";
    ASSERT_EQ(boxes_.boxes.size(), 2);
    EXPECT_EQ(boxes_.boxes.last().text, u"Do you wish to continue with the remaining items?"_s);
    // Stopping early still asks for exactly one refresh, covering the file already written.
    EXPECT_EQ(refreshes.size(), 1) << "the files written so far are re-read";
}

// When the file that fails is the last one, no file is left, so the "continue?" question is
// skipped.
TEST_F(EditTagsTest, NoQuestionAfterTheLastFileFails)
{
    const QStringList files = makeFiles({{u"A"_s, u"T"_s, u"Al"_s, u"2000"_s, u"Rock"_s, u""_s},
                                         {u"A"_s, u"T"_s, u"Al"_s, u"2000"_s, u"Rock"_s, u""_s}});
    platform::FileFaults::deny(files.at(1), platform::FileOperation::OpenForWrite);
    run([](frmTag& form) {
        form.txtYear->setText(u"1999"_s);
        form.cmdOK->click();
    });
    // The single box is the error for the second file.
    ASSERT_EQ(boxes_.boxes.size(), 1) << "only the tag library's own message";
    EXPECT_EQ(read(files.at(0)).year, u"1999"_s);
}

TEST_F(EditTagsTest, AllowChangeToReadOnlyFileTurnsTheOwnersWriteBitOn)
{
    writeSettings(u"[Options]\r\nSetAttrNormal=1\r\n"_s);
    const QStringList files = makeFiles({{u"A"_s, u"T"_s, u"Al"_s, u"2000"_s, u"Rock"_s, u""_s}});
    // Owner and group may read but nobody may write. SetAttrNormal=1 lets the dialog make the file
    // writable before it writes.
    ASSERT_TRUE(QFile::setPermissions(files.first(), QFile::ReadOwner | QFile::ReadGroup));
    run([](frmTag& form) {
        form.txtYear->setText(u"1999"_s);
        form.cmdOK->click();
    });
    struct stat info {};
    ASSERT_EQ(::stat(files.first().toLocal8Bit().constData(), &info), 0);
    // The owner's write bit must be set again after the write.
    EXPECT_NE(info.st_mode & S_IWUSR, 0u);
    EXPECT_EQ(read(files.first()).year, u"1999"_s);
}

// Without SetAttrNormal the read-only file is skipped, even though the test's user could change
// its permissions. One box mentions "read only".
TEST_F(EditTagsTest, AReadOnlyFileIsLeftAloneUnlessChangingItIsAllowed)
{
    const QStringList files = makeFiles({{u"A"_s, u"T"_s, u"Al"_s, u"2000"_s, u"Rock"_s, u""_s}});
    ASSERT_TRUE(QFile::setPermissions(files.first(), QFile::ReadOwner | QFile::ReadGroup));
    QFile before(files.first());
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray bytes = before.readAll();
    before.close();
    run([](frmTag& form) {
        EXPECT_FALSE(form.chkSetAttrNormal->isChecked());
        form.txtYear->setText(u"1999"_s);
        form.cmdOK->click();
    });
    QFile after(files.first());
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), bytes) << "not written, even by a user the system lets write it";
    ASSERT_EQ(boxes_.boxes.size(), 1);
    EXPECT_TRUE(boxes_.boxes.first().text.contains(u"read only"_s)) << boxes_.boxes.first().text.toStdString();
}

TEST_F(EditTagsTest, CancelOnTheProgressWindowStopsTheWrites)
{
    QList<Tag> tags;
    // Eleven files are enough to bring up the progress window, as the check below requires.
    for (int at = 0; at < 11; ++at)
        tags.append({u"A"_s, u"T"_s, u"Al"_s, u"2000"_s, u"Rock"_s, u""_s});
    const QStringList files = makeFiles(tags);
    // The progress window's Cancel asks whether to stop, and the queued Yes confirms it.
    boxes_.answer(platform::MessageResult::kYes); // the progress window's "really cancel?"
    bool progressSeen = false;
    // The lambda reschedules itself on a zero timer until the progress window is visible, then
    // clicks its Cancel once. The timer fires from events processed while OK's writes run. It
    // refers to itself by reference, so it must stay alive until it stops rescheduling.
    std::function<void()> cancelWhenUp = [&] {
        frmProgress* progress = modProgress::state().form.get();
        if (progress != nullptr && progress->isVisible()) {
            progressSeen = true;
            progress->cmdCancel->click();
            return;
        }
        QTimer::singleShot(0, cancelWhenUp);
    };
    run([&](frmTag& form) {
        form.txtYear->setText(u"1999"_s);
        // Scheduled before the click, because the click does not return until the writes end.
        QTimer::singleShot(0, cancelWhenUp);
        form.cmdOK->click();
    });
    EXPECT_TRUE(progressSeen) << "eleven files are written behind the progress window";
    int written = 0;
    for (const QString& file : files)
        written += read(file).year == u"1999"_s ? 1 : 0;
    // Cancel must stop the batch before its end, so fewer than eleven files change.
    EXPECT_LT(written, 11);
    for (int at = 0; at < 11; ++at)
        EXPECT_EQ(read(files.at(at)).year, at < written ? u"1999"_s : u"2000"_s) << "the written files come first";
    EXPECT_EQ(refreshes.size(), 1);
    // The progress form is destroyed when the batch ends, so the state holds no form.
    EXPECT_EQ(modProgress::state().form, nullptr);
}

TEST_F(EditTagsTest, NoSelectedRowDoesNothing)
{
    makeFiles({{u"A"_s, u"T"_s, u"Al"_s, u"2000"_s, u"Rock"_s, u""_s}});
    // Rows are numbered from 1, so this deselects the only row.
    lvw->ListItems().Item(1)->setSelected(false);
    // EditTags with no selected row, and again with no list, must open nothing, leave no busy
    // cursor and ask for no refresh.
    modTag::EditTags(lvw);
    modTag::EditTags(nullptr);
    EXPECT_EQ(clsMouse::busyLevel(), 0);
    EXPECT_TRUE(refreshes.isEmpty());
}

} // namespace
