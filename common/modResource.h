#pragma once

#include <QString>

// The process-wide resource library file that resource reads use when given no file name.
namespace modResource {

QString& resourceFile();

} // namespace modResource
