/*
 * Keeps a toolbar's style bits in a dynamic property on the QToolBar and applies the flat and list
 * bits to its buttons. The other bits are only stored, for toolBarStyle to read back.
 */
#include "platform/ui/ToolBarStyle.h"

#include <QAction>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace platform {

namespace {
constexpr const char* kStyleProperty = "jxToolBarStyle";
}

// A property that was never set converts to 0.
int toolBarStyle(const QToolBar& bar) { return bar.property(kStyleProperty).toInt(); }

void setToolBarStyle(QToolBar& bar, int style)
{
    bar.setProperty(kStyleProperty, style);
    const QList<QAction*> actions = bar.actions();
    for (QAction* action : actions) {
        // Only actions shown as tool buttons are changed. Other widgets in the bar keep their
        // look.
        if (auto* button = qobject_cast<QToolButton*>(bar.widgetForAction(action)))
            button->setAutoRaise((style & ToolBarStyle::kFlat) != 0);
    }
    const bool hasTexts =
        std::any_of(actions.begin(), actions.end(), [](const QAction* action) { return !action->text().isEmpty(); });
    // One action with a non-empty text is enough to show texts on the whole bar.
    if (!hasTexts)
        bar.setToolButtonStyle(Qt::ToolButtonIconOnly);
    else if (style & ToolBarStyle::kList)
        bar.setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    else
        bar.setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
}

} // namespace platform
