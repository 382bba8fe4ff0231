/*
 * Turns a tree view into a flat, keyed list: the rows live in a ListRowModel, the columns in a
 * ColumnHeaderCollection that calls back here to append, move, rename and resize sections, and the
 * view shows them. Selection runs both ways: flag changes in the model schedule one queued sync
 * that rebuilds the view's selection, while selections made in the view write the flags back at
 * once, each direction guarded so it does not echo. Column widths are kept in twips in the
 * collection and converted to pixels for the header, with a like guard. Mouse, key, drag and drop
 * events become the form events.
 */
#include "platform/ui/ListViewControl.h"

#include "platform/ui/ListRowModel.h"
#include "platform/ui/MouseCodes.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/WidestText.h"
#include "platform/ui/WindowHandle.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QStyleOptionHeader>

#include <cmath>

namespace platform {

namespace {

bool carriesRows(const QMimeData* mime)
{
    return mime && mime->hasFormat(QString::fromLatin1(ListViewControl::kRowsMimeType));
}

} // namespace

// Members are built in declaration order: columns_ first, as the model keeps a reference to it,
// then the model, which items_ wraps.
ListViewControl::ListViewControl(QWidget* parent)
    : QTreeView(parent), columns_(this), model_(new ListRowModel(columns_, this)), items_(*model_)
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setSortingEnabled(false);
    setDragDropMode(DragDrop);
    setDragEnabled(false);
    setOLEDropManual(false);
    header()->setStretchLastSection(false);
    header()->setSectionsClickable(true);
    header()->setSectionsMovable(true);
    setModel(model_);
    model_->setBaseFont(font());

    // The selection model exists only once setModel has run, so this connection must follow it.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &ListViewControl::takeSelectionFromView);
    connect(model_, &ListRowModel::selectionFlagsChanged, this, &ListViewControl::scheduleSelectionSync);
    connect(model_, &ListRowModel::visibilityRequested, this, [this](int row) { scrollTo(model_->index(row, 0)); });
    connect(header(), &QHeaderView::sectionClicked, this,
            [this](int column) { emit ColumnClick(columns_.Item(column + 1)); });
    connect(header(), &QHeaderView::sectionResized, this,
            [this](int column, int, int newSize) { takeWidthFromView(column, newSize); });
}

ListViewControl::~ListViewControl()
{
    // The model reads the columns, which go before the view's own teardown.
    selectionModel()->disconnect(this);
    // With the selection model disconnected above, takeSelectionFromView cannot run while the
    // model is detached and deleted.
    setModel(nullptr);
    delete model_;
}

bool ListViewControl::Sorted() const { return model_->sorted(); }

void ListViewControl::setSorted(bool sorted)
{
    model_->setSorted(sorted);
    showSortIndicator();
}

std::int16_t ListViewControl::SortKey() const { return static_cast<std::int16_t>(model_->sortKey()); }

void ListViewControl::setSortKey(std::int16_t column)
{
    model_->setSortKey(column);
    showSortIndicator();
}

std::int16_t ListViewControl::SortOrder() const { return static_cast<std::int16_t>(model_->sortOrder()); }

void ListViewControl::setSortOrder(std::int16_t order)
{
    model_->setSortOrder(order);
    showSortIndicator();
}

void ListViewControl::showSortIndicator()
{
    header()->setSortIndicatorShown(Sorted());
    // Any order other than 0 shows a descending arrow.
    header()->setSortIndicator(SortKey(), SortOrder() == 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
}

bool ListViewControl::MultiSelect() const { return model_->multiSelect(); }

void ListViewControl::setMultiSelect(bool multiSelect)
{
    model_->setMultiSelect(multiSelect);
    setSelectionMode(multiSelect ? ExtendedSelection : SingleSelection);
}

void ListViewControl::setOLEDragAutomatic(bool automatic) { setDragEnabled(automatic); }

void ListViewControl::setOLEDropManual(bool manual)
{
    setAcceptDrops(manual);
    viewport()->setAcceptDrops(manual);
}

ListItem* ListViewControl::SelectedItem() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? model_->at(current.row()) : nullptr;
}

void ListViewControl::Refresh() { viewport()->update(); }

