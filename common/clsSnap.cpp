/*
 * Sizes controls and forms against each other with margins in twips, turning twips into pixels
 * only when geometry is set. fitInto serves both calls that fit a control inside a container,
 * while SnapFormToCtrl works the other way and resizes the form around the control.
 */
#include "common/clsSnap.h"

#include "platform/core/EventLoop.h"
#include "platform/ui/FormFrame.h"
#include "platform/ui/Twips.h"

#include <QWidget>

namespace {

// Places ctl at the margins inside the client area of the container, when there is room.
void fitInto(QWidget* ctl, const QWidget* container, std::int32_t nLeftOffset, std::int32_t nTopOffset,
             std::int32_t nRightOffset, std::int32_t nBottomOffset)
{
    if (!ctl || !container)
        return;
    const QSize client = container->contentsRect().size();
    // The sums run in 64 bits so large offsets cannot overflow; with a client width of 4500 twips,
    // a left margin of 120 and a right margin of 240, the control gets 4140.
    const std::int64_t width =
        static_cast<std::int64_t>(platform::pixelsToTwips(client.width())) - nRightOffset - nLeftOffset;
    const std::int64_t height =
        static_cast<std::int64_t>(platform::pixelsToTwips(client.height())) - nBottomOffset - nTopOffset;
    // Margins that leave no room leave the control where it was.
    if (width <= 0 || height <= 0)
        return;
    ctl->setGeometry(platform::twipsToPixels(nLeftOffset), platform::twipsToPixels(nTopOffset),
                     platform::twipsToPixels(static_cast<double>(width)),
                     platform::twipsToPixels(static_cast<double>(height)));
}

} // namespace

void clsSnap::SnapCtrlToCtrl(QWidget* ctl, QWidget* ctl2, std::int32_t nLeftOffset, std::int32_t nTopOffset,
                             std::int32_t nRightOffset, std::int32_t nBottomOffset) const
{
    fitInto(ctl, ctl2, nLeftOffset, nTopOffset, nRightOffset, nBottomOffset);
}

void clsSnap::SnapFormToCtrl(QWidget* ctl, std::int32_t nLeftOffset, std::int32_t nTopOffset,
                             std::int32_t nRightOffset, std::int32_t nBottomOffset) const
{
    // The form is looked up from the control's parent; a null control or no form leaves everything
    // unchanged.
    QWidget* form = ctl ? platform::formOf(ctl->parentWidget()) : nullptr;
    if (!form)
        return;
    ctl->move(platform::twipsToPixels(nLeftOffset), platform::twipsToPixels(nTopOffset));
    // The form keeps its top-left corner and only its size follows the control: a control 3000
    // twips wide with margins of 100 and 200 gives a width of 3300.
    const QRect place = platform::formGeometry(form);
    const double width = static_cast<double>(platform::pixelsToTwips(ctl->width())) + nLeftOffset + nRightOffset;
    const double height = static_cast<double>(platform::pixelsToTwips(ctl->height())) + nTopOffset + nBottomOffset;
    platform::setFormGeometry(
        form, QRect(place.topLeft(), QSize(platform::twipsToPixels(width), platform::twipsToPixels(height))));
    platform::yieldToEventLoop();
}

void clsSnap::SnapCtrlToForm(QWidget* ctl, std::int32_t nLeftOffset, std::int32_t nTopOffset,
                             std::int32_t nRightOffset, std::int32_t nBottomOffset) const
{
    // The container is the immediate parent widget, and its client area is used.
    fitInto(ctl, ctl ? ctl->parentWidget() : nullptr, nLeftOffset, nTopOffset, nRightOffset, nBottomOffset);
}
