/*
 * Exposes Node objects to Qt views as a one-column tree model. order_ owns every node in the order
 * of adding. roots_ and each node's children_ hold raw pointers in display order, and each
 * childRow_ equals the node's index among its siblings, so indexFor builds an index without
 * searching. keys_ maps non-empty keys to nodes. Structural changes go through add, remove and
 * clear, which wrap their edits in the model's begin and end calls. Check changes from the view
 * are passed on as the owning TreeViewControl's NodeCheck signal.
 */
#include "platform/ui/TreeNodeModel.h"

#include "platform/core/RuntimeError.h"
#include "platform/ui/TreeViewControl.h"

#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace platform {

TreeNodeModel::TreeNodeModel(TreeViewControl* tree) : QAbstractItemModel(tree), tree_(tree) {}

TreeNodeModel::~TreeNodeModel() = default;

Node* TreeNodeModel::nodeFor(const QModelIndex& index)
{
    // Each index carries its Node as the internal pointer.
    return index.isValid() ? static_cast<Node*>(index.internalPointer()) : nullptr;
}

QModelIndex TreeNodeModel::indexFor(const Node* node) const
{
    // This relies on childRow_ being current, which renumberSiblings keeps after every insert or
    // erase.
    return node ? createIndex(node->childRow_, 0, const_cast<Node*>(node)) : QModelIndex();
}

QModelIndex TreeNodeModel::index(int row, int column, const QModelIndex& parent) const
{
    // Rows at the top level come from roots_, and the others from the parent node's children.
    const std::vector<Node*>& siblings = parent.isValid() ? nodeFor(parent)->children_ : roots_;
    if (column != 0 || row < 0 || static_cast<std::size_t>(row) >= siblings.size())
        return {};
    return createIndex(row, 0, siblings[static_cast<std::size_t>(row)]);
}

QModelIndex TreeNodeModel::parent(const QModelIndex& child) const
{
    const Node* node = nodeFor(child);
    return node ? indexFor(node->parent_) : QModelIndex();
}

int TreeNodeModel::rowCount(const QModelIndex& parent) const
{
    // Only column 0 has children.
    if (parent.column() > 0)
        return 0;
    return static_cast<int>(parent.isValid() ? nodeFor(parent)->children_.size() : roots_.size());
}

int TreeNodeModel::columnCount(const QModelIndex&) const { return 1; }

QVariant TreeNodeModel::data(const QModelIndex& index, int role) const
{
    const Node* node = nodeFor(index);
    switch (role) {
    case Qt::DisplayRole: return node->text_;
    case Qt::DecorationRole: {
        const QIcon icon = iconFor(*node);
        return icon.isNull() ? QVariant() : QVariant(icon);
    }
    case Qt::CheckStateRole:
        if (!checkboxes_)
            return {};
        // Without checkboxes, no check state is reported, so the view draws no box.
        return node->checked_ ? Qt::Checked : Qt::Unchecked;
    default: return {};
    }
}

Qt::ItemFlags TreeNodeModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return checkboxes_ ? flags | Qt::ItemIsUserCheckable : flags;
}

bool TreeNodeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    Node* node = nodeFor(index);
    if (!node || role != Qt::CheckStateRole || !checkboxes_)
        return false;
    // Any state other than Unchecked, partially checked included, counts as checked.
    node->checked_ = value.value<Qt::CheckState>() != Qt::Unchecked;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    emit tree_->NodeCheck(node);
    return true;
}

void TreeNodeModel::setCheckboxes(bool checkboxes)
{
    if (checkboxes_ == checkboxes)
        return;
    // A change of layout keeps the view's expanded nodes and selection, which a reset would lose.
    emit layoutAboutToBeChanged();
    checkboxes_ = checkboxes;
    emit layoutChanged();
}

QIcon TreeNodeModel::iconFor(const Node& node) const
{
    // The selected picture is the icon's selected mode, which the view draws for the selected node.
    const QString cacheKey = node.image_ + u'\n' + node.selectedImage_;
    auto cached = iconCache_.constFind(cacheKey);
    if (cached != iconCache_.constEnd())
        return cached.value();
    QIcon icon = images_.value(node.image_);
    const QIcon selected = images_.value(node.selectedImage_);
    if (!selected.isNull()) {
        const QList<QSize> sizes = selected.availableSizes();
        for (const QSize& size : sizes) {
            // A node with no normal image takes the selected picture for the normal mode too, so
            // it still shows an icon when not selected.
            if (icon.isNull())
                icon.addPixmap(selected.pixmap(size), QIcon::Normal);
            icon.addPixmap(selected.pixmap(size), QIcon::Selected);
        }
    }
    // Null icons are cached as well. Entries stay until setImages clears the cache.
    iconCache_.insert(cacheKey, icon);
    return icon;
}

void TreeNodeModel::setImages(const QHash<QString, QIcon>& images)
{
    // A reset, because any node's icon may change.
    beginResetModel();
    images_ = images;
    iconCache_.clear();
    endResetModel();
}

