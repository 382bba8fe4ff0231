#include "platform/ui/clsFileDialog.h"

#include "platform/testing/QtPrinters.h"
#include "platform/ui/WindowHandle.h"
#include "platform/testing/ScriptedFileDialogPresenter.h"

#include <QDir>
#include <QWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::testing::ScriptedFileDialogPresenter;

namespace {

TEST(clsFileDialogTest, AChosenFileComesBackWithMinusOne)
{
    ScriptedFileDialogPresenter dialogs;
    dialogs.answer(u"/data/new.ledra"_s);
    QWidget owner;
    QString name = u"/data"_s;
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
    EXPECT_EQ(request.nameFilters, QStringList({u"Database Files (*.ledra *.LEDRA)"_s}));
}

TEST(clsFileDialogTest, CancelLeavesTheNameAlone)
{
    ScriptedFileDialogPresenter dialogs;
    dialogs.answer(QString());
    QString name = u"music.dct"_s;
    EXPECT_EQ(clsFileDialog().GetFileName(0, u"s"_s, QString(), u"Access Database(*.LEDRA)|*.LEDRA|All Files (*.*) |*.* "_s,
                                          u"Save File as ..."_s, name),
              0);
    EXPECT_EQ(name, u"music.dct"_s);
    const platform::FileDialogRequest& request = dialogs.requests.first();
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.folder, QDir::currentPath());
    EXPECT_EQ(request.proposedName, u"music.dct"_s);
    EXPECT_EQ(request.nameFilters, QStringList({u"Access Database (*.LEDRA *.ledra)"_s, u"All Files (*)"_s}));
}

} // namespace
