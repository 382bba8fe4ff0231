/*
 * Draws item texts that contain tabs using tab stops made from the stored quarter counts.
 * textOption turns quarters into pixels, each a quarter of the font's average character width.
 * paint lets the style draw the item without its text, then draws the text with those stops in the
 * style's text rectangle. sizeHint adjusts the style's width by the difference between measuring
 * with these stops and with a default QTextOption. Items without tabs go wholly through the base
 * delegate.
 */
#include "platform/ui/TabStopDelegate.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// 32 quarters make 8 average characters.
constexpr int kDefaultStopQuarters = 32;

const QStyle* styleOf(const QStyleOptionViewItem& option)
{
    return option.widget ? option.widget->style() : QApplication::style();
}

// The gap the style leaves on each side of an item's text.
int textMargin(const QStyleOptionViewItem& option)
{
    // This is the focus frame margin plus one pixel, and paint takes it off each side of the text
    // rectangle.
    return styleOf(option)->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
}

qreal naturalWidth(const QString& text, const QFont& font, const QTextOption& textOption)
{
    QTextLayout layout(text, font);
    layout.setTextOption(textOption);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    // A layout that yields no valid line measures 0.
    return line.isValid() ? line.naturalTextWidth() : 0.0;
}

} // namespace

QTextOption TabStopDelegate::textOption(const QFont& font) const
{
    // For example, a font averaging 8 pixels gives quarters of 2 pixels, so stops {16, 40} fall at
    // 32 and 80 pixels.
    const qreal quarter = QFontMetricsF(font).averageCharWidth() / 4.0;
    QTextOption option(Qt::AlignLeft | Qt::AlignVCenter);
    option.setWrapMode(QTextOption::NoWrap);
    if (quarters_.size() > 1) {
        QList<qreal> positions;
        for (int stop : quarters_)
            positions.append(stop * quarter);
        option.setTabArray(positions);
    } else {
        // A single value of zero or below falls back to 32 quarters.
        const int every = quarters_.isEmpty() || quarters_.front() <= 0 ? kDefaultStopQuarters : quarters_.front();
        option.setTabStopDistance(every * quarter);
    }
    return option;
}

void TabStopDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    // The test comes after initStyleOption because the text comes from the model's display data.
    if (!item.text.contains(u'\t')) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QStyle* style = styleOf(item);
    const int margin = textMargin(item);
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &item, item.widget)
                               .adjusted(margin, 0, -margin, 0);
    const QString text = item.text;
    // With its text cleared, the style draws the background, selection, focus and icon, and the
    // text is drawn afterwards.
    item.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);

    // Disabled items use the disabled group, items in an active window the normal group, and the
    // rest the inactive group. Selected items draw in the highlighted text colour.
    const QPalette::ColorGroup group = !(item.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (item.state & QStyle::State_Active)  ? QPalette::Normal
                                                                              : QPalette::Inactive;
    const QPalette::ColorRole role = (item.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
    // save and restore keep the pen and font changes from leaking into later drawing.
    painter->save();
    painter->setPen(item.palette.color(group, role));
    painter->setFont(item.font);
    painter->drawText(QRectF(textRect), text, textOption(item.font));
    painter->restore();
}

QSize TabStopDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    if (item.text.contains(u'\t')) {
        // The style measured the text with its own tab stops; swap that width for ours.
        QTextOption styleStops;
        styleStops.setWrapMode(QTextOption::NoWrap);
        const qreal ours = naturalWidth(item.text, item.font, textOption(item.font));
        const qreal styles = naturalWidth(item.text, item.font, styleStops);
        // For example, a style width of 120 where the text measures 50 with default stops and 70
        // with ours gives 140. The result never goes below 0.
        size.setWidth(std::max(size.width() + static_cast<int>(std::ceil(ours - styles)), 0));
    }
    return size;
}

} // namespace platform
