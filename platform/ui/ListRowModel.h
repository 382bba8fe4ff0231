#pragma once

#include "platform/ui/ListColumnTexts.h"
#include "platform/ui/ListItem.h"
#include "platform/ui/ListKeyIndex.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QHash>

#include <memory>
#include <vector>

namespace platform {

class ColumnHeaderCollection;

// The rows of one list view, in list order, with keyed lookup. Rows appended one after
// another reach the views in one batch at the next turn of the event loop, so that a fill
// of many rows costs one view update; everything that needs the views up to date publishes
// them first. Sorting reorders the rows themselves: row i is always the i-th row shown.
class ListRowModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    ListRowModel(const ColumnHeaderCollection& columns, QObject* parent);
    ~ListRowModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    int count() const { return static_cast<int>(rows_.size()); }
    // Adds a row at a 0-based position, or at its sorted place while the list is sorted;
    // a key that the list holds already is refused with the duplicate-key error.
    ListItem* add(int position, const QString& key, const QString& text);
    ListItem* at(int row) const { return rows_[static_cast<std::size_t>(row)].get(); }
    ListItem* find(const QString& key) const;
    int rowOf(const ListItem* item) const;
    void removeAt(int row);
    void clear();

    bool sorted() const { return sorted_; }
    int sortKey() const { return sortKey_; }
    int sortOrder() const { return sortOrder_; }
    // Switching sorting on sorts at once; so does a new key or order while it is on.
    void setSorted(bool sorted);
    void setSortKey(int column);
    void setSortOrder(int order);

    bool multiSelect() const { return multiSelect_; }
    void setMultiSelect(bool multiSelect) { multiSelect_ = multiSelect; }
    void setBaseFont(const QFont& font);

    void publishRows();

    // Called by the column collection around a new last column.
    void beginColumnAppend();
    void endColumnAppend();
    void columnCaptionChanged(int column);

    // Called by the rows.
    // The number under which the column holds text for many rows; -1 for a text held by its row.
    int shareText(int column, const QString& text) { return texts_.share(column, text, count()); }
    const QString& sharedText(int column, int number) const { return texts_.text(column, number); }
    ListCellLook look(const ListItem* item, int column) const;
    ListCellLook& lookToChange(const ListItem* item, int column);
    void cellChanged(const ListItem* item, int column);
    void selectionFlagChanged(ListItem* item);
    void requestVisible(const ListItem* item);
    // Sets a row's flag as the view's selection says, without telling the view back.
    void takeSelectionFlag(int row, bool selected) { at(row)->selected_ = selected; }

signals:
    void selectionFlagsChanged();
    void visibilityRequested(int row);

private:
    void schedulePublish();
    int sortedPosition(const QString& text) const;
    void sortRows();
    QString sortText(const ListItem& item) const;

    const ColumnHeaderCollection& columns_;
    std::vector<std::unique_ptr<ListItem>> rows_;
    ListKeyIndex keys_;
    ListColumnTexts texts_;
    // The cells' looks of the rows given one, up to the highest cell given one.
    QHash<const ListItem*, std::vector<ListCellLook>> looks_;
    QFont boldFont_;
    int shown_ = 0;              // rows the views know of
    mutable int numberedBelow_ = 0; // rows before this one carry their right position
    bool publishScheduled_ = false;
    bool sorted_ = false;
    int sortKey_ = 0;
    int sortOrder_ = 0;
    bool multiSelect_ = false;
};

} // namespace platform
