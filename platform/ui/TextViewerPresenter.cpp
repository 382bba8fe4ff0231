/*
 * Keeps the text viewer presenter in use the same way as menus. An installed pointer, which is not
 * owned, overrides a Qt presenter that shows each request in a modal TextViewerWindow.
 */
#include "platform/ui/TextViewerPresenter.h"

#include "platform/ui/TextViewerWindow.h"

namespace platform {

namespace {

class QtTextViewerPresenter final : public TextViewerPresenter {
public:
    void show(const TextViewerRequest& request) override
    {
        TextViewerWindow window(request);
        // exec blocks until the user closes the window, which lives only on this stack frame.
        window.exec();
    }
};

TextViewerPresenter*& installed()
{
    static TextViewerPresenter* presenter = nullptr;
    return presenter;
}

} // namespace

TextViewerPresenter& textViewerPresenter()
{
    static QtTextViewerPresenter qtPresenter;
    TextViewerPresenter* presenter = installed();
    return presenter ? *presenter : qtPresenter;
}

TextViewerPresenter* setTextViewerPresenter(TextViewerPresenter* presenter)
{
    TextViewerPresenter* previous = installed();
    installed() = presenter;
    return previous;
}

} // namespace platform
