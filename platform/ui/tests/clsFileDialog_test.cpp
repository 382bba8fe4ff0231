/*
 * Drives clsFileDialog through scripted presenters for the file dialog, folder picker and message
 * box, which answer in order from their scripted replies and record each request they get.
 * GetFileName returns -1 when a name was taken and 0 on cancel, and writes the result into its
 * last argument. The tests check that value together with the request the dialog was shown with.
 * They cover how the pipe-separated filter text becomes Qt name filters, how the mode letter picks
 * open or save, and how saving adds the filter's extension and asks before replacing a file.
 * BrowseFolder is checked the same way through the folder presenter.
 */
#include "platform/ui/clsFileDialog.h"

#include "platform/testing/QtPrinters.h"
#include "platform/ui/MessagePresenter.h"
#include "platform/ui/WindowHandle.h"
#include "platform/testing/ScriptedFileDialogPresenter.h"
#include "platform/testing/ScriptedFolderDialogPresenter.h"
#include "platform/testing/ScriptedPresenter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::testing::ScriptedFileDialogPresenter;
using platform::testing::ScriptedFolderDialogPresenter;
using platform::testing::ScriptedPresenter;

namespace {

TEST(clsFileDialogTest, AChosenFileComesBackWithMinusOne)
{
    ScriptedFileDialogPresenter dialogs;
    dialogs.answer(u"/data/new.ledra"_s);
    QWidget owner;
    QString name = u"/data"_s;
    // The owner widget passed as a window handle must come back as the request's owner; the
    // starting name equals the folder, so nothing is proposed.
    EXPECT_EQ(clsFileDialog().GetFileName(platform::windowHandle(&owner), u"o"_s, u"/data"_s,
                                          u"Database Files (*.ledra)|*.ledra"_s, u"Select database file"_s, name),
              -1);
    EXPECT_EQ(name, u"/data/new.ledra"_s);
    ASSERT_EQ(dialogs.requests.size(), 1);
    const platform::FileDialogRequest& request = dialogs.requests.first();
    EXPECT_EQ(request.owner, &owner);
    EXPECT_FALSE(request.save);
    EXPECT_EQ(request.title, u"Select database file"_s);
    EXPECT_EQ(request.folder, u"/data"_s);
    EXPECT_TRUE(request.proposedName.isEmpty()); // the start folder itself proposes no file
    // The single pattern is offered in both letter cases, the given case first and then the other
    // one.
    EXPECT_EQ(request.nameFilters, QStringList({u"Database Files (*.ledra *.LEDRA)"_s}));
}

// The mode compares without regard to case: O or o opens, S or s saves.
TEST(clsFileDialogTest, TheModeLetterCountsInEitherCase)
{
    const struct {
        QString mode;
        bool save;
    } cases[] = {{u"O"_s, false}, {u"o"_s, false}, {u"S"_s, true}, {u"s"_s, true}};
    // Each case gets a fresh presenter, so requests holds only the one dialog of that mode.
    for (const auto& c : cases) {
        ScriptedFileDialogPresenter dialogs;
        dialogs.answer(u"/nowhere/list.m3u"_s);
        QString name;
        // A window handle of 0 passes no owner; the answer's folder need not match the start
        // folder.
        EXPECT_EQ(clsFileDialog().GetFileName(0, c.mode, u"/music"_s, u"m3u files (*.m3u)|*.m3u"_s, u"Playlist"_s,
                                              name),
                  -1);
        ASSERT_EQ(dialogs.requests.size(), 1);
        EXPECT_EQ(dialogs.requests.first().save, c.save) << c.mode.toStdString();
    }
}

TEST(clsFileDialogTest, CancelEmptiesTheName)
{
    ScriptedFileDialogPresenter dialogs;
    // An empty answer is how the scripted dialog cancels.
    dialogs.answer(QString());
    QString name = u"music.dct"_s;
    // An empty start folder falls back to the working directory, and in save mode the incoming
    // name is proposed as the file name.
    EXPECT_EQ(clsFileDialog().GetFileName(0, u"s"_s, QString(), u"Access Database(*.LEDRA)|*.LEDRA|All Files (*.*) |*.* "_s,
                                          u"Save File as ..."_s, name),
              0);
    EXPECT_TRUE(name.isEmpty());
    const platform::FileDialogRequest& request = dialogs.requests.first();
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.folder, QDir::currentPath());
    EXPECT_EQ(request.proposedName, u"music.dct"_s);
    // Each "label|pattern" pair becomes one filter: a space goes before the bracket, trailing
    // spaces are dropped, and *.* turns into *.
    EXPECT_EQ(request.nameFilters, QStringList({u"Access Database (*.LEDRA *.ledra)"_s, u"All Files (*)"_s}));
}