void TreeNodeModel::renumberSiblings(std::vector<Node*>& siblings, std::size_t from)
{
    for (std::size_t row = from; row < siblings.size(); ++row)
        siblings[row]->childRow_ = static_cast<int>(row);
}

void TreeNodeModel::collectSubtree(Node* node, std::vector<Node*>& into)
{
    into.push_back(node);
    for (Node* child : node->children_)
        collectSubtree(child, into);
}

int TreeNodeModel::childCount(const Node* parent) const
{
    return static_cast<int>(parent ? parent->children_.size() : roots_.size());
}

Node* TreeNodeModel::add(Node* parent, int childRow, const QString& key, const QString& text, const QString& image,
                         const QString& selectedImage)
{
    // Empty keys may repeat and are never entered in keys_.
    if (!key.isEmpty() && keys_.contains(key))
        raiseError(kErrDuplicateKey, u"TreeView"_s);
    std::unique_ptr<Node> node(new Node(tree_, parent, key, text, image, selectedImage));
    Node* added = node.get();
    std::vector<Node*>& siblings = siblingList(parent);
    if (sorted_) {
        // After the siblings whose texts sort equal, so that equal texts keep the order they came in.
        const QString folded = text.toCaseFolded();
        // When sorted, the childRow passed in is ignored, and the siblings are taken to be in
        // folded order already. For example, new text c among b, c, C, d gets row 3, after both
        // c's.
        childRow = static_cast<int>(std::upper_bound(siblings.cbegin(), siblings.cend(), folded,
                                                     [](const QString& mine, const Node* sibling) {
                                                         return mine < sibling->Text().toCaseFolded();
                                                     })
                                    - siblings.cbegin());
    }
    // Unsorted, childRow must lie from 0 to the sibling count.
    beginInsertRows(indexFor(parent), childRow, childRow);
    siblings.insert(siblings.begin() + childRow, added);
    renumberSiblings(siblings, static_cast<std::size_t>(childRow));
    // The node's order_ is its index at the end of order_. That stays true only until an earlier
    // node is removed.
    added->order_ = count();
    order_.push_back(std::move(node));
    if (!key.isEmpty())
        keys_.insert(key, added);
    endInsertRows();
    return added;
}

int TreeNodeModel::positionOf(const Node* node) const
{
    // Numbers below numberedBelow_ are known to be current. Asking for one at or above it
    // renumbers the whole tail once and marks it all current, so lookups after a removal cost a
    // single pass.
    if (node->order_ >= numberedBelow_) {
        for (int position = numberedBelow_; position < count(); ++position)
            at(position)->order_ = position;
        numberedBelow_ = count();
    }
    return node->order_;
}

void TreeNodeModel::remove(Node* node)
{
    std::vector<Node*> doomed;
    collectSubtree(node, doomed);
    // This is taken before any edit, since positionOf renumbers from order_ as it stands now.
    const int firstPosition = positionOf(node);
    std::vector<Node*>& siblings = siblingList(node->parent_);
    const int row = node->childRow_;

    // Only the subtree's root row is announced, and its descendants go with it.
    beginRemoveRows(indexFor(node->parent_), row, row);
    siblings.erase(siblings.begin() + row);
    renumberSiblings(siblings, static_cast<std::size_t>(row));
    for (const Node* gone : doomed) {
        if (!gone->key_.isEmpty())
            keys_.remove(gone->key_);
    }
    // Nodes are added after their parents, so the subtree lies at or after the node's own
    // position; the views may still read the removed nodes until the removal is announced.
    std::vector<std::unique_ptr<Node>> removed;
    removed.reserve(doomed.size());
    const QSet<const Node*> gone(doomed.begin(), doomed.end());
    auto keep = order_.begin() + firstPosition;
    // Compacts order_ in place. Survivors slide down over the removed nodes and keep their order,
    // and the removed nodes move into removed.
    for (auto it = keep; it != order_.end(); ++it) {
        if (gone.contains(it->get()))
            removed.push_back(std::move(*it));
        else
            *keep++ = std::move(*it);
    }
    // The nodes in removed are destroyed on return, after endRemoveRows.
    order_.erase(keep, order_.end());
    // Positions from firstPosition on have shifted, so positionOf must number them again.
    numberedBelow_ = std::min(numberedBelow_, firstPosition);
    endRemoveRows();
}

void TreeNodeModel::clear()
{
    beginResetModel();
    // The nodes are moved out so that they are destroyed on return, after endResetModel.
    std::vector<std::unique_ptr<Node>> removed = std::move(order_);
    order_.clear();
    roots_.clear();
    keys_.clear();
    numberedBelow_ = 0;
    endResetModel();
}

void TreeNodeModel::nodeChanged(const Node* node)
{
    const QModelIndex changed = indexFor(node);
    // No roles are named, so views reread the node's text, icon and check state.
    emit dataChanged(changed, changed);
}

} // namespace platform
