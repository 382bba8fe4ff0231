/*
 * Serves a list view's rows to Qt views as a flat table whose columns come from the column
 * headers. Rows appended at the end are counted in shown_ only when a queued publishRows runs, so
 * a burst of appends is announced as one insert range. Every other structural change publishes
 * pending rows first, so that view rows match rows_. Each row caches its 0-based position; the
 * cache is valid below numberedBelow_, and rowOf renumbers the rest lazily.
 */
#include "platform/ui/ListRowModel.h"

#include "platform/ui/ColumnHeader.h"
#include "platform/ui/ColumnHeaderCollection.h"
#include "platform/ui/ControlErrors.h"
#include "platform/core/RuntimeError.h"

#include <QBrush>
#include <QPalette>

#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;

namespace platform {

namespace {
const QString kSource = u"ListView"_s;
}

ListRowModel::ListRowModel(const ColumnHeaderCollection& columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(columns)
{
    setBaseFont(QFont());
}

ListRowModel::~ListRowModel() = default;

// Views see only published rows, never those appended since the last publish.
int ListRowModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : shown_; }

int ListRowModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_.Count(); }

QVariant ListRowModel::data(const QModelIndex& index, int role) const
{
    const ListItem& item = *at(index.row());
    // A cell beyond the row's set texts shows empty and takes the default look.
    if (index.column() >= item.cellCount())
        return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
    switch (role) {
    case Qt::DisplayRole: return item.cell(index.column());
    case Qt::FontRole: return item.look(index.column()).bold ? QVariant(boldFont_) : QVariant();
    case Qt::ForegroundRole: {
        const std::int32_t color = item.look(index.column()).foreColor;
        // System colours are left to the view's palette; only explicit colours become a brush.
        return isSystemColor(color) ? QVariant() : QVariant(QBrush(colorFromValue(color, {})));
    }
    default: return {};
    }
}

QVariant ListRowModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columns_.Count())
        return {};
    return columns_.Item(section + 1)->Text();
}

Qt::ItemFlags ListRowModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren;
}

void ListRowModel::schedulePublish()
{
    // One queued call covers any number of appends made before the event loop runs.
    if (publishScheduled_)
        return;
    publishScheduled_ = true;
    QMetaObject::invokeMethod(this, &ListRowModel::publishRows, Qt::QueuedConnection);
}

void ListRowModel::publishRows()
{
    publishScheduled_ = false;
    // publishRows is also called directly before structural changes, so a queued call that runs
    // afterwards finds nothing to announce.
    if (shown_ >= count())
        return;
    beginInsertRows({}, shown_, count() - 1);
    shown_ = count();
    endInsertRows();
}

QString ListRowModel::sortText(const ListItem& item) const
{
    return item.cell(sortKey_).toCaseFolded();
}

