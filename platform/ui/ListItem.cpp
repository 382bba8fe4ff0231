#include "platform/ui/ListItem.h"

#include "platform/ui/ControlErrors.h"
#include "platform/ui/ListRowModel.h"
#include "platform/ui/ListSubItemCollection.h"

using namespace Qt::StringLiterals;

namespace platform {

ListItem::ListItem(ListRowModel* model, QString key, const QString& text) : model_(model), key_(std::move(key))
{
    texts_.reserve(static_cast<std::size_t>(std::max(1, model->columnCount())));
    texts_.push_back(model->shareText(0, text));
}

std::int32_t ListItem::Index() const { return model_->rowOf(this) + 1; }

void ListItem::setText(const QString& text)
{
    texts_.front() = model_->shareText(0, text);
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
    return static_cast<std::size_t>(index) < texts_.size() ? texts_[static_cast<std::size_t>(index)] : QString();
}

void ListItem::setSubItems(int index, const QString& text)
{
    checkSubItemIndex(index);
    this->text(index) = model_->shareText(index, text);
    model_->cellChanged(this, index);
}

QString& ListItem::text(int column)
{
    const auto at = static_cast<std::size_t>(column);
    if (at >= texts_.size())
        texts_.resize(at + 1);
    return texts_[at];
}

ListCellLook ListItem::look(int column) const
{
    const auto at = static_cast<std::size_t>(column);
    return looks_ && at < looks_->size() ? (*looks_)[at] : ListCellLook{};
}

ListCellLook& ListItem::lookToChange(int column)
{
    text(column);
    if (!looks_)
        looks_ = std::make_unique<std::vector<ListCellLook>>();
    const auto at = static_cast<std::size_t>(column);
    if (at >= looks_->size())
        looks_->resize(at + 1);
    return (*looks_)[at];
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
