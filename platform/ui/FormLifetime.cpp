#include "platform/ui/FormLifetime.h"

#include "platform/ui/FormFrame.h"

namespace platform {

namespace {
constexpr const char* kUnloadedProperty = "jxUnloaded";
}

bool unloadForm(QWidget* form)
{
    if (!form || isUnloaded(form))
        return true;
    // An MDI child is closed through its sub-window, which asks the form and then goes with it.
    QWidget* frame = formFrame(form);
    if (!frame->close())
        return false;
    form->setProperty(kUnloadedProperty, true);
    frame->deleteLater();
    return true;
}

bool isUnloaded(const QWidget* form) { return form && form->property(kUnloadedProperty).toBool(); }

} // namespace platform
