/*
 * Checks the browse helpers against scripted presenters that hand out queued answers and record
 * each folder dialog, file dialog or message box asked for. The tests cover separator stripping,
 * the folder browser's start folder and file flag, and the open and save dialogs' filters,
 * proposed name and return codes. They also cover the save dialog's question before it replaces an
 * existing file.
 */
#include "dialogs/browse/modBrowse.h"

#include "platform/ui/MessagePresenter.h"
#include "platform/testing/ScriptedFileDialogPresenter.h"
#include "platform/testing/ScriptedFolderDialogPresenter.h"
#include "platform/testing/ScriptedPresenter.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(StripTrailingSlash, CutsOneSeparatorButKeepsTheRoot)
{
    // Only one separator goes, so "/music//" keeps one. A drive root such as "C:\" loses its
    // separator while "/" keeps its own, and a null text stays null.
    const struct {
        QString in;
        QString out;
    } cases[] = {
        {u"/music/"_s, u"/music"_s},    {u"/music"_s, u"/music"_s}, {u"/music//"_s, u"/music/"_s},
        {u"C:\\Music\\"_s, u"C:\\Music"_s}, {u"C:\\"_s, u"C:"_s},      {u"/"_s, u"/"_s},
        {QString(), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(modBrowse::StripTrailingSlash(c.in), c.out) << c.in.toStdString();
}

TEST(BrowseForFolder, OpensOnTheStartFolderAndGivesTheChoice)
{
    platform::testing::ScriptedFolderDialogPresenter folders;
    // The answer queued here is what the folder dialog returns to BrowseForFolder.
    folders.answer(u"/music/rock"_s);
    QString dir = u"/music/"_s;
    EXPECT_EQ(modBrowse::BrowseForFolder(0, u"Select Path"_s, dir, 0), -1);
    EXPECT_EQ(dir, u"/music/rock"_s);
    ASSERT_EQ(folders.requests.size(), 1);
    EXPECT_EQ(folders.requests[0].prompt, u"Select Path"_s);
    // The start folder reaches the dialog without its trailing separator.
    EXPECT_EQ(folders.requests[0].folder, u"/music"_s);
    // lIncludeFiles 0 turns file listing off; the next test shows -1 turning it on.
    EXPECT_FALSE(folders.requests[0].includeFiles);
}

TEST(BrowseForFolder, CancelEmptiesTheFolder)
{
    platform::testing::ScriptedFolderDialogPresenter folders;
    // A null answer is a cancel: the call returns 0 and empties dir.
    folders.answer(QString());
    QString dir = u"/music"_s;
    EXPECT_EQ(modBrowse::BrowseForFolder(0, u"Pick"_s, dir, -1), 0);
    EXPECT_TRUE(dir.isEmpty());
    EXPECT_TRUE(folders.requests[0].includeFiles);
}

TEST(GetFileDialog, OffersTheCallersPairFirstAndAllFilesLast)
{
    // The mode letter's case does not matter for "o" and "O", and any other letter, "x" included,
    // gives the save dialog. The caller's pattern gains its upper-case form in the offered filter,
    // and "All Files" is offered as "*".
    const struct {
        QString mode;
        QString filter;
        bool save;
        QStringList offered;
    } cases[] = {
        {u"o"_s, QString(), false, {u"All Files (*)"_s}},
        {u"O"_s, u"mp3 Files (*.mp3)|*.mp3"_s, false, {u"mp3 Files (*.mp3 *.MP3)"_s, u"All Files (*)"_s}},
        {u"s"_s, QString(), true, {u"All Files (*)"_s}},
        {u"x"_s, QString(), true, {u"All Files (*)"_s}},
    };
    for (const auto& c : cases) {
        platform::testing::ScriptedFileDialogPresenter files;
        files.answer(u"/nowhere/chosen.mp3"_s);
        QString name = u"proposed.mp3"_s;
        EXPECT_EQ(modBrowse::GetFileDialog(0, c.mode, u"/music"_s, c.filter, u"Select File"_s, name), -1);
        EXPECT_EQ(name, u"/nowhere/chosen.mp3"_s);
        ASSERT_EQ(files.requests.size(), 1);
        const platform::FileDialogRequest& request = files.requests[0];
        EXPECT_EQ(request.save, c.save) << c.mode.toStdString();
        EXPECT_EQ(request.nameFilters, c.offered) << c.filter.toStdString();
        EXPECT_EQ(request.title, u"Select File"_s);
        EXPECT_EQ(request.folder, u"/music"_s);
        // Only the save dialog proposes the caller's name.
        EXPECT_EQ(request.proposedName, c.save ? u"proposed.mp3"_s : QString());
    }
}

TEST(GetFileDialog, CancelEmptiesTheName)
{
    platform::testing::ScriptedFileDialogPresenter files;
    files.answer(QString());
    QString name = u"proposed.txt"_s;
    EXPECT_EQ(modBrowse::GetFileDialog(0, u"s"_s, u"/tmp"_s, QString(), u"Save"_s, name), 0);
    EXPECT_TRUE(name.isEmpty());
}

TEST(GetFileDialog, SaveAsksBeforeReplacingAndOffersTheDialogAgainOnNo)
{
    QTemporaryDir dir;
    const QString existing = dir.filePath(u"list.txt"_s);
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    platform::testing::ScriptedPresenter boxes;
    // The first answer, No, refuses the replacement and the file dialog is shown again; the second
    // answer, Yes, takes the same file.
    boxes.answer(platform::MessageResult::kNo);
    boxes.answer(platform::MessageResult::kYes);
    platform::testing::ScriptedFileDialogPresenter files;
    files.answer(existing);
    files.answer(existing);
    QString name;
    EXPECT_EQ(modBrowse::GetFileDialog(0, u"s"_s, dir.path(), QString(), u"Save List"_s, name), -1);
    EXPECT_EQ(name, existing);
    EXPECT_EQ(files.requests.size(), 2);
    ASSERT_EQ(boxes.boxes.size(), 2);
    EXPECT_EQ(boxes.boxes[0].title, u"Save List"_s);
    // The question names only the file, not its folder, and its two lines are joined by a carriage
    // return.
    EXPECT_EQ(boxes.boxes[0].text, u"list.txt already exists.\rDo you want to replace it?"_s);
    using namespace platform::MessageStyle;
    // Yes and No buttons, with No, the second button, as the default.
    EXPECT_EQ(boxes.boxes[0].style, kYesNo | kExclamation | kDefaultButton2);
}

TEST(GetFileDialog, OpenTakesAnExistingFileWithoutAsking)
{
    QTemporaryDir dir;
    const QString existing = dir.filePath(u"song.mp3"_s);
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    platform::testing::ScriptedPresenter boxes;
    platform::testing::ScriptedFileDialogPresenter files;
    files.answer(existing);
    QString name;
    EXPECT_EQ(modBrowse::GetFileDialog(0, u"o"_s, dir.path(), QString(), u"Open"_s, name), -1);
    EXPECT_EQ(name, existing);
    // The open dialog never asks about an existing file.
    EXPECT_TRUE(boxes.boxes.isEmpty());
}
