#pragma once

#include "platform/ui/NodeCollection.h"

#include <QHash>
#include <QIcon>
#include <QTreeView>

#include <cstdint>

namespace platform {

class TreeNodeModel;

// The tree view of the forms: keyed nodes with texts and pictures, one selected node, and
// the events the forms handle.
class TreeViewControl : public QTreeView {
    Q_OBJECT

public:
    explicit TreeViewControl(QWidget* parent = nullptr);
    ~TreeViewControl() override;

    NodeCollection& Nodes() { return nodes_; }
    // The selected node; nullptr when no node is selected.
    Node* SelectedItem() const;
    void Refresh();
    std::int32_t hWnd();

    // The pictures that nodes name by key in Image and SelectedImage.
    void setImageList(const QHash<QString, QIcon>& images);

    // Every node shows a check box with its tick.
    bool Checkboxes() const;
    void setCheckboxes(bool checkboxes);
    // While on, a node added goes to its place among its siblings by text, letter case ignored,
    // whatever place it was added at; nodes added before keep theirs.
    bool Sorted() const;
    void setSorted(bool sorted);

signals:
    // A node clicked with the mouse, or reached with the keyboard.
    void NodeClick(platform::Node* node);
    void Expand(platform::Node* node);
    void Collapse(platform::Node* node);
    // The user ticked or cleared the node's check box; the node has its new tick.
    void NodeCheck(platform::Node* node);
    // Positions in twips from the tree's top left corner.
    void MouseDown(int Button, int Shift, int x, int y);
    void MouseUp(int Button, int Shift, int x, int y);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class Node;

    int positionOf(const Node* node) const;
    void nodeChanged(const Node* node);
    void expandNode(Node* node, bool expanded);
    bool isNodeSelected(const Node* node) const;
    void selectNode(Node* node, bool selected);
    void ensureNodeVisible(Node* node);
    void takeExpansionFromView(const QModelIndex& index, bool expanded);

    TreeNodeModel* model_;
    NodeCollection nodes_;
    QPersistentModelIndex pressed_;
    bool expandingFromCode_ = false;
};

} // namespace platform
