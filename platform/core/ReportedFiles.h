#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// The files a report names, each after a line break: the first ten as given, the rest counted,
// as no box shows more.
QString ReportedFiles(const QStringList& entries);

} // namespace platform
