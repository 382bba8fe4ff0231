#pragma once

#include <QString>
#include <QStringView>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// A LIKE pattern with the database's wildcards: "*" any run of characters, "?" any one
// character, "#" one digit, "[list]" one character of the list (ranges as "a-z"), "[!list]"
// one character not in it. Inside brackets the wildcard characters stand for themselves,
// which is how a pattern matches a literal "*". Matching ignores letter case (full case folding).
class JetLikePattern {
public:
    explicit JetLikePattern(QStringView pattern);
    explicit JetLikePattern(std::string_view utf8Pattern);

    // False for a pattern with a "[" that is never closed; such a pattern matches nothing.
    bool isValid() const { return valid_; }

    bool matches(QStringView text) const;
    bool matchesUtf8(std::string_view text) const;

    // The text as a pattern that matches only itself: each wildcard character in brackets.
    static QString escaped(QStringView text);

private:
    enum class Kind { Literal, AnyChar, Digit, AnyRun, Set };
    struct Element {
        Kind kind = Kind::Literal;
        char32_t literal = 0;
        bool negated = false;
        std::vector<std::pair<char32_t, char32_t>> ranges;
    };

    void compile(const std::u32string& pattern);
    bool elementMatches(const Element& element, char32_t c) const;
    bool matchFolded(const std::u32string& text) const;

    std::vector<Element> elements_;
    bool valid_ = true;
};

} // namespace platform