// Saving onto a file that exists asks first, No the default; No offers the dialog again.
TEST(clsFileDialogTest, SavingOverAnExistingFileAsksFirst)
{
    QTemporaryDir dir;
    const QString existing = dir.filePath(u"Old List.m3u"_s);
    const QString fresh = dir.filePath(u"new.m3u"_s);
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    using platform::MessageResult::kNo;
    using platform::MessageResult::kYes;
    // chosen is used up one entry per dialog shown and replies one per box; boxes is the number of
    // boxes expected.
    const struct {
        const char* what;
        QString mode;
        QStringList chosen;
        QList<int> replies; // none scripted: the box's default button answers
        int result;
        QString name;
        int boxes;
    } cases[] = {
        {"Yes replaces", u"S"_s, {existing}, {kYes}, -1, existing, 1},
        {"No, then another name", u"S"_s, {existing, fresh}, {kNo}, -1, fresh, 1},
        {"No, then cancel", u"S"_s, {existing, QString()}, {kNo}, 0, QString(), 1},
        {"the default is No", u"s"_s, {existing, QString()}, {}, 0, QString(), 1},
        {"a new name asks nothing", u"S"_s, {fresh}, {}, -1, fresh, 0},
        {"opening asks nothing", u"O"_s, {existing}, {}, -1, existing, 0},
    };
    // Fresh presenters per case, so the counts below belong to that case alone.
    for (const auto& c : cases) {
        ScriptedPresenter boxes;
        boxes.answers = c.replies;
        ScriptedFileDialogPresenter dialogs;
        dialogs.answers = c.chosen;
        // The starting name is only an extension, as a save dialog might be given.
        QString name = u".m3u"_s;
        EXPECT_EQ(clsFileDialog().GetFileName(0, c.mode, dir.path(), u"m3u files (*.m3u)|*.m3u"_s,
                                              u"Save Playlist File..."_s, name),
                  c.result)
            << c.what;
        EXPECT_EQ(name, c.name) << c.what;
        // One dialog per chosen answer: a No shows the dialog again, so "No, then another name"
        // shows two.
        EXPECT_EQ(dialogs.requests.size(), c.chosen.size()) << c.what;
        ASSERT_EQ(boxes.boxes.size(), c.boxes) << c.what;
        if (c.boxes == 0)
            continue;
        EXPECT_EQ(boxes.boxes[0].title, u"Save Playlist File..."_s);
        // The box names the file alone, without its folder, and puts a bare CR between the two
        // sentences.
        EXPECT_EQ(boxes.boxes[0].text, u"Old List.m3u already exists.\rDo you want to replace it?"_s);
        using namespace platform::MessageStyle;
        // kDefaultButton2 makes No the default; the "the default is No" case relies on it, with no
        // reply scripted.
        EXPECT_EQ(boxes.boxes[0].style, kYesNo | kExclamation | kDefaultButton2);
        if (dialogs.requests.size() > 1) {
            // The dialog shown again proposes the name that was just refused.
            EXPECT_EQ(dialogs.requests[1].proposedName, existing) << c.what;
        }
    }
}

