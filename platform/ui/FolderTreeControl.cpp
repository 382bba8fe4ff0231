/*
 * A tree view over a QFileSystemModel that shows only folders from the root, in one visible
 * column. Public members, and FolderTreeItem through the private helpers, name folders by path,
 * which findFolder and indexOf turn into model rows. Refresh swaps in a fresh model and restores
 * expansion and selection by path. keptInView_ holds the folder last selected or shown by code;
 * keepInView scrolls back to it whenever the model inserts, removes or re-lays rows, until a mouse
 * press, key press, wheel turn or scroll-bar action clears it.
 */
#include "platform/ui/FolderTreeControl.h"

#include "platform/core/RuntimeError.h"
#include "platform/ui/MouseCodes.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QScrollBar>

#include <functional>

using namespace Qt::StringLiterals;

namespace platform {

namespace {
const QString kSource = u"FolderTree"_s;
} // namespace

FolderTreeControl::FolderTreeControl(QWidget* parent) : QTreeView(parent)
{
    setHeaderHidden(true);
    setSelectionMode(SingleSelection);
    setSelectionBehavior(SelectRows);
    // showModel sets model_, which the root expansion below needs.
    showModel(new QFileSystemModel(this));
    // A user who scrolls takes the view over from the selection.
    for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()})
        connect(bar, &QAbstractSlider::actionTriggered, this, [this] { keptInView_ = QPersistentModelIndex(); });
    // The root is expanded and fetched at once, so its folders start loading at construction.
    expandFolder(model_->index(QDir::rootPath()), true);
}

FolderTreeControl::~FolderTreeControl() = default;

// A fresh model reads the disk again; the watcher is off, so that the tree changes only when
// asked to and a busy folder does not keep the model re-reading it.
void FolderTreeControl::showModel(QFileSystemModel* model)
{
    model->setOption(QFileSystemModel::DontWatchForChanges);
    model->setFilter(QDir::Dirs | QDir::NoDotAndDotDot);
    model->setRootPath(QDir::rootPath());
    model_ = model;
    setModel(model);
    // Only column 0, the name, stays shown; the model's other columns are hidden.
    for (int column = 1; column < model->columnCount(); ++column)
        hideColumn(column);
    // After the view's own connections, so that the view has taken the change in first.
    connect(model, &QAbstractItemModel::rowsInserted, this, &FolderTreeControl::keepInView);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &FolderTreeControl::keepInView);
    connect(model, &QAbstractItemModel::layoutChanged, this, &FolderTreeControl::keepInView);
}

FolderTreeItem FolderTreeControl::SelectedFolder()
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        raiseError(kErrObjectNotSet, kSource);
    // filePath ignores the column, so whichever index of the selected row comes first names the
    // same folder.
    return itemAt(selected.first());
}

void FolderTreeControl::setSelectedFolder(const FolderTreeItem& folder) { setSelectedFolder(folder.FullPath()); }

// No FolderClick comes from here: only the mouse and key handlers emit it.
void FolderTreeControl::setSelectedFolder(const QString& fullPath) { selectIndex(indexOf(fullPath)); }

FolderTreeItem FolderTreeControl::RootFolder() { return {this, QDir::rootPath()}; }

void FolderTreeControl::Refresh()
{
    QStringList expanded; // each folder after the one above it
    // Depth first and only into expanded folders, so each parent is listed before its children and
    // can be re-expanded first.
    const std::function<void(const QModelIndex&)> collect = [&](const QModelIndex& parent) {
        for (int row = 0; row < model_->rowCount(parent); ++row) {
            const QModelIndex child = model_->index(row, 0, parent);
            if (isExpanded(child)) {
                expanded.append(model_->filePath(child));
                collect(child);
            }
        }
    };
    collect(QModelIndex());
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    // Saved as a path before the swap, since the old indexes go with the old model.
    const QString selectedPath = selected.isEmpty() ? QString() : model_->filePath(selected.first());

    QFileSystemModel* oldModel = model_;
    QItemSelectionModel* oldSelection = selectionModel();
    showModel(new QFileSystemModel(this));
    // setModel leaves the old selection model to the caller, so it is deleted here along with the
    // old model, only after the view holds the new one.
    delete oldSelection;
    delete oldModel;

    for (const QString& folder : std::as_const(expanded)) {
        // Each path is looked up in the new model; folders gone since are skipped.
        const QModelIndex index = findFolder(folder);
        if (index.isValid())
            expandFolder(index, true);
    }
    // Climbs from the selected path until a folder exists: with /a/b/c deleted, /a/b is tried,
    // then /a, then the root. The root maps to an empty string, which ends the loop, and nothing
    // selected gives no try at all.
    for (QString folder = selectedPath; !folder.isEmpty();
         folder = folder == QDir::rootPath() ? QString() : QFileInfo(folder).path()) {
        const QModelIndex index = findFolder(folder);
        if (index.isValid()) {
            selectIndex(index);
            break;
        }
    }
}

