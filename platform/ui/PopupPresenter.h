#pragma once

#include <QPoint>

class QAction;
class QMenu;

namespace platform {

// Pops up a menu and waits for the user's choice. The program uses the Qt presenter;
// tests install a scripted one, so that no test waits on a popup's modal loop.
class PopupPresenter {
public:
    virtual ~PopupPresenter() = default;
    // The chosen entry, or nullptr when the menu was dismissed. at is the menu's top left
    // corner in screen pixels.
    virtual QAction* popup(QMenu& menu, const QPoint& at) = 0;
};

// The presenter in use: the one installed last, else the Qt presenter.
PopupPresenter& popupPresenter();
// Installs a presenter (not owned) and returns the one installed before; nullptr returns
// to the Qt presenter.
PopupPresenter* setPopupPresenter(PopupPresenter* presenter);

} // namespace platform
