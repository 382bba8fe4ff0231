/*
 * Matches file names against a wildcard pattern, ignoring case.
 */
#include "platform/files/FileNamePattern.h"

using namespace Qt::StringLiterals;

namespace platform {

// The pattern is folded once here, and only the exact text "*.*" takes the shortcut that matches
// every name.
FileNamePattern::FileNamePattern(const QString& pattern)
    : folded_(pattern.toCaseFolded())
    , everyName_(pattern == u"*.*"_s)
{
}

// Greedy matching that falls back to the last "*" seen: linear for the usual "*.ext".
bool FileNamePattern::matches(QStringView name) const
{
    if (everyName_)
        return true;
    const QStringView pattern(folded_);
    qsizetype p = 0;
    qsizetype n = 0;
    qsizetype star = -1;
    qsizetype resumeAt = 0;
    // Each "*" remembers its place; a mismatch later goes back to it and lets it take one more
    // character. For "*.txt" against "a.txt", the star first takes nothing, "." fails on "a", and
    // the retry from n = 1 matches.
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == u'*') {
            star = p++;
            resumeAt = n;
        } else if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == name[n].toCaseFolded())) {
            ++p;
            ++n;
        } else if (star >= 0) {
            p = star + 1;
            n = ++resumeAt;
        } else {
            return false;
        }
    }
    // Stars left over at the end of the pattern match the empty rest of the name.
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

} // namespace platform
