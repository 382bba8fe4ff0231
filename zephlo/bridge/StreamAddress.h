#pragma once

#include <QString>

namespace bridge {

// Whether the text is an address such as "http://host/stream" rather than a path.
bool isStreamAddress(const QString& text);

} // namespace bridge
