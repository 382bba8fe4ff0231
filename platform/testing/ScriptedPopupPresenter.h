#pragma once

#include "platform/ui/PopupPresenter.h"

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace platform::testing {

// Records every popup menu and answers each with the next scripted entry number (1 for
// the first shown entry, separators counted; 0 dismisses the menu). A chosen submenu is
// recorded as a popup of its own and answered with the next number. The chosen entry is
// triggered, as a real menu triggers it. Unscripted menus are dismissed. Installed for its
// lifetime.
class ScriptedPopupPresenter final : public PopupPresenter {
public:
    struct Popup {
        QStringList entries; // a separator line reads "-"
        QPoint at;
        QPointer<QWidget> owner;
    };

    ScriptedPopupPresenter();
    ~ScriptedPopupPresenter() override;

    QAction* popup(QMenu& menu, const QPoint& at) override;

    void answer(int entry) { answers.append(entry); }

    QList<Popup> popups;
    QList<int> answers;

private:
    PopupPresenter* previous_ = nullptr;
};

} // namespace platform::testing
