#pragma once

#include <QObject>

#include <optional>

namespace platform {

// Several controls of one name on a form make a control array; each element carries its
// index as the dynamic property "Index". A control outside any array has none.
std::optional<int> controlArrayIndex(const QObject* control);
void setControlArrayIndex(QObject* control, int index);

} // namespace platform