// Saving through a one-extension filter appends it to a chosen name that has none, e.g. "Dream
// Mix" becomes "Dream Mix.m3u" and "Dream." becomes "Dream.m3u"; a name with any extension, a *.*
// filter, or open mode leaves the name as chosen.
TEST(clsFileDialogTest, ANameSavedWithoutAnExtensionTakesTheFiltersOne)
{
    QTemporaryDir dir;
    const QString existing = dir.filePath(u"Old List.m3u"_s);
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    const QString m3u = u"m3u files (*.m3u)|*.m3u"_s;
    const struct {
        const char* what;
        QString mode;
        QString filter;
        QString chosen;
        QString name;
    } cases[] = {
        {"no extension", u"S"_s, m3u, dir.filePath(u"Dream Mix"_s), dir.filePath(u"Dream Mix.m3u"_s)},
        {"a trailing dot", u"S"_s, m3u, dir.filePath(u"Dream."_s), dir.filePath(u"Dream.m3u"_s)},
        {"its own extension", u"S"_s, m3u, dir.filePath(u"Dream Mix.m3u"_s), dir.filePath(u"Dream Mix.m3u"_s)},
        {"another extension", u"S"_s, m3u, dir.filePath(u"Dream.txt"_s), dir.filePath(u"Dream.txt"_s)},
        {"every file", u"S"_s, u"All Files (*.*)|*.*"_s, dir.filePath(u"Dream"_s), dir.filePath(u"Dream"_s)},
        {"opening", u"O"_s, m3u, dir.filePath(u"Dream Mix"_s), dir.filePath(u"Dream Mix"_s)},
    };
    for (const auto& c : cases) {
        ScriptedPresenter boxes;
        ScriptedFileDialogPresenter dialogs;
        dialogs.answer(c.chosen);
        QString name;
        EXPECT_EQ(clsFileDialog().GetFileName(0, c.mode, dir.path(), c.filter, u"Save Playlist File..."_s, name), -1)
            << c.what;
        EXPECT_EQ(name, c.name) << c.what;
        // None of these names exists in the fresh folder, so no overwrite box is shown.
        EXPECT_TRUE(boxes.boxes.isEmpty()) << c.what;
    }

    // The name as it will be saved is the one asked about when it is taken.
    ScriptedPresenter boxes;
    boxes.answer(platform::MessageResult::kYes);
    ScriptedFileDialogPresenter dialogs;
    // "Old List" grows into "Old List.m3u", which exists, so the box asks about the extended name
    // and that name is returned.
    dialogs.answer(dir.filePath(u"Old List"_s));
    QString name;
    EXPECT_EQ(clsFileDialog().GetFileName(0, u"S"_s, dir.path(), m3u, u"Save Playlist File..."_s, name), -1);
    EXPECT_EQ(name, existing);
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_EQ(boxes.boxes[0].text, u"Old List.m3u already exists.\rDo you want to replace it?"_s);
}

// BrowseFolder writes the chosen folder into its third argument and empties it when the picker
// answers empty.
TEST(clsFileDialogTest, TheFolderPickerGivesTheChoiceAndEmptiesTheFolderOnCancel)
{
    QWidget owner;
    const struct {
        QString answer;
        QString folder;
    } cases[] = {{u"/music/Ünïcode Folder"_s, u"/music/Ünïcode Folder"_s}, {QString(), QString()}};
    for (const auto& c : cases) {
        ScriptedFolderDialogPresenter folders;
        folders.answer(c.answer);
        QString folder = u"/music"_s;
        // The start folder given is also the folder the picker opens at; the last argument is 0 in
        // both cases.
        clsFileDialog().BrowseFolder(platform::windowHandle(&owner), u"Select Folder To Move To..."_s, folder, 0);
        EXPECT_EQ(folder, c.folder);
        ASSERT_EQ(folders.requests.size(), 1);
        EXPECT_EQ(folders.requests[0].owner, &owner);
        EXPECT_EQ(folders.requests[0].prompt, u"Select Folder To Move To..."_s);
        EXPECT_EQ(folders.requests[0].folder, u"/music"_s);
        EXPECT_FALSE(folders.requests[0].includeFiles);
    }
}

} // namespace
