/*
 * Tests clsTreeView on a small five-node catalogue tree: saving and restoring the selected node
 * through a settings file, collapsing every node, and clearing the tree. The fixture points the
 * application at a temporary home folder. The tests read that folder's settings file and overwrite
 * it byte for byte, so each expectation pins down the exact text that was written. Restoring
 * depends on the NodeSave entry in the section named after the form and the tree, while saving
 * writes only NodeKey. TearDown checks that the mouse busy level ends where it began.
 */
#include "common/clsTreeView.h"

#include "common/clsApp.h"
#include "common/clsMouse.h"
#include "platform/ui/TreeViewControl.h"
#include "platform/ui/WindowHandle.h"
#include "platform/ui/WindowUpdateLock.h"
#include "platform/testing/ApplicationHome.h"
#include "platform/testing/ScriptedPresenter.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;
using platform::Node;
using platform::TreeViewControl;

namespace {

// The catalogue tree of a browser form, with its profile in a real settings file.
class clsTreeViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The home folder must exist before its path becomes the application path; a failed ASSERT
        // here stops the test before any body runs.
        ASSERT_TRUE(home.isValid());
        clsApp().LetAppPath(home.path());
        // String 200 gives the settings file name that settings() and writeSettings() open inside
        // the home folder.
        clsApp().SetAppString(200, u"Jubilox.ini"_s);
        clsApp().SetAppString(210, u"errors.log"_s);
        form.setObjectName(u"frmMP3Browser"_s);
        tree = new TreeViewControl(&form);
        tree->setObjectName(u"tvwMP3Browser"_s);
        // Shape: rt holds ar and zz, ar holds az~, and az~ holds ar~Band, so ar~Band is nested two
        // levels below ar.
        tree->Nodes().Add(QString(), platform::tvwLast, u"rt"_s, u"My Database"_s);
        tree->Nodes().Add(u"rt"_s, platform::tvwChild, u"ar"_s, u"Artists"_s);
        tree->Nodes().Add(u"ar"_s, platform::tvwChild, u"az~"_s, u"~"_s);
        tree->Nodes().Add(u"az~"_s, platform::tvwChild, u"ar~Band"_s, u"~Band"_s);
        tree->Nodes().Add(u"rt"_s, platform::tvwChild, u"zz"_s, u"All Tracks"_s);
        // Taken after the tree is built, so TearDown only compares what the test's own calls did
        // to the busy cursor.
        busyBefore = clsMouse::busyLevel();
    }

    // Any busy cursor a clsTreeView call sets must be undone on every path, error paths included,
    // or this fails.
    void TearDown() override { EXPECT_EQ(clsMouse::busyLevel(), busyBefore); }

    // Gives an empty array when the file is missing, so "nothing written" compares equal to empty.
    QByteArray settings() const
    {
        QFile file(home.filePath(u"Jubilox.ini"_s));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Replaces the whole file. A failed ASSERT inside this void helper returns only from the
    // helper, not from the test.
    void writeSettings(const QByteArray& bytes) const
    {
        QFile file(home.filePath(u"Jubilox.ini"_s));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    platform::testing::ApplicationHome home;
    QWidget form;
    TreeViewControl* tree = nullptr;
    platform::testing::ScriptedPresenter presenter;
    int busyBefore = 0;
};

TEST_F(clsTreeViewTest, TheSelectedNodeRoundTripsWhenNodeSaveIsOn)
{
    tree->Nodes().Item(u"ar~Band"_s)->setSelected(true);
    clsTreeView().SetTVWProfile(tree);
    // With no file yet, only NodeKey is written. The section name joins the form and tree object
    // names, and the CRLF line ends are part of the expected bytes.
    EXPECT_EQ(settings(), "[frmMP3Browser|tvwMP3Browser]\r\nNodeKey=ar~Band\r\n") << "NodeSave is not written";

    // Selecting zz first proves the restore moves the selection rather than finding it already
    // there.
    tree->Nodes().Item(u"zz"_s)->setSelected(true);
    writeSettings("[frmMP3Browser|tvwMP3Browser]\r\nNodeSave=-1\r\nNodeKey=ar~Band\r\n");
    EXPECT_EQ(clsTreeView().GetTVWProfile(tree, kTrue), u"ar~Band"_s);
    EXPECT_EQ(tree->SelectedItem()->Key(), u"ar~Band"_s);
    // The restore expands az~ so that the selected ar~Band can be seen.
    EXPECT_TRUE(tree->Nodes().Item(u"az~"_s)->Expanded()) << "made visible";
    EXPECT_TRUE(presenter.boxes.isEmpty());
}

TEST_F(clsTreeViewTest, RestoringByTheSavedFlag)
{
    // Any nonzero NodeSave selects the saved node. Zero or a missing entry returns the key but
    // selects nothing, and a missing NodeKey returns an empty string.
    const struct {
        QByteArray saved;
        QString key;
        const char* selected;
    } cases[] = {
        {"NodeSave=0\r\nNodeKey=ar\r\n", u"ar"_s, nullptr},
        {"NodeKey=ar\r\n", u"ar"_s, nullptr},
        {"NodeSave=1\r\nNodeKey=ar\r\n", u"ar"_s, "ar"},
        {"NodeSave=-1\r\n", QString(), nullptr},
    };
    for (const auto& c : cases) {
        writeSettings("[frmMP3Browser|tvwMP3Browser]\r\n" + c.saved);
        // Clears the previous case's selection so each check sees only what this call selected.
        if (Node* selected = tree->SelectedItem())
            selected->setSelected(false);
        EXPECT_EQ(clsTreeView().GetTVWProfile(tree, kTrue), c.key) << c.saved.toStdString();
        const Node* selected = tree->SelectedItem();
        EXPECT_EQ(selected ? selected->Key().toStdString() : std::string(), c.selected ? c.selected : "")
            << c.saved.toStdString();
    }
    EXPECT_TRUE(presenter.boxes.isEmpty());
}

TEST_F(clsTreeViewTest, ASavedKeyNoLongerInTheTreeGivesNothing)
{
    writeSettings("[frmMP3Browser|tvwMP3Browser]\r\nNodeSave=-1\r\nNodeKey=arGone\r\n");
    // With kFalse a key missing from the tree just gives an empty string. Only the kTrue call,
    // which tries to select the node, reports the error, and it does so once.
    EXPECT_EQ(clsTreeView().GetTVWProfile(tree, kFalse), QString());
    EXPECT_TRUE(presenter.boxes.isEmpty());
    EXPECT_EQ(clsTreeView().GetTVWProfile(tree, kTrue), QString());
    ASSERT_EQ(presenter.boxes.size(), 1);
    EXPECT_EQ(presenter.boxes[0].text, u"Error : 35601 ' Element not found ' in TreeView from GetTVWProfile"_s);
}

TEST_F(clsTreeViewTest, SavingWithoutASelectedNodeKeepsThePreviousKey)
{
    // The fixture selects no node, so saving must leave the file identical, NodeSave included.
    writeSettings("[frmMP3Browser|tvwMP3Browser]\r\nNodeSave=-1\r\nNodeKey=zz\r\n");
    clsTreeView().SetTVWProfile(tree);
    EXPECT_EQ(settings(), "[frmMP3Browser|tvwMP3Browser]\r\nNodeSave=-1\r\nNodeKey=zz\r\n");
}

TEST_F(clsTreeViewTest, CollapsingEveryExpandedNodeFromTheLast)
{
    // Nodes are held in the order rt, ar, az~, ar~Band, zz; ar~Band and zz have no children.
    for (const QString& key : {u"rt"_s, u"ar"_s, u"az~"_s})
        tree->Nodes().Item(key)->setExpanded(true);
    QStringList collapsed;
    QObject::connect(tree, &TreeViewControl::Collapse, tree, [&](Node* node) { collapsed.append(node->Key()); });
    clsTreeView().TVWCollapseAll(tree);
    // Collapse fires from the last node backwards, so az~ closes before its parents ar and rt.
    EXPECT_EQ(collapsed, (QStringList{u"az~"_s, u"ar"_s, u"rt"_s}));
    // Node indexes run from 1 to Count().
    for (int index = 1; index <= tree->Nodes().Count(); ++index)
        EXPECT_FALSE(tree->Nodes().Item(index)->Expanded());
    // A null tree must be ignored without a crash.
    clsTreeView().TVWCollapseAll(nullptr);
}

TEST_F(clsTreeViewTest, ClearingRemovesEveryNode)
{
    clsTreeView().TVWClear(tree, kTrue, kTrue);
    EXPECT_EQ(tree->Nodes().Count(), 0);
    EXPECT_EQ(tree->model()->rowCount(), 0);
    // Taking a new lock on the form succeeds here, which the test takes as TVWClear having
    // released its own update lock. The call with 0 then drops the test's lock so later tests
    // start unlocked.
    EXPECT_TRUE(platform::lockWindowUpdate(platform::windowHandle(&form))) << "the lock was released";
    platform::lockWindowUpdate(0);
}

} // namespace
