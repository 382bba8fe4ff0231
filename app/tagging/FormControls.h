#pragma once

#include "platform/ui/ControlArray.h"

#include <QLineEdit>
#include <QPushButton>
#include <QString>

// The tag windows' controls, made under the names their handlers and tests find them by.
namespace formcontrols {

template <typename Control>
Control* named(Control* control, const QString& name)
{
    control->setObjectName(name);
    return control;
}

inline QLineEdit* textBox(const QString& name, int maxLength)
{
    auto* box = named(new QLineEdit, name);
    box->setMaxLength(maxLength);
    return box;
}

// A button of a control array; it never takes Enter from the window's text boxes.
inline QPushButton* button(const QString& name, const QString& caption, int index = -1)
{
    auto* made = named(new QPushButton(caption), name);
    made->setAutoDefault(false);
    if (index >= 0)
        platform::setControlArrayIndex(made, index);
    return made;
}

} // namespace formcontrols
