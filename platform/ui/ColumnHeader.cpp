/*
 * Holds one list-view column's caption, width and 1-based index, and passes each change to the
 * owning view, which numbers columns from 0.
 */
#include "platform/ui/ColumnHeader.h"

#include "platform/ui/ControlErrors.h"
#include "platform/ui/ListViewControl.h"

using namespace Qt::StringLiterals;

namespace platform {

ColumnHeader::ColumnHeader(ListViewControl* view, std::int32_t index, QString key, QString text, double width)
    : view_(view), index_(index), key_(std::move(key)), text_(std::move(text)), width_(width)
{
}

void ColumnHeader::setText(const QString& text)
{
    text_ = text;
    view_->columnCaptionChanged(index_ - 1);
}

void ColumnHeader::setWidth(double width)
{
    // Written as a negated comparison so that NaN is refused as well as any negative width.
    if (!(width >= 0))
        raiseControlError(kErrInvalidPropertyValue, u"ListView"_s);
    width_ = width;
    view_->applyColumnWidth(index_ - 1);
}

std::int32_t ColumnHeader::Position() const { return view_->columnPosition(index_ - 1); }

void ColumnHeader::setPosition(std::int32_t position)
{
    // The position must lie within 1 to the column count: with three columns, 4 is refused and the
    // column does not move.
    if (position < 1 || position > view_->ColumnHeaders().Count())
        raiseControlError(kErrInvalidPropertyValue, u"ListView"_s);
    view_->moveColumn(index_ - 1, position);
}

} // namespace platform
