#pragma once

#include "CatalogueTestSupport.h"
#include "app/library/modMP3Browser.h"
#include "app/library/modWorkFiles.h"
#include "platform/testing/QtPrinters.h"
#include "platform/testing/ScriptedPresenter.h"
#include "platform/ui/TreeViewControl.h"

#include <QApplication>
#include <QStyle>

#include <functional>

namespace treetest {

using namespace Qt::StringLiterals;
using platform::Node;
using platform::TreeViewControl;

// A music file's tags as the catalogue holds them.
struct Track {
    QString artist;
    QString group;
    QString album;
    QString genre;
};

// A catalogue beside the program, its work files and settings, and a tree control to fill.
class BrowserTreeTest : public CatalogueTest {
protected:
    void SetUp() override
    {
        CatalogueTest::SetUp();
        modWorkFiles::SetWorkFileNames();
        modMP3Browser::nNodeKeyCounter = 0;
        tree_.setImageList(smallIcons());
    }

    void addTracks(const QList<Track>& tracks)
    {
        for (const Track& t : tracks)
            addRow({{u"Artist"_s, t.artist}, {u"ArtistAlphaGroup"_s, t.group}, {u"Album"_s, t.album},
                    {u"Genre"_s, t.genre}, {u"Track"_s, u"a title"_s}});
    }
    // A playlist row carries no tags.
    void addPlaylist(const QString& fullName)
    {
        addRow({{u"FullName"_s, fullName}, {u"Folder"_s, fullName.section(u'/', 0, -2)},
                {u"FileName"_s, fullName.section(u'/', -1)}, {u"Playlist"_s, true}});
    }

    // The browser options: the five branches on and the five hides off, as the program's first
    // start writes them, then the given keys set to the given values.
    static void setTreeOptions(const QList<std::pair<QString, QString>>& changed = {})
    {
        const QString section = u"frmMP3Browser|tvwMP3Browser"_s;
        for (const QString& key : {u"ar"_s, u"al"_s, u"ge"_s, u"co"_s, u"zz"_s})
            setSetting(section, key, u"-1"_s);
        for (const QString& key : {u"az1"_s, u"az2"_s, u"ar1"_s, u"ge1"_s, u"co1"_s})
            setSetting(section, key, u"0"_s);
        for (const auto& [key, value] : changed)
            setSetting(section, key, value);
    }

    // Boxes shown: the procedure each system error message named.
    QStringList reportedProcedures() const
    {
        QStringList procedures;
        for (const auto& box : presenter_.boxes)
            procedures.append(box.text.section(u" from "_s, -1));
        return procedures;
    }

    // The picture keys of the browser's small icons, drawn from the style's own.
    static QHash<QString, QIcon> smallIcons()
    {
        QStyle* style = QApplication::style();
        return {{u"Collection"_s, style->standardIcon(QStyle::SP_DriveHDIcon)},
                {u"Closed"_s, style->standardIcon(QStyle::SP_DirClosedIcon)},
                {u"Open"_s, style->standardIcon(QStyle::SP_DirOpenIcon)},
                {u"Artist"_s, style->standardIcon(QStyle::SP_FileDialogInfoView)},
                {u"Album"_s, style->standardIcon(QStyle::SP_DriveCDIcon)},
                {u"Playlist"_s, style->standardIcon(QStyle::SP_FileDialogDetailedView)}};
    }

    // The nodes of the tree in the order they were added.
    static QList<Node*> nodesOf(TreeViewControl& tree)
    {
        QList<Node*> nodes;
        for (std::int32_t index = 1; index <= tree.Nodes().Count(); ++index)
            nodes.append(tree.Nodes().Item(index));
        return nodes;
    }

    // A node and its descendants as nested texts, "Text(Child, Child(Grandchild))"; what is
    // shown for each node is up to `show`, its text when not given.
    static QString outline(TreeViewControl& tree, const Node* node,
                           const std::function<QString(const Node*)>& show = {})
    {
        QStringList children;
        for (const Node* child : nodesOf(tree))
            if (child->Parent() == node)
                children.append(outline(tree, child, show));
        const QString own = show ? show(node) : node->Text();
        return children.isEmpty() ? own : own + u'(' + children.join(u", "_s) + u')';
    }
    // The outline of each top-level node, or of each child of the node keyed `key`.
    static QStringList outlines(TreeViewControl& tree, const QString& key = {})
    {
        const Node* parent = key.isEmpty() ? nullptr : tree.Nodes().Item(key);
        QStringList result;
        for (const Node* node : nodesOf(tree))
            if (node->Parent() == parent)
                result.append(outline(tree, node));
        return result;
    }

    platform::testing::ScriptedPresenter presenter_;
    TreeViewControl tree_;
};

} // namespace treetest
