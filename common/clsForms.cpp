#include "common/clsForms.h"

#include "common/modForms.h"
#include "platform/EventLoop.h"

void clsForms::SetFormEnabledAll(Flag lEnable, std::int32_t lExcludeHwnd) const
{
    for (auto& [key, entry] : modForms::colForms()) {
        if (lExcludeHwnd != 0 && entry.Handle() == lExcludeHwnd)
            continue;
        if (QWidget* form = entry.frm())
            form->setEnabled(platform::isSet(lEnable));
    }
    platform::yieldToEventLoop();
}

std::int16_t clsForms::FormCount() const { return static_cast<std::int16_t>(modForms::colForms().count()); }
