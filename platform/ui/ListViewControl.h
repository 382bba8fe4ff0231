#pragma once

#include "platform/ui/ColumnHeaderCollection.h"
#include "platform/ui/ListItemCollection.h"

#include <QTreeView>

#include <cstdint>

namespace platform {

class ListRowModel;

// The report-style list view of the forms: keyed rows with sub-items under keyed columns,
// sorted by one column's text on request, and the events the forms handle. The rows sit in
// a model behind the view, so that lists of a hundred thousand rows fill and sort fast.
// Each row's Selected flag is the truth; the view's selection follows it at the next turn
// of the event loop, and what the user selects comes back into the flags at once.
class ListViewControl : public QTreeView {
    Q_OBJECT

public:
    // The drag format of rows dragged out of a list. The drop side asks the program which list
    // the drag came from, so the drag carries no rows.
    static constexpr const char* kRowsMimeType = "application/x-jubilox-list-rows";

    explicit ListViewControl(QWidget* parent = nullptr);
    ~ListViewControl() override;

    ListItemCollection& ListItems() { return items_; }
    ColumnHeaderCollection& ColumnHeaders() { return columns_; }

    bool Sorted() const;
    void setSorted(bool sorted);
    // The 0-based column whose text the list sorts by.
    std::int16_t SortKey() const;
    void setSortKey(std::int16_t column);
    // 0 ascending, 1 descending.
    std::int16_t SortOrder() const;
    void setSortOrder(std::int16_t order);

    bool MultiSelect() const;
    void setMultiSelect(bool multiSelect);
    // Dragging selected rows starts a drag by itself (OLEStartDrag tells the form).
    bool OLEDragAutomatic() const { return dragEnabled(); }
    void setOLEDragAutomatic(bool automatic);
    // Rows dropped on the list are the form's to handle (OLEDragDrop).
    bool OLEDropManual() const { return acceptDrops(); }
    void setOLEDropManual(bool manual);

    // The row with the focus, selected or not; nullptr when there is none.
    ListItem* SelectedItem() const;
    void Refresh();
    std::int32_t hWnd();

    // Fits a column (0-based) to its texts, and to its caption as well when asked.
    void autoSizeColumn(int column, bool includeCaption);
    // Widens a shown column (0-based) that is too narrow for its whole caption; a hidden
    // column, or one wide enough, keeps its width.
    void fitColumnToCaption(int column);

signals:
    void ColumnClick(platform::ColumnHeader* columnHeader);
    void DblClick();
    // Positions in twips from the list's top left corner.
    void MouseDown(int Button, int Shift, int x, int y);
    void MouseUp(int Button, int Shift, int x, int y);
    void OLEStartDrag();
    void OLEDragDrop();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class ColumnHeader;
    friend class ColumnHeaderCollection;

    void beginColumnAppend();
    void endColumnAppend();
    void columnCaptionChanged(int column);
    void applyColumnWidth(int column);
    // The width in pixels the header needs to show a column's (0-based) whole caption.
    int captionPixels(int column) const;
    int columnPosition(int column) const;
    void moveColumn(int column, int position);

    void scheduleSelectionSync();
    void flushSelectionSync();
    void takeSelectionFromView(const QItemSelection& selected, const QItemSelection& deselected);
    void takeWidthFromView(int column, int newSize);
    void showSortIndicator();

    ColumnHeaderCollection columns_;
    ListRowModel* model_;
    ListItemCollection items_;
    bool selectionSyncScheduled_ = false;
    bool syncingSelection_ = false;
    bool applyingWidth_ = false;
};

} // namespace platform
