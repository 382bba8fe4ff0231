/*
 * Tests TreeViewControl, a tree view whose nodes are added, looked up and removed through a keyed
 * Nodes() collection with one-based indexes. The fixture builds a tree of six nodes. Two helpers
 * read the view's model back: childTexts lists the texts of a parent's rows, and indexOf finds a
 * node's model index by its text. The tests cover where each relationship places a new node,
 * sorted insertion, exact keys, removal together with descendants, expand and collapse events,
 * selection, pictures from an image list, the order of mouse and click events, and check boxes,
 * whose event fires only for changes that come through the view.
 */
#include "platform/ui/TreeViewControl.h"

#include "platform/ui/ControlErrors.h"
#include "platform/core/RuntimeError.h"
#include "platform/testing/ErrorOf.h"

#include <QApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using platform::testing::errorOf;
using platform::Node;
using platform::TreeViewControl;

namespace {

// A catalogue-like tree: root "rt" with the branches "ar" and "al", artists under "ar".
class TreeViewControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tree.resize(300, 400);
        // An empty relative key with tvwLast places the node at the top level. The last two
        // strings are image-list keys; the icon test shows the first gives the normal picture and
        // the second the selected one.
        tree.Nodes().Add(QString(), platform::tvwLast, u"rt"_s, u"My Database"_s, u"Collection"_s, u"Collection"_s);
        tree.Nodes().Add(u"rt"_s, platform::tvwChild, u"ar"_s, u"Artists"_s, u"Closed"_s, u"Open"_s);
        tree.Nodes().Add(u"rt"_s, platform::tvwChild, u"al"_s, u"Albums"_s, u"Closed"_s, u"Open"_s);
        tree.Nodes().Add(u"ar"_s, platform::tvwChild, u"arBand A"_s, u"Band A"_s, u"Artist"_s, u"Artist"_s);
        tree.Nodes().Add(u"ar"_s, platform::tvwChild, u"arBand B"_s, u"Band B"_s, u"Artist"_s, u"Artist"_s);
        tree.Nodes().Add(u"arBand A"_s, platform::tvwChild, u"aa1"_s, u"First Album"_s, u"Album"_s, u"Album"_s);
    }

    // Reads the model directly, so it shows the order the rows really have in the view, which can
    // differ from the collection's order.
    QStringList childTexts(const QModelIndex& parent)
    {
        QStringList texts;
        for (int row = 0; row < tree.model()->rowCount(parent); ++row)
            texts.append(tree.model()->index(row, 0, parent).data().toString());
        return texts;
    }

    // Matches rows by display text, so it relies on texts being unique in the tree; when several
    // rows match, the last one in depth-first order wins.
    QModelIndex indexOf(const QString& key)
    {
        QModelIndex found;
        // Declared as a std::function rather than auto so the lambda can call itself.
        const std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
            for (int row = 0; row < tree.model()->rowCount(parent); ++row) {
                const QModelIndex child = tree.model()->index(row, 0, parent);
                if (child.data().toString() == tree.Nodes().Item(key)->Text())
                    found = child;
                walk(child);
            }
        };
        walk({});
        return found;
    }

    TreeViewControl tree;
};

