#pragma once

#include "platform/ui/Node.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QIcon>

#include <memory>
#include <vector>

namespace platform {

class TreeViewControl;

// The nodes of one tree view: the tree for the view, the order of adding for the node
// collection, and keyed lookup.
class TreeNodeModel final : public QAbstractItemModel {
    Q_OBJECT

public:
    explicit TreeNodeModel(TreeViewControl* tree);
    ~TreeNodeModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // The view's way of ticking or clearing a node for the user; raises the tree's NodeCheck.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    bool checkboxes() const { return checkboxes_; }
    void setCheckboxes(bool checkboxes);
    bool sorted() const { return sorted_; }
    void setSorted(bool sorted) { sorted_ = sorted; }

    int count() const { return static_cast<int>(order_.size()); }
    // Adds a node as child number childRow of parent (nullptr: at the top level).
    Node* add(Node* parent, int childRow, const QString& key, const QString& text, const QString& image,
              const QString& selectedImage);
    Node* at(int position) const { return order_[static_cast<std::size_t>(position)].get(); }
    Node* find(const QString& key) const { return keys_.value(key, nullptr); }
    int positionOf(const Node* node) const;
    void remove(Node* node);
    void clear();

    QModelIndex indexFor(const Node* node) const;
    static Node* nodeFor(const QModelIndex& index);
    int childCount(const Node* parent) const;
    void nodeChanged(const Node* node);
    void setImages(const QHash<QString, QIcon>& images);

private:
    std::vector<Node*>& siblingList(Node* parent) { return parent ? parent->children_ : roots_; }
    QIcon iconFor(const Node& node) const;
    static void renumberSiblings(std::vector<Node*>& siblings, std::size_t from);
    static void collectSubtree(Node* node, std::vector<Node*>& into);

    TreeViewControl* tree_;
    std::vector<std::unique_ptr<Node>> order_;
    std::vector<Node*> roots_;
    QHash<QString, Node*> keys_;
    QHash<QString, QIcon> images_;
    mutable QHash<QString, QIcon> iconCache_;
    mutable int numberedBelow_ = 0;
    bool checkboxes_ = false;
    bool sorted_ = false;
};

} // namespace platform
