/*
 * Hands each sub-item property through to cell j of its row; after every change the row's model is
 * told which cell changed, while reads tell it nothing.
 */
#include "platform/ui/ListSubItem.h"

#include "platform/ui/ListItem.h"
#include "platform/ui/ListRowModel.h"

namespace platform {

QString ListSubItem::Text() const { return item_->cell(index_); }

void ListSubItem::setText(const QString& text)
{
    // The cell is stored before the model is told, so the model reads the new text.
    item_->setCell(index_, text);
    item_->model_->cellChanged(item_, index_);
}

bool ListSubItem::Bold() const { return item_->look(index_).bold; }

void ListSubItem::setBold(bool bold)
{
    item_->lookToChange(index_).bold = bold;
    item_->model_->cellChanged(item_, index_);
}

std::int32_t ListSubItem::ForeColor() const { return item_->look(index_).foreColor; }

void ListSubItem::setForeColor(std::int32_t color)
{
    item_->lookToChange(index_).foreColor = color;
    item_->model_->cellChanged(item_, index_);
}

} // namespace platform