TEST_F(TreeViewControlTest, RelationshipsPlaceNodesAmongTheirSiblings)
{
    // Each case adds "new" next to a child of "ar", or under "ar" itself, so every case must end
    // with the new node under "ar".
    const struct {
        std::int16_t relationship;
        QString relative;
        QStringList expected;
    } cases[] = {
        {platform::tvwFirst, u"arBand B"_s, {u"new"_s, u"Band A"_s, u"Band B"_s}},
        {platform::tvwLast, u"arBand A"_s, {u"Band A"_s, u"Band B"_s, u"new"_s}},
        {platform::tvwNext, u"arBand A"_s, {u"Band A"_s, u"new"_s, u"Band B"_s}},
        {platform::tvwPrevious, u"arBand B"_s, {u"Band A"_s, u"new"_s, u"Band B"_s}},
        {platform::tvwChild, u"ar"_s, {u"Band A"_s, u"Band B"_s, u"new"_s}},
    };
    for (const auto& c : cases) {
        // tvwFirst and tvwLast place the node at that end of the relative's sibling list. tvwNext
        // and tvwPrevious place it just after or just before the relative. tvwChild appends it
        // under the relative.
        Node* added = tree.Nodes().Add(c.relative, c.relationship, u"new"_s, u"new"_s);
        EXPECT_EQ(added->Parent(), tree.Nodes().Item(u"ar"_s)) << c.relationship;
        EXPECT_EQ(childTexts(indexOf(u"ar"_s)), c.expected) << c.relationship;
        // With six nodes already in the collection, the new one is always the seventh, wherever it
        // lands in the view.
        EXPECT_EQ(added->Index(), 7) << "the collection keeps the order of adding";
        // Removing it by key lets each case start again from the two artists.
        tree.Nodes().Remove(u"new"_s);
    }
    // An unknown relationship number, an unknown relative and an already used key each fail with
    // their own error. None of them adds a node, as the count of 6 confirms.
    EXPECT_EQ(errorOf([&] { tree.Nodes().Add(u"ar"_s, 9, u"x"_s, u"x"_s); }), platform::kErrInvalidCall);
    EXPECT_EQ(errorOf([&] { tree.Nodes().Add(u"nowhere"_s, platform::tvwChild, u"x"_s, u"x"_s); }),
              platform::kErrElementNotFound);
    EXPECT_EQ(errorOf([&] { tree.Nodes().Add(u"ar"_s, platform::tvwChild, u"al"_s, u"x"_s); }),
              platform::kErrDuplicateKey);
    EXPECT_EQ(tree.Nodes().Count(), 6);
}

TEST_F(TreeViewControlTest, ASortedTreePlacesNewNodesByTextIgnoringCase)
{
    // Set after the fixture has built the tree, so only nodes added from now on are placed by
    // sorting.
    tree.setSorted(true);
    for (const QString& text : {u"road trip.m3u"_s, u"Zebra.m3u"_s, u"Late.m3u"_s, u"late.m3u"_s, u"Ärger.m3u"_s})
        tree.Nodes().Add(u"al"_s, platform::tvwChild, u"k"_s + text, text);
    tree.Nodes().Add(QString(), platform::tvwLast, u"top"_s, u"A folder"_s);
    // Case is ignored, so "Late" comes before "road" and "Zebra". The two texts that differ only
    // in case keep the order they were added in, and the text starting with Ä is expected after Z.
    EXPECT_EQ(childTexts(indexOf(u"al"_s)),
              QStringList({u"Late.m3u"_s, u"late.m3u"_s, u"road trip.m3u"_s, u"Zebra.m3u"_s, u"Ärger.m3u"_s}));
    // Top-level nodes are sorted too, so "A folder" goes before the existing root.
    EXPECT_EQ(childTexts({}), QStringList({u"A folder"_s, u"My Database"_s}));
    // Nodes added before keep their places.
    EXPECT_EQ(childTexts(indexOf(u"rt"_s)), QStringList({u"Artists"_s, u"Albums"_s}));
}

TEST_F(TreeViewControlTest, KeysAreExactSoPathsDifferingInCaseAreTwoNodes)
{
    // Keys that differ only in case are both accepted, with no duplicate-key error.
    tree.Nodes().Add(u"al"_s, platform::tvwChild, u"pl/music/Rock"_s, u"Rock"_s);
    tree.Nodes().Add(u"al"_s, platform::tvwChild, u"pl/music/rock"_s, u"rock"_s);
    EXPECT_EQ(tree.Nodes().Item(u"pl/music/rock"_s)->Text(), u"rock"_s);
    EXPECT_EQ(errorOf([&] { tree.Nodes().Item(u"PL/MUSIC/ROCK"_s); }), platform::kErrElementNotFound);
}

