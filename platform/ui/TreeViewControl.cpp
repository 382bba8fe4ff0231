/*
 * Puts a QTreeView in front of a TreeNodeModel and turns view activity into the control's own
 * signals. MouseDown and MouseUp carry twip coordinates. NodeClick fires when a press and release
 * land on the same node, or when a key moves the current node. Expand and Collapse fire when a
 * node's expanded state changes. Each node's expanded_ flag is kept in step with the view, whether
 * the change comes from code through expandNode or from the user.
 */
#include "platform/ui/TreeViewControl.h"

#include "platform/ui/MouseCodes.h"
#include "platform/ui/TreeNodeModel.h"
#include "platform/ui/WindowHandle.h"

#include <QHeaderView>

namespace platform {

TreeViewControl::TreeViewControl(QWidget* parent)
    : QTreeView(parent), model_(new TreeNodeModel(this)), nodes_(*model_)
{
    setHeaderHidden(true);
    setSelectionMode(SingleSelection);
    setSelectionBehavior(SelectRows);
    setModel(model_);
    connect(this, &QTreeView::expanded, this, [this](const QModelIndex& index) { takeExpansionFromView(index, true); });
    connect(this, &QTreeView::collapsed, this,
            [this](const QModelIndex& index) { takeExpansionFromView(index, false); });
}

TreeViewControl::~TreeViewControl() = default;

Node* TreeViewControl::SelectedItem() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    // With single selection and one column, there is at most one selected index.
    return selected.isEmpty() ? nullptr : TreeNodeModel::nodeFor(selected.first());
}

void TreeViewControl::Refresh() { viewport()->update(); }

std::int32_t TreeViewControl::hWnd() { return platform::windowHandle(this); }

void TreeViewControl::setImageList(const QHash<QString, QIcon>& images) { model_->setImages(images); }

bool TreeViewControl::Checkboxes() const { return model_->checkboxes(); }

void TreeViewControl::setCheckboxes(bool checkboxes) { model_->setCheckboxes(checkboxes); }

bool TreeViewControl::Sorted() const { return model_->sorted(); }

void TreeViewControl::setSorted(bool sorted) { model_->setSorted(sorted); }

int TreeViewControl::positionOf(const Node* node) const { return model_->positionOf(node); }

void TreeViewControl::nodeChanged(const Node* node) { model_->nodeChanged(node); }

void TreeViewControl::expandNode(Node* node, bool expanded)
{
    if (node->expanded_ == expanded)
        return;
    node->expanded_ = expanded;
    // The flag makes takeExpansionFromView ignore the expanded or collapsed signal that
    // setExpanded can emit, so Expand or Collapse is emitted once, below.
    expandingFromCode_ = true;
    setExpanded(model_->indexFor(node), expanded);
    expandingFromCode_ = false;
    if (expanded)
        emit Expand(node);
    else
        emit Collapse(node);
}

void TreeViewControl::takeExpansionFromView(const QModelIndex& index, bool expanded)
{
    Node* node = TreeNodeModel::nodeFor(index);
    // Changes made from code, and changes the node already holds, are ignored so that no signal
    // repeats.
    if (expandingFromCode_ || !node || node->expanded_ == expanded)
        return;
    node->expanded_ = expanded;
    if (expanded)
        emit Expand(node);
    else
        emit Collapse(node);
}

bool TreeViewControl::isNodeSelected(const Node* node) const
{
    return selectionModel()->isSelected(model_->indexFor(node));
}

void TreeViewControl::selectNode(Node* node, bool selected)
{
    const QModelIndex index = model_->indexFor(node);
    if (selected)
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    else
        selectionModel()->select(index, QItemSelectionModel::Deselect);
}

void TreeViewControl::ensureNodeVisible(Node* node)
{
    for (Node* ancestor = node->Parent(); ancestor; ancestor = ancestor->Parent())
        ancestor->setExpanded(true);
    scrollTo(model_->indexFor(node));
}

void TreeViewControl::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = mousePositionInTwips(this, event);
    emit MouseDown(mouseButtonCode(event->button()), shiftStateCode(event->modifiers()), at.x(), at.y());
    // The index is persistent, so it stays right if rows move before the release.
    pressed_ = indexAt(event->position().toPoint());
    QTreeView::mousePressEvent(event);
}

void TreeViewControl::mouseReleaseEvent(QMouseEvent* event)
{
    QTreeView::mouseReleaseEvent(event);
    const QModelIndex released = indexAt(event->position().toPoint());
    // A click needs the press and release on the same row. A release elsewhere, or on empty space,
    // gives none.
    if (released.isValid() && released == pressed_)
        emit NodeClick(TreeNodeModel::nodeFor(released));
    pressed_ = QPersistentModelIndex();
    const QPoint at = mousePositionInTwips(this, event);
    emit MouseUp(mouseButtonCode(event->button()), shiftStateCode(event->modifiers()), at.x(), at.y());
}

void TreeViewControl::keyPressEvent(QKeyEvent* event)
{
    // The index is persistent, so the comparison holds if rows change during the key handling. A
    // key that moves the current node counts as a click on it.
    const QPersistentModelIndex before = currentIndex();
    QTreeView::keyPressEvent(event);
    const QModelIndex after = currentIndex();
    if (after.isValid() && after != before)
        emit NodeClick(TreeNodeModel::nodeFor(after));
}

} // namespace platform
