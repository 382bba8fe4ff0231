#include "platform/ui/ListItem.h"

#include "platform/ui/ControlErrors.h"
#include "platform/ui/ListRowModel.h"
#include "platform/ui/ListSubItemCollection.h"

using namespace Qt::StringLiterals;

namespace platform {

ListItem::ListItem(ListRowModel* model, QString key, const QString& text) : model_(model), key_(std::move(key))
{
    cells_.reserve(static_cast<std::size_t>(std::max(1, model->columnCount())));
    cells_.push_back(ListCell{model->shareText(0, text)});
}

std::int32_t ListItem::Index() const { return model_->rowOf(this) + 1; }

void ListItem::setText(const QString& text)
{
    cells_.front().text = model_->shareText(0, text);
    model_->cellChanged(this, 0);
}

void ListItem::checkSubItemIndex(int index) const
{
    if (index < 1 || index >= model_->columnCount())
        raiseControlError(kErrInvalidPropertyValue, u"ListView"_s);
}

QString ListItem::SubItems(int index) const
{
    checkSubItemIndex(index);
    return static_cast<std::size_t>(index) < cells_.size() ? cells_[static_cast<std::size_t>(index)].text : QString();
}

void ListItem::setSubItems(int index, const QString& text)
{
    checkSubItemIndex(index);
    cell(index).text = model_->shareText(index, text);
    model_->cellChanged(this, index);
}

ListCell& ListItem::cell(int column)
{
    const auto at = static_cast<std::size_t>(column);
    if (at >= cells_.size())
        cells_.resize(at + 1);
    return cells_[at];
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
    cells_.front().bold = bold;
    model_->cellChanged(this, 0);
}

void ListItem::setForeColor(std::int32_t color)
{
    cells_.front().foreColor = color;
    model_->cellChanged(this, 0);
}

void ListItem::EnsureVisible() { model_->requestVisible(this); }

} // namespace platform