int ListRowModel::sortedPosition(const QString& text) const
{
    // After the rows that sort equal, as a stable sort would place it.
    const QString folded = text.toCaseFolded();
    int low = 0;
    int high = count();
    // Binary search for the first row that sorts after the text: ascending rows a, b, b, c with
    // text b return 3.
    while (low < high) {
        const int middle = low + (high - low) / 2;
        const QString other = sortText(*at(middle));
        const bool before = sortOrder_ == 0 ? folded < other : other < folded;
        if (before)
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

ListItem* ListRowModel::add(int position, const QString& key, const QString& text)
{
    // Duplicate keys are refused before the row is built, so a failed add leaves the model
    // unchanged.
    if (!key.isEmpty() && keys_.find(key))
        raiseError(kErrDuplicateKey, kSource);
    std::unique_ptr<ListItem> item(new ListItem(this, key, text));
    ListItem* added = item.get();
    if (sorted_)
        position = sortedPosition(sortKey_ == 0 ? text : QString());
    if (position == count()) {
        // The appended row's cached number is right, but the numbered prefix extends only if it
        // already reached the end.
        if (numberedBelow_ == count())
            ++numberedBelow_;
        added->row_ = count();
        rows_.push_back(std::move(item));
        schedulePublish();
    } else {
        // Pending appends are announced first, so that the insert below names positions the views
        // already know.
        publishRows();
        beginInsertRows({}, position, position);
        added->row_ = position;
        rows_.insert(rows_.begin() + position, std::move(item));
        // Rows from the insert point on now sit one lower than their cached numbers say.
        numberedBelow_ = std::min(numberedBelow_, position);
        shown_ = count();
        endInsertRows();
    }
    if (!key.isEmpty())
        keys_.insert(added);
    return added;
}

ListItem* ListRowModel::find(const QString& key) const { return keys_.find(key); }

int ListRowModel::rowOf(const ListItem* item) const
{
    // A cached number at or past numberedBelow_ may be stale, so the whole tail is renumbered once
    // and the prefix then covers every row.
    if (item->row_ >= numberedBelow_) {
        for (int row = numberedBelow_; row < count(); ++row)
            at(row)->row_ = row;
        numberedBelow_ = count();
    }
    return item->row_;
}

void ListRowModel::removeAt(int row)
{
    publishRows();
    beginRemoveRows({}, row, row);
    // The row stays alive until the method ends, because the key index reads its key to find its
    // slot.
    std::unique_ptr<ListItem> removed = std::move(rows_[static_cast<std::size_t>(row)]);
    rows_.erase(rows_.begin() + row);
    keys_.remove(removed.get());
    looks_.remove(removed.get());
    numberedBelow_ = std::min(numberedBelow_, row);
    shown_ = count();
    endRemoveRows();
}

void ListRowModel::clear()
{
    beginResetModel();
    rows_.clear();
    rows_.shrink_to_fit();
    keys_.clear();
    looks_.clear();
    texts_.clear();
    shown_ = 0;
    numberedBelow_ = 0;
    publishScheduled_ = false;
    endResetModel();
}

void ListRowModel::setSorted(bool sorted)
{
    sorted_ = sorted;
    if (sorted_)
        sortRows();
}

void ListRowModel::setSortKey(int column)
{
    if (column < 0)
        raiseControlError(kErrInvalidPropertyValue, kSource);
    const bool changed = column != sortKey_;
    sortKey_ = column;
    if (sorted_ && changed)
        sortRows();
}

void ListRowModel::setSortOrder(int order)
{
    if (order != 0 && order != 1)
        raiseControlError(kErrInvalidPropertyValue, kSource);
    const bool changed = order != sortOrder_;
    sortOrder_ = order;
    if (sorted_ && changed)
        sortRows();
}

void ListRowModel::sortRows()
{
    publishRows();
    const std::size_t n = rows_.size();
    if (n < 2)
        return;
    // Texts compare without regard to letter case; rows that compare equal keep their order
    // in both directions.
    std::vector<QString> texts(n);
    for (std::size_t row = 0; row < n; ++row)
        texts[row] = sortText(*rows_[row]);
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
    if (sortOrder_ == 0)
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return texts[a] < texts[b]; });
    else
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return texts[b] < texts[a]; });

    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> newRowOf(n);
    std::vector<std::unique_ptr<ListItem>> sortedRows(n);
    for (std::size_t row = 0; row < n; ++row) {
        // newRowOf maps each old row to its new one, so that persistent indexes such as the views'
        // selection follow their rows.
        newRowOf[order[row]] = static_cast<int>(row);
        sortedRows[row] = std::move(rows_[order[row]]);
        sortedRows[row]->row_ = static_cast<int>(row);
    }
    rows_ = std::move(sortedRows);
    numberedBelow_ = count();
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& index : before)
        after.append(this->index(newRowOf[static_cast<std::size_t>(index.row())], index.column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ListRowModel::setBaseFont(const QFont& font)
{
    boldFont_ = font;
    boldFont_.setBold(true);
}

void ListRowModel::beginColumnAppend() { beginInsertColumns({}, columns_.Count(), columns_.Count()); }

void ListRowModel::endColumnAppend() { endInsertColumns(); }

void ListRowModel::columnCaptionChanged(int column) { emit headerDataChanged(Qt::Horizontal, column, column); }

ListCellLook ListRowModel::look(const ListItem* item, int column) const
{
    const auto found = looks_.constFind(item);
    const auto at = static_cast<std::size_t>(column);
    // A row with no stored look, or a column beyond its stored looks, gets the default look.
    return found != looks_.cend() && at < found->size() ? (*found)[at] : ListCellLook{};
}

ListCellLook& ListRowModel::lookToChange(const ListItem* item, int column)
{
    // operator[] creates the row's look list on its first change; the list then grows to reach the
    // column.
    std::vector<ListCellLook>& looks = looks_[item];
    const auto at = static_cast<std::size_t>(column);
    if (at >= looks.size())
        looks.resize(at + 1);
    return looks[at];
}

void ListRowModel::cellChanged(const ListItem* item, int column)
{
    const int row = rowOf(item);
    // Unpublished rows and columns beyond the headers have no view cell to refresh yet.
    if (row >= shown_ || column >= columnCount())
        return;
    const QModelIndex changed = index(row, column);
    emit dataChanged(changed, changed);
}

void ListRowModel::selectionFlagChanged(ListItem* item)
{
    // With single selection, setting one row's flag clears it on every other row; views learn of
    // all of it through the one signal.
    if (item->selected_ && !multiSelect_) {
        for (const auto& row : rows_) {
            if (row.get() != item)
                row->selected_ = false;
        }
    }
    emit selectionFlagsChanged();
}

void ListRowModel::requestVisible(const ListItem* item)
{
    // The row is published first so that the view has it to scroll to.
    publishRows();
    emit visibilityRequested(rowOf(item));
}

} // namespace platform
