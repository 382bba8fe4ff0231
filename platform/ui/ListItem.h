#pragma once

#include "platform/ui/ColorValue.h"
#include "platform/ui/ListRowTexts.h"

#include <QString>

#include <cstdint>

namespace platform {

class ListRowModel;
class ListSubItemCollection;

// How a cell is drawn when it is not drawn as the list's cells are by default.
struct ListCellLook {
    std::int32_t foreColor = kColorWindowText;
    bool bold = false;
};

// One row of a list view: a key unique in its list (empty for none), a text, a hidden tag
// and sub-items for the further columns (sub-item j shows in column j + 1). A row lives until
// it is removed from its list; a pointer to it is valid until then.
class ListItem {
public:
    QString Key() const { return texts_.at(kKey); }
    // The 1-based position in the list, which sorting and removals change.
    std::int32_t Index() const;

    QString Text() const { return cell(0); }
    void setText(const QString& text);
    QString Tag() const { return texts_.at(kTag); }
    void setTag(const QString& tag) { texts_.set(kTag, tag); }

    // Sub-items 1 to the column count - 1; any other number is an invalid property value.
    QString SubItems(int index) const;
    void setSubItems(int index, const QString& text);
    // The sub-items set so far, with their own bold and colour.
    ListSubItemCollection ListSubItems();

    bool Selected() const { return selected_; }
    void setSelected(bool selected);
    bool Bold() const { return look(0).bold; }
    void setBold(bool bold);
    std::int32_t ForeColor() const { return look(0).foreColor; }
    void setForeColor(std::int32_t color);

    // Scrolls the list so that the row shows.
    void EnsureVisible();

private:
    friend class ListKeyIndex;
    friend class ListRowModel;
    friend class ListSubItem;
    friend class ListSubItemCollection;
    friend class ListViewControl;

    // The row's texts: the tag first, as the one a cell most often repeats.
    static constexpr int kTag = 0;
    static constexpr int kKey = 1;
    static constexpr int kFirstCell = 2;

    ListItem(ListRowModel* model, const QString& key, const QString& text);
    // Cell 0 is the row's own text; the cells set so far are the highest set and those before it.
    int cellCount() const { return texts_.count() - kFirstCell; }
    QString cell(int column) const;
    void setCell(int column, const QString& text);
    ListCellLook look(int column) const;
    // The cell's look to change, the row growing to hold the cell.
    ListCellLook& lookToChange(int column);
    void checkSubItemIndex(int index) const;

    ListRowModel* model_;
    ListRowTexts texts_;
    mutable int row_ = 0; // 0-based; the model renumbers rows lazily
    bool selected_ = false;
    // Most rows of a long list are never given a look: the model keeps the looks of those that are.
    bool hasLook_ = false;
};

} // namespace platform
