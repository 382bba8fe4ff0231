/*
 * Picks the presenter that pops up menus. A function-local static pointer holds the installed
 * presenter. When none is installed, popupPresenter falls back to a Qt presenter that runs the
 * menu's own modal loop.
 */
#include "platform/ui/PopupPresenter.h"

#include <QMenu>

namespace platform {

namespace {

class QtPopupPresenter final : public PopupPresenter {
public:
    QAction* popup(QMenu& menu, const QPoint& at) override { return menu.exec(at); }
};

PopupPresenter*& installed()
{
    // A function-local static is zero before any install, whatever order statics start up in.
    static PopupPresenter* presenter = nullptr;
    return presenter;
}

} // namespace

PopupPresenter& popupPresenter()
{
    static QtPopupPresenter qtPresenter;
    PopupPresenter* presenter = installed();
    return presenter ? *presenter : qtPresenter;
}

PopupPresenter* setPopupPresenter(PopupPresenter* presenter)
{
    PopupPresenter* previous = installed();
    installed() = presenter;
    return previous;
}

} // namespace platform
