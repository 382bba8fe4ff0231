/*
 * Tests SaveFileAs against a scripted file dialog that records each request and returns the queued
 * answers in order.
 */
#include "ledra/clsFileEx.h"

#include "LedraTestSupport.h"
#include "platform/testing/ScriptedFileDialogPresenter.h"

#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;

namespace {

class FileExTest : public ledratest::LedraFixture {
protected:
    platform::testing::ScriptedFileDialogPresenter dialogs_;
};

TEST_F(FileExTest, CopiesToTheChosenName)
{
    // The file is closed first so it can be copied whole, and the copy is then checked by matching
    // size.
    db_.Close();
    dialogs_.answer(path(u"backup.ledra"_s));
    EXPECT_EQ(clsFileEx().SaveFileAs(0, path(), u"Access Database"_s, u"LEDRA"_s), kTrue);
    ASSERT_EQ(dialogs_.requests.size(), 1);
    const platform::FileDialogRequest& request = dialogs_.requests[0];
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.title, u"Save File as ..."_s);
    EXPECT_EQ(request.folder, dir_.path());
    // The extension is offered in upper and lower case, followed by a filter for all files.
    EXPECT_EQ(request.nameFilters, QStringList({u"Access Database (*.LEDRA *.ledra)"_s, u"All Files (*)"_s}));
    EXPECT_EQ(QFileInfo(path(u"backup.ledra"_s)).size(), QFileInfo(path()).size());
}

TEST_F(FileExTest, NoNameNoCopy)
{
    // An empty answer and an all-blank answer both count as no name: nothing is copied and no box
    // is shown.
    dialogs_.answer(QString());
    dialogs_.answer(u"   "_s);
    EXPECT_EQ(clsFileEx().SaveFileAs(0, path(), u"Access Database"_s, u"LEDRA"_s), kFalse);
    EXPECT_EQ(clsFileEx().SaveFileAs(0, path(), u"Access Database"_s, u"LEDRA"_s), kFalse);
    EXPECT_FALSE(QFileInfo::exists(path(u"   "_s)));
    EXPECT_TRUE(boxes_.boxes.isEmpty());
}

} // namespace