TEST_F(TreeViewControlTest, RemovingANodeTakesItsDescendantsAndRenumbersTheRest)
{
    Node* albums = tree.Nodes().Item(u"al"_s);
    // Removing "ar" also removes its two artists and the album, which leaves "rt" and "al".
    tree.Nodes().Remove(u"ar"_s);
    EXPECT_EQ(tree.Nodes().Count(), 2);
    // Indexes close up: "al" was third, after "rt" and "ar", and becomes second once "ar" is gone.
    EXPECT_EQ(albums->Index(), 2);
    EXPECT_EQ(tree.Nodes().Item(2)->Key(), u"al"_s);
    for (const QString& gone : {u"ar"_s, u"arBand A"_s, u"aa1"_s})
        EXPECT_EQ(errorOf([&] { tree.Nodes().Item(gone); }), platform::kErrElementNotFound) << gone.toStdString();
    EXPECT_EQ(childTexts(indexOf(u"rt"_s)), (QStringList{u"Albums"_s}));
    // The parent's count of children drops along with the removal.
    EXPECT_EQ(tree.Nodes().Item(u"rt"_s)->Children(), 1);

    // From the last index down, every node goes before its parent.
    while (tree.Nodes().Count() > 0)
        tree.Nodes().Remove(tree.Nodes().Count());
    // Once the collection is empty, nothing is left in the model either.
    EXPECT_EQ(tree.model()->rowCount(), 0);
}

TEST_F(TreeViewControlTest, ExpandingAndCollapsingRaiseOneEventEach)
{
    QStringList events;
    // Keys are recorded with + for Expand and - for Collapse, so both the order and the count of
    // events can be checked.
    QObject::connect(&tree, &TreeViewControl::Expand, &tree, [&](Node* node) { events.append(u"+"_s + node->Key()); });
    QObject::connect(&tree, &TreeViewControl::Collapse, &tree,
                     [&](Node* node) { events.append(u"-"_s + node->Key()); });
    Node* root = tree.Nodes().Item(u"rt"_s);
    // Expanding twice raises only one Expand; a change that has no effect raises nothing.
    root->setExpanded(true);
    root->setExpanded(true);
    EXPECT_TRUE(tree.isExpanded(indexOf(u"rt"_s)));
    // Collapsing and expanding through the view raise the same events as doing it through the
    // node, and the node's Expanded state follows the view.
    tree.collapse(indexOf(u"rt"_s));
    EXPECT_FALSE(root->Expanded());
    tree.expand(indexOf(u"rt"_s));
    EXPECT_TRUE(root->Expanded());
    root->setExpanded(false);
    EXPECT_EQ(events, (QStringList{u"+rt"_s, u"-rt"_s, u"+rt"_s, u"-rt"_s}));
}

TEST_F(TreeViewControlTest, SelectingAndEnsureVisible)
{
    EXPECT_EQ(tree.SelectedItem(), nullptr);
    Node* album = tree.Nodes().Item(u"aa1"_s);
    // EnsureVisible expands every ancestor of the node but leaves unrelated branches closed.
    album->EnsureVisible();
    EXPECT_TRUE(tree.Nodes().Item(u"rt"_s)->Expanded());
    EXPECT_TRUE(tree.Nodes().Item(u"arBand A"_s)->Expanded());
    EXPECT_FALSE(tree.Nodes().Item(u"al"_s)->Expanded());
    album->setSelected(true);
    EXPECT_TRUE(album->Selected());
    EXPECT_EQ(tree.SelectedItem(), album);
    // Only one node is selected at a time, so selecting another node deselects the first.
    tree.Nodes().Item(u"al"_s)->setSelected(true);
    EXPECT_FALSE(album->Selected());
    tree.Nodes().Item(u"al"_s)->setSelected(false);
    // Clearing the only selection leaves no selected item.
    EXPECT_EQ(tree.SelectedItem(), nullptr);
}

TEST_F(TreeViewControlTest, PicturesComeFromTheImageListByKey)
{
    QPixmap closed(16, 16);
    closed.fill(Qt::yellow);
    QPixmap open(16, 16);
    open.fill(Qt::green);
    // The two pictures have different colours, so the normal and selected modes can be told apart
    // by one pixel.
    tree.setImageList({{u"Closed"_s, QIcon(closed)}, {u"Open"_s, QIcon(open)}});
    const QIcon icon = indexOf(u"ar"_s).data(Qt::DecorationRole).value<QIcon>();
    EXPECT_EQ(icon.pixmap(16, 16, QIcon::Normal).toImage().pixelColor(8, 8), QColor(Qt::yellow));
    EXPECT_EQ(icon.pixmap(16, 16, QIcon::Selected).toImage().pixelColor(8, 8), QColor(Qt::green));
    // The root's image key, "Collection", is not in the list, so the root gets no decoration.
    EXPECT_FALSE(indexOf(u"rt"_s).data(Qt::DecorationRole).isValid()) << "no picture for an unknown key";
}

