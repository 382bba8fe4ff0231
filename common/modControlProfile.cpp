/*
 * Builds a control's settings section name.
 */
#include "common/modControlProfile.h"

#include "platform/ui/ControlArray.h"
#include "platform/ui/FormFrame.h"
#include "platform/core/RuntimeError.h"

#include <QWidget>

using namespace Qt::StringLiterals;

namespace modControlProfile {

QString ProfileSection(const QWidget* ctl)
{
    // The form is found from the control's parent, so a null control or a control on no form
    // raises object-not-set.
    QWidget* form = ctl ? platform::formOf(ctl->parentWidget()) : nullptr;
    if (!form)
        platform::raiseError(platform::kErrObjectNotSet, u"Common"_s);
    QString section = form->objectName() + u'|' + ctl->objectName();
    // For example, form Main with control Grid at index 2 gives "Main|Grid2".
    if (const std::optional<int> index = platform::controlArrayIndex(ctl))
        section += QString::number(*index);
    return section;
}

} // namespace modControlProfile
