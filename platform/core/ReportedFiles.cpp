/*
 * Builds the file list of a report: up to ten entries, each after a carriage return, then one
 * counting line.
 */
#include "platform/core/ReportedFiles.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

constexpr qsizetype kListed = 10;

} // namespace

QString ReportedFiles(const QStringList& entries)
{
    QString text;
    for (const QString& entry : entries.first(std::min(entries.size(), kListed)))
        text += u'\r' + entry;
    // With 13 entries, ten are listed, followed by "... and 3 more."
    if (entries.size() > kListed)
        text += u"\r... and %1 more."_s.arg(entries.size() - kListed);
    return text;
}

} // namespace platform
