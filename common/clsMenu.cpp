/*
 * Builds a popup menu from a "|"-separated caption list, shows it through the platform popup
 * presenter at a given point or at the mouse pointer, and turns the chosen action back into a
 * caption number. Each non-separator entry carries kFirstId plus its running count as data, and
 * the answer subtracts kFirstId again.
 */
#include "common/clsMenu.h"

#include "common/clsString.h"
#include "platform/core/Limits.h"
#include "platform/ui/PopupPresenter.h"
#include "platform/ui/WindowHandle.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace {
const QString kSource = u"Common"_s;
// Entry identifiers start above this, so that 0 can mean "nothing chosen".
constexpr int kFirstId = 100;
} // namespace

std::int16_t clsMenu::ShowPopUpMenu(std::int32_t nHwndOwner, const QString& cCaptionList,
                                    std::optional<std::int32_t> nX, std::optional<std::int32_t> nY) const
{
    QWidget* owner = platform::widgetForHandle(nHwndOwner);
    QMenu menu(owner);
    const clsString strings;
    // TextCount counts the separators, so there is one item more than that; "a|-|b" has two
    // separators and three items.
    const std::int16_t count = platform::checkedInt16(strings.TextCount(cCaptionList, u"|"_s) + 1, kSource);
    int commands = 0;
    for (std::int16_t item = 1; item <= count; ++item) {
        const QString caption = strings.TextItem(cCaptionList, u"|"_s, item);
        if (caption == u"-"_s) {
            menu.addSeparator();
            continue;
        }
        // Separators are skipped before this count, so in "a|-|b" the caption "b" is number 2 and
        // carries the data 102.
        ++commands;
        menu.addAction(caption)->setData(platform::checkedInt16(kFirstId + commands, kSource));
    }
    // A menu needs a window to own it; without one nothing is shown.
    if (!owner)
        return 0;

    // A 0 on either axis falls back to the mouse pointer, so a point on the screen's left or top
    // edge cannot be asked for.
    const bool placed = nX && nY && *nX != 0 && *nY != 0;
    const QPoint at = placed ? QPoint(*nX, *nY) : QCursor::pos();
    const QAction* chosen = platform::popupPresenter().popup(menu, at);
    const int id = chosen ? chosen->data().toInt() : 0;
    // A dismissed menu gives no action and so returns 0.
    return static_cast<std::int16_t>(id > kFirstId ? id - kFirstId : 0);
}