std::int32_t ListViewControl::hWnd() { return platform::windowHandle(this); }

void ListViewControl::autoSizeColumn(int column, bool includeCaption)
{
    WidestText texts(font());
    for (int row = 0; row < model_->count(); ++row) {
        const ListItem& item = *model_->at(row);
        // Rows with fewer cells than the column add nothing to the measure.
        if (column < item.cellCount())
            texts.add(item.cell(column), item.look(column).bold);
    }
    const int widest = texts.width();
    // The same margins as the view's own cells, and a pixel more: the measure rounds a text's
    // width to the nearest pixel, the cell rounds it up, and a cell short of it elides the text.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    // Example: a widest text of 100 pixels and a margin of 3 give 100 + 1 + 6 = 107 pixels, which
    // are stored in twips.
    int pixels = widest + 1 + 2 * margin;
    if (includeCaption)
        pixels = std::max(pixels, captionPixels(column));
    columns_.Item(column + 1)->setWidth(pixels * kTwipsPerPixel);
}

void ListViewControl::fitColumnToCaption(int column)
{
    ColumnHeader* caption = columns_.Item(column + 1);
    // The header's own measure, which keeps room for the sort arrow while the list shows one.
    const int pixels = header()->sectionSizeHint(column);
    // A width of 0 or less marks a hidden column, which stays hidden.
    if (caption->Width() > 0 && caption->Width() < pixels * kTwipsPerPixel)
        caption->setWidth(pixels * kTwipsPerPixel);
}

int ListViewControl::captionPixels(int column) const
{
    QStyleOptionHeader option;
    option.initFrom(header());
    option.section = column;
    option.text = columns_.Item(column + 1)->Text();
    option.fontMetrics = header()->fontMetrics();
    // The arrow is counted only for the sorted column, and only while the header shows one.
    if (header()->isSortIndicatorShown() && header()->sortIndicatorSection() == column)
        option.sortIndicator = QStyleOptionHeader::SortDown;
    return style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header()).width();
}

void ListViewControl::beginColumnAppend() { model_->beginColumnAppend(); }

void ListViewControl::endColumnAppend() { model_->endColumnAppend(); }

void ListViewControl::columnCaptionChanged(int column) { model_->columnCaptionChanged(column); }

void ListViewControl::applyColumnWidth(int column)
{
    // Twips round to the nearest pixel; a width that comes to 0 or below hides the section instead
    // of sizing it.
    const int pixels = static_cast<int>(std::lround(columns_.Item(column + 1)->Width() / kTwipsPerPixel));
    // resizeSection emits sectionResized; this flag stops takeWidthFromView from writing the
    // rounded pixel width back over the twips the collection was given.
    applyingWidth_ = true;
    header()->setSectionHidden(column, pixels <= 0);
    if (pixels > 0)
        header()->resizeSection(column, pixels);
    applyingWidth_ = false;
}

void ListViewControl::takeWidthFromView(int column, int newSize)
{
    // Only resizes of shown sections the collection holds a column for are taken back; a hidden
    // column keeps its width of 0 or less.
    if (applyingWidth_ || column >= columns_.Count() || header()->isSectionHidden(column))
        return;
    columns_.Item(column + 1)->width_ = static_cast<double>(newSize) * kTwipsPerPixel;
}

// visualIndex is 0-based, the collection's positions 1-based.
int ListViewControl::columnPosition(int column) const { return header()->visualIndex(column) + 1; }

void ListViewControl::moveColumn(int column, int position)
{
    // Moves from the column's present visual place to position - 1.
    header()->moveSection(header()->visualIndex(column), position - 1);
}

void ListViewControl::scheduleSelectionSync()
{
    // A pending sync covers any later change, and changes made during a sync are its own.
    if (syncingSelection_ || selectionSyncScheduled_)
        return;
    selectionSyncScheduled_ = true;
    // Queued, so the sync runs at the next turn of the event loop, after every further flag change
    // made in this turn.
    QMetaObject::invokeMethod(
        this, [this] { flushSelectionSync(); }, Qt::QueuedConnection);
}

