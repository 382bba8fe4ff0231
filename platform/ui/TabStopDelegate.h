#pragma once

#include <QList>
#include <QStyledItemDelegate>
#include <QTextOption>

namespace platform {

// Draws list entries with their tabs expanded to the list's own tab stops, given in
// quarters of the font's average character width, and sizes the entries to match.
class TabStopDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // None: a stop every 8 characters; one value: a stop every that many quarters; more:
    // a stop at each.
    void setTabStops(const QList<int>& quarters) { quarters_ = quarters; }
    const QList<int>& tabStops() const { return quarters_; }

    // The tab positions in pixels for the font.
    QTextOption textOption(const QFont& font) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QList<int> quarters_;
};

} // namespace platform
