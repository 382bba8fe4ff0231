#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace platform {

class TreeViewControl;

// One node of a tree view: a key unique in its tree (empty for none), a text, a hidden tag
// and the keys of the pictures it shows, plain and selected. A node lives until it or one of
// its ancestors is removed; a pointer to it is valid until then.
class Node {
public:
    const QString& Key() const { return key_; }
    // The 1-based position in the order the nodes were added, which removals change.
    std::int32_t Index() const;

    const QString& Text() const { return text_; }
    void setText(const QString& text);
    const QString& Tag() const { return tag_; }
    void setTag(const QString& tag) { tag_ = tag; }
    const QString& Image() const { return image_; }
    void setImage(const QString& image);
    const QString& SelectedImage() const { return selectedImage_; }
    void setSelectedImage(const QString& image);
    // The tick of the node's check box (shown while the tree has check boxes). Setting it
    // raises no NodeCheck: that event is the user's.
    bool Checked() const { return checked_; }
    void setChecked(bool checked);

    Node* Parent() const { return parent_; }
    std::int32_t Children() const { return static_cast<std::int32_t>(children_.size()); }

    // Expanding or collapsing from code raises the tree's Expand or Collapse event.
    bool Expanded() const { return expanded_; }
    void setExpanded(bool expanded);
    bool Selected() const;
    void setSelected(bool selected);
    // Expands the node's ancestors and scrolls the tree so that the node shows.
    void EnsureVisible();

private:
    friend class TreeNodeModel;
    friend class TreeViewControl;

    Node(TreeViewControl* tree, Node* parent, QString key, QString text, QString image, QString selectedImage);

    TreeViewControl* tree_;
    Node* parent_;
    std::vector<Node*> children_;
    QString key_;
    QString text_;
    QString tag_;
    QString image_;
    QString selectedImage_;
    int childRow_ = 0;      // position among its siblings
    mutable int order_ = 0; // 0-based position in the collection; renumbered lazily
    bool expanded_ = false;
    bool checked_ = false;
};

} // namespace platform