void ListViewControl::flushSelectionSync()
{
    // Returns at once when nothing is pending, so the event handlers can call it on every press.
    if (!selectionSyncScheduled_)
        return;
    selectionSyncScheduled_ = false;
    // Rows not yet published have no valid index in the view, so they are published first.
    model_->publishRows();
    const int lastColumn = model_->columnCount() - 1;
    // With no columns there is no index to select, and the view keeps its old selection.
    if (lastColumn < 0)
        return;
    // Runs of selected rows become one range each, so that selecting every row costs one range.
    QItemSelection wanted;
    const int rows = model_->count();
    // Example: flags 1 1 1 0 1 over five rows give two ranges, rows 0 to 2 and row 4.
    for (int row = 0; row < rows;) {
        if (!model_->at(row)->Selected()) {
            ++row;
            continue;
        }
        int last = row;
        while (last + 1 < rows && model_->at(last + 1)->Selected())
            ++last;
        wanted.append(QItemSelectionRange(model_->index(row, 0), model_->index(last, lastColumn)));
        row = last + 1;
    }
    // While set, takeSelectionFromView ignores the changes this causes; the flags already match
    // them.
    syncingSelection_ = true;
    selectionModel()->clearSelection();
    selectionModel()->select(wanted, QItemSelectionModel::Select);
    syncingSelection_ = false;
}

void ListViewControl::takeSelectionFromView(const QItemSelection& selected, const QItemSelection& deselected)
{
    if (syncingSelection_)
        return;
    // Rows past the model's count are skipped.
    const auto take = [this](const QItemSelection& ranges, bool flag) {
        for (const QItemSelectionRange& range : ranges) {
            for (int row = range.top(); row <= range.bottom() && row < model_->count(); ++row)
                model_->takeSelectionFlag(row, flag);
        }
    };
    // Deselected first, so a row found in both ends selected.
    take(deselected, false);
    take(selected, true);
}

void ListViewControl::mousePressEvent(QMouseEvent* event)
{
    // A pending sync is applied before the view handles the press, so a shift or control click
    // works from the selection the flags describe.
    flushSelectionSync();
    const QPoint at = mousePositionInTwips(this, event);
    // MouseDown is raised before the view handles the press; MouseUp below is raised after it
    // handles the release.
    emit MouseDown(mouseButtonCode(event->button()), shiftStateCode(event->modifiers()), at.x(), at.y());
    QTreeView::mousePressEvent(event);
}

void ListViewControl::mouseReleaseEvent(QMouseEvent* event)
{
    QTreeView::mouseReleaseEvent(event);
    const QPoint at = mousePositionInTwips(this, event);
    emit MouseUp(mouseButtonCode(event->button()), shiftStateCode(event->modifiers()), at.x(), at.y());
}

void ListViewControl::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTreeView::mouseDoubleClickEvent(event);
    emit DblClick();
}

void ListViewControl::keyPressEvent(QKeyEvent* event)
{
    flushSelectionSync();
    QTreeView::keyPressEvent(event);
}

void ListViewControl::startDrag(Qt::DropActions)
{
    // A drag of its own: the view's would render a picture of every selected row.
    emit OLEStartDrag();
    // The drag carries the rows format with empty data and offers copying only; exec returns once
    // the drag is over.
    auto* drag = new QDrag(this);
    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(ListViewControl::kRowsMimeType), QByteArray());
    drag->setMimeData(mime);
    drag->exec(Qt::CopyAction);
}

void ListViewControl::dragEnterEvent(QDragEnterEvent* event)
{
    // Drags are taken only while the form handles drops and only when they carry the rows format;
    // dragMoveEvent and dropEvent apply the same test.
    if (OLEDropManual() && carriesRows(event->mimeData())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void ListViewControl::dragMoveEvent(QDragMoveEvent* event)
{
    if (OLEDropManual() && carriesRows(event->mimeData())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void ListViewControl::dropEvent(QDropEvent* event)
{
    if (!OLEDropManual() || !carriesRows(event->mimeData())) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    emit OLEDragDrop();
}

void ListViewControl::changeEvent(QEvent* event)
{
    // The model takes the new font before the base class handles the change.
    if (event->type() == QEvent::FontChange)
        model_->setBaseFont(font());
    QTreeView::changeEvent(event);
}

} // namespace platform