QModelIndex FolderTreeControl::findFolder(const QString& fullPath) const
{
    const QFileInfo folder(fullPath);
    // Anything that is not an existing folder, a file included, gives an invalid index.
    if (fullPath.isEmpty() || !folder.isDir())
        return {};
    // Asked for by its path, a folder shows even where the filter would hide it.
    return model_->index(QDir::cleanPath(folder.absoluteFilePath()));
}

QModelIndex FolderTreeControl::indexOf(const QString& fullPath) const
{
    const QModelIndex index = findFolder(fullPath);
    if (!index.isValid())
        raiseError(kErrPathNotFound, kSource);
    return index;
}

FolderTreeItem FolderTreeControl::itemAt(const QModelIndex& index) { return {this, model_->filePath(index)}; }

QString FolderTreeControl::displayNameOf(const QString& fullPath) const
{
    return model_->data(indexOf(fullPath), Qt::DisplayRole).toString();
}

FolderTreeItem FolderTreeControl::parentOf(const QString& fullPath)
{
    // Only the root is refused; any other path gives its parent path without checking that the
    // folder exists.
    if (fullPath == QDir::rootPath())
        raiseError(kErrObjectNotSet, kSource);
    return {this, QFileInfo(fullPath).path()};
}

bool FolderTreeControl::isFolderExpanded(const QString& fullPath) const { return isExpanded(indexOf(fullPath)); }

void FolderTreeControl::expandFolder(const QModelIndex& index, bool expanded)
{
    setExpanded(index, expanded);
    // The read of the folder's children is asked for at once, rather than left until the view asks
    // for it.
    if (expanded && model_->canFetchMore(index))
        model_->fetchMore(index);
}

void FolderTreeControl::ensureFolderVisible(const QString& fullPath) { showIndex(indexOf(fullPath)); }

void FolderTreeControl::collapseAllBut(const QString& fullPath)
{
    const QModelIndex me = indexOf(fullPath);
    // Saved because collapseAll closes this folder too.
    const bool meExpanded = isExpanded(me);
    collapseAll();
    // Ancestors are reopened with setExpanded, not expandFolder, so no fetch is asked for.
    for (QModelIndex above = me.parent(); above.isValid(); above = above.parent())
        setExpanded(above, true);
    setExpanded(me, meExpanded);
}

void FolderTreeControl::selectIndex(const QModelIndex& index)
{
    // The selection becomes exactly this row, which is also made current.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    showIndex(index);
}

void FolderTreeControl::showIndex(const QModelIndex& index)
{
    // Each folder above is expanded and fetched, so the row is in the view before scrolling.
    for (QModelIndex above = index.parent(); above.isValid(); above = above.parent())
        expandFolder(above, true);
    // Recorded before scrolling, so rows read in later around the folder scroll it back into view.
    keptInView_ = index;
    scrollTo(index);
}

void FolderTreeControl::keepInView()
{
    if (keptInView_.isValid())
        scrollTo(keptInView_);
}

void FolderTreeControl::mousePressEvent(QMouseEvent* event)
{
    // Any press by the user ends keeping the code's folder in view.
    keptInView_ = QPersistentModelIndex();
    const QPoint at = mousePositionInTwips(this, event);
    emit MouseDown(mouseButtonCode(event->button()), shiftStateCode(event->modifiers()), at.x(), at.y());
    // Remembered so that the release can tell a click from a press that ends on another row.
    pressed_ = indexAt(event->position().toPoint());
    QTreeView::mousePressEvent(event);
}

void FolderTreeControl::mouseReleaseEvent(QMouseEvent* event)
{
    // The base handler runs first, so the selection has changed before FolderClick goes out.
    QTreeView::mouseReleaseEvent(event);
    const QModelIndex released = indexAt(event->position().toPoint());
    // A release on another row, or on empty space, is no click.
    if (released.isValid() && released == pressed_)
        emit FolderClick(itemAt(released));
    pressed_ = QPersistentModelIndex();
    const QPoint at = mousePositionInTwips(this, event);
    emit MouseUp(mouseButtonCode(event->button()), shiftStateCode(event->modifiers()), at.x(), at.y());
}

void FolderTreeControl::keyPressEvent(QKeyEvent* event)
{
    keptInView_ = QPersistentModelIndex();
    // Only a key that moves the current row gives FolderClick; a key that leaves it where it was
    // gives none.
    const QPersistentModelIndex before = currentIndex();
    QTreeView::keyPressEvent(event);
    const QModelIndex after = currentIndex();
    if (after.isValid() && after != before)
        emit FolderClick(itemAt(after));
}

void FolderTreeControl::wheelEvent(QWheelEvent* event)
{
    keptInView_ = QPersistentModelIndex();
    QTreeView::wheelEvent(event);
}

} // namespace platform
