/*
 * Turns the owner handle into a widget, or null when none lives, and hands it with the text,
 * titles and size to the shared text viewer presenter.
 */
#include "platform/ui/clsTextViewer.h"

#include "platform/ui/TextViewerPresenter.h"
#include "platform/ui/WindowHandle.h"

void clsTextViewer::ShowText(std::int32_t hWndOwner, const QString& cText, const QString& cHeading,
                             const QString& cCaption, std::int32_t nWidth, std::int32_t nHeight) const
{
    platform::textViewerPresenter().show(
        {platform::widgetForHandle(hWndOwner), cText, cHeading, cCaption, nWidth, nHeight});
}
