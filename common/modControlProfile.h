#pragma once

#include <QString>

class QWidget;

// The settings section that keeps a control's layout: the name of the control's form, "|",
// the control's name, and its index when it is one element of a control array.
namespace modControlProfile {

// Fails with "object not set" for a control that sits on no form.
QString ProfileSection(const QWidget* ctl);

} // namespace modControlProfile
