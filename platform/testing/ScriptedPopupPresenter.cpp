#include "platform/testing/ScriptedPopupPresenter.h"

#include <QAction>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace platform::testing {

ScriptedPopupPresenter::ScriptedPopupPresenter() : previous_(setPopupPresenter(this)) {}

ScriptedPopupPresenter::~ScriptedPopupPresenter() { setPopupPresenter(previous_); }

QAction* ScriptedPopupPresenter::popup(QMenu& menu, const QPoint& at)
{
    const QList<QAction*> actions = menu.actions();
    Popup shown{{}, at, menu.parentWidget()};
    for (const QAction* action : actions)
        shown.entries.append(action->isSeparator() ? u"-"_s : action->text());
    popups.append(shown);

    const int entry = answers.isEmpty() ? 0 : answers.takeFirst();
    if (entry < 1 || entry > actions.size())
        return nullptr;
    QAction* chosen = actions.at(entry - 1);
    // Neither a separator line nor a greyed entry can be chosen.
    return chosen->isSeparator() || !chosen->isEnabled() ? nullptr : chosen;
}

} // namespace platform::testing
