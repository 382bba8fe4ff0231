/*
 * Compiles a LIKE pattern once into a list of elements and then matches text against that list.
 * Literal characters and set bounds are case-folded at compile time, and the text is folded the
 * same way at match time by caseFoldedCodePoints, so matchFolded only compares folded code points.
 * An unclosed "[" empties the list and marks the pattern invalid, and an invalid pattern matches
 * nothing.
 */
#include "platform/db/JetLike.h"

#include "platform/core/CaseFold.h"

#include <QChar>
#include <QList>

namespace platform {

namespace {

// Working in UTF-32 makes a character outside the Basic Multilingual Plane one unit, so "?" and a
// list member each take the whole character.
std::u32string codePoints(QStringView text)
{
    const QList<uint> ucs4 = text.toUcs4();
    return std::u32string(ucs4.cbegin(), ucs4.cend());
}

// The UTF-8 pattern is decoded through QString, so both constructors compile from the same code
// points.
std::u32string codePoints(std::string_view utf8) { return codePoints(QString::fromUtf8(utf8.data(), qsizetype(utf8.size()))); }

// A member of a list folds to one code point; where full folding would give more, the simple
// folding stands in, since a list member matches exactly one character.
char32_t foldOne(char32_t c)
{
    std::u32string folded;
    appendCaseFolded(c, folded);
    return folded.size() == 1 ? folded.front() : QChar::toCaseFolded(c);
}

} // namespace

JetLikePattern::JetLikePattern(QStringView pattern) { compile(codePoints(pattern)); }

JetLikePattern::JetLikePattern(std::string_view utf8Pattern) { compile(codePoints(utf8Pattern)); }

void JetLikePattern::compile(const std::u32string& pattern)
{
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char32_t c = pattern[i];
        switch (c) {
        case U'*':
            // Runs of stars match what one star matches.
            if (elements_.empty() || elements_.back().kind != Kind::AnyRun)
                elements_.push_back({Kind::AnyRun, 0, false, {}});
            break;
        case U'?': elements_.push_back({Kind::AnyChar, 0, false, {}}); break;
        case U'#': elements_.push_back({Kind::Digit, 0, false, {}}); break;
        case U'[': {
            // The list ends at the first "]" after the "[", so "]" cannot be a list member, while
            // "[*]" is a set holding only "*".
            const std::size_t close = pattern.find(U']', i + 1);
            if (close == std::u32string::npos) {
                valid_ = false;
                elements_.clear();
                return;
            }
            std::u32string list = pattern.substr(i + 1, close - i - 1);
            i = close;
            // No element is added, so the "[]" is simply dropped from the pattern.
            if (list.empty())
                break; // "[]" stands for no character at all
            Element set{Kind::Set, 0, false, {}};
            std::size_t p = 0;
            // "!" negates only when something follows it; "[!]" is a set holding "!".
            if (list[0] == U'!' && list.size() > 1) {
                set.negated = true;
                p = 1;
            }
            for (; p < list.size(); ++p) {
                const char32_t from = foldOne(list[p]);
                // A range needs a character after the "-". "[a-z]" gives the range a to z, while
                // "[a-]" gives the single members "a" and "-". Since the bounds are folded,
                // "[A-Z]" also becomes a to z.
                if (p + 2 < list.size() && list[p + 1] == U'-') {
                    set.ranges.emplace_back(from, foldOne(list[p + 2]));
                    p += 2;
                } else {
                    set.ranges.emplace_back(from, from);
                }
            }
            elements_.push_back(std::move(set));
            break;
        }
        default: {
            std::u32string folded;
            // A character whose full folding is several code points becomes that many literal
            // elements, one for each folded code point of the text.
            appendCaseFolded(c, folded);
            for (const char32_t f : folded)
                elements_.push_back({Kind::Literal, f, false, {}});
            break;
        }
        }
    }
}

bool JetLikePattern::elementMatches(const Element& element, char32_t c) const
{
    // AnyRun is never tested here because matchFolded handles stars before calling this, so it
    // falls to false.
    switch (element.kind) {
    case Kind::Literal: return element.literal == c;
    case Kind::AnyChar: return true;
    case Kind::Digit: return c >= U'0' && c <= U'9';
    case Kind::Set: {
        bool inSet = false;
        for (const auto& [from, to] : element.ranges) {
            if (c >= from && c <= to) {
                inSet = true;
                break;
            }
        }
        // Comparing with negated flips the result for "[!...]": a character in the list then
        // fails, and one outside it matches.
        return inSet != element.negated;
    }
    case Kind::AnyRun: break;
    }
    return false;
}

// Greedy matching that returns to the last star on a mismatch: every element but the star
// takes exactly one character, so this finds a match whenever there is one.
bool JetLikePattern::matchFolded(const std::u32string& text) const
{
    if (!valid_)
        return false;
    // For "a*c" on "abcc": "a" matches and the star records text position 1. "b" fails against
    // "c", so matching retries from position 2, where "c" matches. The end of the pattern at the
    // last "c" retries again from position 3, where "c" matches, and the result is true.
    std::size_t t = 0;
    std::size_t e = 0;
    std::size_t starElement = std::u32string::npos;
    std::size_t starText = 0;
    while (t < text.size()) {
        if (e < elements_.size() && elements_[e].kind == Kind::AnyRun) {
            starElement = e++;
            starText = t;
        } else if (e < elements_.size() && elementMatches(elements_[e], text[t])) {
            ++e;
            ++t;
        } else if (starElement != std::u32string::npos) {
            e = starElement + 1;
            t = ++starText;
        } else {
            return false;
        }
    }
    // Stars left at the end of the pattern match the empty rest of the text.
    while (e < elements_.size() && elements_[e].kind == Kind::AnyRun)
        ++e;
    return e == elements_.size();
}

bool JetLikePattern::matches(QStringView text) const { return matchFolded(caseFoldedCodePoints(text)); }

bool JetLikePattern::matchesUtf8(std::string_view text) const { return matchFolded(caseFoldedCodePoints(text)); }

// Works because a list closes at the first "]": "[" becomes "[[]", a set holding "[". A lone "]"
// is already a literal and is left as it is.
QString JetLikePattern::escaped(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'*' || c == u'?' || c == u'#' || c == u'[') {
            out += u'[';
            out += c;
            out += u']';
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace platform