TEST_F(TreeViewControlTest, ClicksAndKeysRaiseNodeClickAfterMouseDown)
{
    // The root must be expanded and the tree shown, so "ar" has a visual rectangle to click.
    tree.Nodes().Item(u"rt"_s)->setExpanded(true);
    tree.show();
    QCoreApplication::processEvents();
    QStringList events;
    QObject::connect(&tree, &TreeViewControl::MouseDown, &tree, [&](int button, int, int, int) {
        events.append(u"down"_s + QString::number(button));
    });
    QObject::connect(&tree, &TreeViewControl::NodeClick, &tree, [&](Node* node) { events.append(node->Key()); });
    QObject::connect(&tree, &TreeViewControl::MouseUp, &tree, [&](int button, int, int, int) {
        events.append(u"up"_s + QString::number(button));
    });
    // The mouse events go to the viewport, at the centre of the row of "ar".
    const QPointF at = tree.visualRect(indexOf(u"ar"_s)).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, tree.viewport()->mapToGlobal(at), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    // On release the right button is the one that changed, and no button stays held.
    QMouseEvent release(QEvent::MouseButtonRelease, at, tree.viewport()->mapToGlobal(at), Qt::RightButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(tree.viewport(), &press);
    QApplication::sendEvent(tree.viewport(), &release);
    // Down moves the current node from "ar" to "al", which raises NodeClick for "al" without any
    // mouse events.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(&tree, &down);
    // The right button is reported as 2, and NodeClick falls between MouseDown and MouseUp.
    EXPECT_EQ(events, (QStringList{u"down2"_s, u"ar"_s, u"up2"_s, u"al"_s}));
    EXPECT_EQ(tree.SelectedItem()->Key(), u"al"_s);
}

TEST_F(TreeViewControlTest, CheckBoxesShowTicksAndOnlyTheUserRaisesNodeCheck)
{
    Node* artists = tree.Nodes().Item(u"ar"_s);
    // Before setCheckboxes, nodes are not checkable and report no check state at all.
    EXPECT_FALSE(indexOf(u"ar"_s).flags().testFlag(Qt::ItemIsUserCheckable)) << "no check boxes until asked for";
    EXPECT_FALSE(indexOf(u"ar"_s).data(Qt::CheckStateRole).isValid());

    tree.setCheckboxes(true);
    EXPECT_TRUE(tree.Checkboxes());
    QStringList events;
    QObject::connect(&tree, &TreeViewControl::NodeCheck, &tree, [&](Node* node) {
        events.append(node->Key() + (node->Checked() ? u"+"_s : u"-"_s));
    });
    EXPECT_TRUE(indexOf(u"ar"_s).flags().testFlag(Qt::ItemIsUserCheckable));
    EXPECT_EQ(indexOf(u"ar"_s).data(Qt::CheckStateRole), QVariant(Qt::Unchecked));
    // A tick set from code changes the state the model reports but raises no NodeCheck.
    artists->setChecked(true);
    EXPECT_TRUE(artists->Checked());
    EXPECT_EQ(indexOf(u"ar"_s).data(Qt::CheckStateRole), QVariant(Qt::Checked));
    EXPECT_TRUE(events.isEmpty()) << "a tick set by code is no check by the user";

    // The view ticks and clears a node for the user through the model, as a click on the box does.
    EXPECT_TRUE(tree.model()->setData(indexOf(u"ar"_s), Qt::Unchecked, Qt::CheckStateRole));
    // A change through the model's setData counts as the user's, so it raises NodeCheck for "ar"
    // with its new state.
    EXPECT_FALSE(artists->Checked());
    tree.Nodes().Item(u"rt"_s)->setExpanded(true);
    tree.show();
    QCoreApplication::processEvents();
    // A space key press on the current node ticks its box.
    tree.setCurrentIndex(indexOf(u"al"_s));
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, u" "_s);
    QApplication::sendEvent(&tree, &space);
    EXPECT_TRUE(tree.Nodes().Item(u"al"_s)->Checked());
    // Both changes made through the view are reported in order, each with the node's state after
    // the change.
    EXPECT_EQ(events, (QStringList{u"ar-"_s, u"al+"_s}));
}

} // namespace
