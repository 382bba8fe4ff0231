/*
 * Node setters store the new value and tell the owning tree that the node changed; expansion,
 * selection and visibility go straight to the tree.
 */
#include "platform/ui/Node.h"

#include "platform/ui/TreeViewControl.h"

namespace platform {

Node::Node(TreeViewControl* tree, Node* parent, QString key, QString text, QString image, QString selectedImage)
    : tree_(tree), parent_(parent), key_(std::move(key)), text_(std::move(text)), image_(std::move(image)),
      selectedImage_(std::move(selectedImage))
{
}

// The tree's 0-based position plus one: the first node in the collection gives 1.
std::int32_t Node::Index() const { return tree_->positionOf(this) + 1; }

void Node::setText(const QString& text)
{
    text_ = text;
    tree_->nodeChanged(this);
}

void Node::setImage(const QString& image)
{
    image_ = image;
    tree_->nodeChanged(this);
}

void Node::setSelectedImage(const QString& image)
{
    selectedImage_ = image;
    tree_->nodeChanged(this);
}

void Node::setChecked(bool checked)
{
    checked_ = checked;
    tree_->nodeChanged(this);
}

// expanded_ is not touched here; the change goes through the tree.
void Node::setExpanded(bool expanded) { tree_->expandNode(this, expanded); }

bool Node::Selected() const { return tree_->isNodeSelected(this); }

void Node::setSelected(bool selected) { tree_->selectNode(this, selected); }

void Node::EnsureVisible() { tree_->ensureNodeVisible(this); }

} // namespace platform
