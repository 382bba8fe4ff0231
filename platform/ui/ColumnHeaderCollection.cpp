/*
 * Owns a list view's columns in the order they were added and keeps a key-to-column hash beside
 * them. Adding a column checks the key and width, tells the view before and after the append, then
 * applies the width.
 */
#include "platform/ui/ColumnHeaderCollection.h"

#include "platform/ui/ControlErrors.h"
#include "platform/ui/ListViewControl.h"
#include "platform/core/RuntimeError.h"

using namespace Qt::StringLiterals;

namespace platform {

ColumnHeaderCollection::~ColumnHeaderCollection() = default;

ColumnHeader* ColumnHeaderCollection::Add(const QString& key, const QString& text, double width)
{
    // Empty keys never enter the hash, so any number of columns may go without a key.
    if (!key.isEmpty() && keys_.contains(key))
        raiseError(kErrDuplicateKey, u"ListView"_s);
    if (!(width >= 0))
        raiseControlError(kErrInvalidPropertyValue, u"ListView"_s);
    // The new column's index is the count plus one, so the first column added gets 1.
    std::unique_ptr<ColumnHeader> column(new ColumnHeader(view_, Count() + 1, key, text, width));
    ColumnHeader* added = column.get();
    view_->beginColumnAppend();
    columns_.push_back(std::move(column));
    view_->endColumnAppend();
    if (!key.isEmpty())
        keys_.insert(key, added);
    // The width is applied only once the column is in the list, so the view can reach it by its
    // 0-based number.
    view_->applyColumnWidth(added->Index() - 1);
    return added;
}

ColumnHeader* ColumnHeaderCollection::Item(std::int32_t index) const
{
    if (index < 1 || index > Count())
        raiseControlError(kErrIndexOutOfBounds, u"ListView"_s);
    // Index 1 reads slot 0.
    return columns_[static_cast<std::size_t>(index - 1)].get();
}

ColumnHeader* ColumnHeaderCollection::Item(const QString& key) const
{
    // A missing key and an empty key both give null here and raise element-not-found.
    ColumnHeader* column = keys_.value(key, nullptr);
    if (!column)
        raiseControlError(kErrElementNotFound, u"ListView"_s);
    return column;
}

} // namespace platform
