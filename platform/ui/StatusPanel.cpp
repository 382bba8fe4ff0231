/*
 * Cuts a status label's text to its width. shownText elides the text to the same rectangle that
 * textRect gives for drawing. When the result differs from the text, paintEvent draws it itself,
 * and event shows the whole text as a tool tip. minimumSizeHint asks only for the frame, margins,
 * one indent and an ellipsis, so a long text never widens the bar.
 */
#include "platform/ui/StatusPanel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QTextDocument>
#include <QToolTip>

#include <algorithm>

namespace platform {

namespace {
constexpr QChar kEllipsis(0x2026);
// Blank room between the frame and the text.
constexpr int kIndent = 3;
} // namespace

StatusPanel::StatusPanel(bool spring, QWidget* parent) : QLabel(parent), spring_(spring)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setIndent(kIndent);
    // What the program writes is shown as written, never read as markup.
    setTextFormat(Qt::PlainText);
}

QSize StatusPanel::minimumSizeHint() const
{
    const QRect inside = contentsRect();
    // width() - contentsRect().width() is the frame on both sides. The indent counts once because
    // textRect shifts only one side.
    const int around = width() - inside.width() + 2 * margin() + std::max(indent(), 0);
    return {around + fontMetrics().horizontalAdvance(kEllipsis), QLabel::minimumSizeHint().height()};
}

QSize StatusPanel::sizeHint() const
{
    return spring_ ? minimumSizeHint() : QLabel::sizeHint();
}

QString StatusPanel::shownText() const
{
    // The text is elided to the width that paintEvent draws into, so comparing the result with
    // text() tells whether anything was cut.
    return fontMetrics().elidedText(text(), Qt::ElideRight, textRect().width());
}

QRect StatusPanel::textRect() const
{
    QRect inside = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    // visualAlignment mirrors left and right in right-to-left layouts, so the indent goes on the
    // side the text is aligned to.
    const Qt::Alignment aligned = QStyle::visualAlignment(layoutDirection(), alignment());
    const int shift = std::max(indent(), 0);
    if (aligned & Qt::AlignLeft)
        inside.setLeft(inside.left() + shift);
    else if (aligned & Qt::AlignRight)
        inside.setRight(inside.right() - shift);
    return inside;
}

bool StatusPanel::event(QEvent* e)
{
    // When the whole text fits, there is no tool tip of its own, and QLabel handles the event.
    if (e->type() == QEvent::ToolTip && shownText() != text()) {
        QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(),
                           Qt::convertFromPlainText(text(), Qt::WhiteSpaceNormal), this);
        return true;
    }
    return QLabel::event(e);
}

void StatusPanel::paintEvent(QPaintEvent* e)
{
    const QString shown = shownText();
    if (shown == text()) {
        QLabel::paintEvent(e);
        return;
    }
    QPainter painter(this);
    // QLabel::paintEvent is bypassed here, so the frame must be drawn before the cut text.
    drawFrame(&painter);
    style()->drawItemText(&painter, textRect(), QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), shown, foregroundRole());
}

} // namespace platform
