#include "platform/ui/FormsCollection.h"

#include "platform/ui/FormFrame.h"
#include "platform/ui/FormLifetime.h"
#include "platform/ui/WindowHandle.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

namespace platform {

namespace {

// Every form has a name; the unnamed windows are Qt's own helpers (and menus and tool tips
// are no forms either).
bool isFormWindow(const QWidget* widget)
{
    const Qt::WindowType type = widget->windowType();
    const QString& name = widget->objectName();
    return widget->isWindow() && type != Qt::Popup && type != Qt::ToolTip && type != Qt::Desktop
           && !name.isEmpty() && !name.startsWith(u"qt_");
}

QList<QWidget*> currentForms()
{
    QList<QWidget*> forms;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!isFormWindow(window) || isUnloaded(window))
            continue;
        forms.append(window);
        if (QMdiArea* area = mdiAreaOf(window)) {
            for (QMdiSubWindow* sub : area->subWindowList())
                if (QWidget* child = sub->widget(); child && !child->objectName().isEmpty() && !isUnloaded(child))
                    forms.append(child);
        }
    }
    // Handles are given out in rising order, so the order stays the same from one call to the next.
    std::sort(forms.begin(), forms.end(),
              [](QWidget* a, QWidget* b) { return windowHandle(a) < windowHandle(b); });
    return forms;
}

class LoadedForms final : public FormsCollection {
public:
    int Count() const override { return static_cast<int>(currentForms().size()); }
    QWidget* Item(int index) const override
    {
        const QList<QWidget*> forms = currentForms();
        return index >= 0 && index < forms.size() ? forms.at(index) : nullptr;
    }
};

} // namespace

const FormsCollection& loadedForms()
{
    static const LoadedForms forms;
    return forms;
}

} // namespace platform
