#pragma once

#include <QString>
#include <QStringView>

#include <string>
#include <string_view>

namespace platform {

// Full Unicode case folding (the mappings that turn "ß" into "ss" included), so that texts
// that differ only in letter case compare equal in every script.

// Appends the folded form of one code point.
void appendCaseFolded(char32_t codePoint, std::u32string& out);

// The folded code points of a text, given as UTF-16 or as UTF-8 (as SQLite hands texts over;
// a byte that is no valid UTF-8 reads as U+FFFD).
std::u32string caseFoldedCodePoints(QStringView text);
std::u32string caseFoldedCodePoints(std::string_view utf8);

// Compares two UTF-8 texts by their folded code points: negative, 0 or positive.
int compareCaseFoldedUtf8(std::string_view a, std::string_view b);

// Whether two texts are equal without regard to letter case.
bool equalsCaseFolded(QStringView a, QStringView b);

} // namespace platform
