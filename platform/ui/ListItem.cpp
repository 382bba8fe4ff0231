/*
 * Implements a list view row on top of its model. A cell's text is kept in the row's own slots, or
 * only as a number into the model's table when the column shares that repeated text. Each change
 * tells the model so that views redraw the cell. Looks live in the model and are asked for only
 * once the row has had one set.
 */
#include "platform/ui/ListItem.h"

#include "platform/ui/ControlErrors.h"
#include "platform/ui/ListRowModel.h"
#include "platform/ui/ListSubItemCollection.h"

using namespace Qt::StringLiterals;

namespace platform {

ListItem::ListItem(ListRowModel* model, const QString& key, const QString& text) : model_(model)
{
    texts_.set(kKey, key);
    texts_.set(kFirstCell, text);
}

std::int32_t ListItem::Index() const { return model_->rowOf(this) + 1; }

void ListItem::setText(const QString& text)
{
    setCell(0, text);
    model_->cellChanged(this, 0);
}

void ListItem::checkSubItemIndex(int index) const
{
    // Column 0 is the row's own text, so sub-items run from 1 to one less than the column count;
    // with 3 columns, only 1 and 2 are valid.
    if (index < 1 || index >= model_->columnCount())
        raiseControlError(kErrInvalidPropertyValue, u"ListView"_s);
}

QString ListItem::SubItems(int index) const
{
    checkSubItemIndex(index);
    return cell(index);
}

void ListItem::setSubItems(int index, const QString& text)
{
    checkSubItemIndex(index);
    setCell(index, text);
    model_->cellChanged(this, index);
}

QString ListItem::cell(int column) const
{
    const int number = texts_.sharedAt(kFirstCell + column);
    // A number of -1 means the row keeps the text itself; any other number is looked up in the
    // model's table for that column.
    return number < 0 ? texts_.at(kFirstCell + column) : model_->sharedText(column, number);
}

void ListItem::setCell(int column, const QString& text)
{
    const int number = model_->shareText(column, text);
    if (number < 0)
        texts_.set(kFirstCell + column, text);
    else
        texts_.setShared(kFirstCell + column, number);
}

ListCellLook ListItem::look(int column) const { return hasLook_ ? model_->look(this, column) : ListCellLook{}; }

ListCellLook& ListItem::lookToChange(int column)
{
    // An empty cell is set first so that cellCount covers the column; without it data() would
    // return before reading the look.
    if (column >= cellCount())
        setCell(column, QString());
    hasLook_ = true;
    return model_->lookToChange(this, column);
}

ListSubItemCollection ListItem::ListSubItems() { return ListSubItemCollection(this); }

void ListItem::setSelected(bool selected)
{
    if (selected_ == selected)
        return;
    selected_ = selected;
    model_->selectionFlagChanged(this);
}

void ListItem::setBold(bool bold)
{
    lookToChange(0).bold = bold;
    model_->cellChanged(this, 0);
}

void ListItem::setForeColor(std::int32_t color)
{
    lookToChange(0).foreColor = color;
    model_->cellChanged(this, 0);
}

void ListItem::EnsureVisible() { model_->requestVisible(this); }

} // namespace platform
