#include "platform/testing/ScriptedPopupPresenter.h"

#include <QAction>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace platform::testing {

ScriptedPopupPresenter::ScriptedPopupPresenter() : previous_(setPopupPresenter(this)) {}

ScriptedPopupPresenter::~ScriptedPopupPresenter() { setPopupPresenter(previous_); }

QAction* ScriptedPopupPresenter::popup(QMenu& menu, const QPoint& at)
{
    QList<QAction*> actions = menu.actions();
    // A hidden entry is not on the menu the user sees.
    actions.removeIf([](const QAction* action) { return !action->isVisible(); });
    Popup shown{{}, at, menu.parentWidget()};
    for (const QAction* action : actions)
        shown.entries.append(action->isSeparator() ? u"-"_s : action->text());
    popups.append(shown);

    const int entry = answers.isEmpty() ? 0 : answers.takeFirst();
    if (entry < 1 || entry > actions.size())
        return nullptr;
    QAction* chosen = actions.at(entry - 1);
    // Neither a separator line nor a greyed entry can be chosen.
    if (chosen->isSeparator() || !chosen->isEnabled())
        return nullptr;
    if (QMenu* submenu = chosen->menu())
        return popup(*submenu, at);
    // As a real menu does, the chosen entry is triggered before the popup returns.
    chosen->trigger();
    return chosen;
}

} // namespace platform::testing
