/*
 * Checks case-folded comparison: texts equal in any letter case, including folds that change
 * length such as ß to ss and ligatures, compare as 0; unequal texts order by their folded code
 * points; invalid UTF-8 reads as replacement characters.
 */
#include "platform/core/CaseFold.h"

#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// compareCaseFoldedUtf8 takes UTF-8 byte strings, so each QString is encoded first.
int compare(const QString& a, const QString& b)
{
    return platform::compareCaseFoldedUtf8(a.toUtf8().toStdString(), b.toUtf8().toStdString());
}

TEST(CaseFoldTest, EqualTextsInAnyLetterCase)
{
    const QList<QPair<QString, QString>> equal = {
        {u"Abba"_s, u"aBBA"_s}, {u"Straße"_s, u"STRASSE"_s}, {u"Ǆ"_s, u"ǆ"_s},  {u"ΣΊΣΥΦΟΣ"_s, u"σίσυφοσ"_s},
        {u"Ärger"_s, u"ärger"_s}, {u"ﬁle"_s, u"FILE"_s},     {u""_s, u""_s},     {u"𐐀"_s, u"𐐨"_s},
    };
    for (const auto& [a, b] : equal) {
        EXPECT_EQ(compare(a, b), 0) << a.toStdString() << " / " << b.toStdString();
        EXPECT_TRUE(platform::equalsCaseFolded(a, b));
    }
}

TEST(CaseFoldTest, OrdersByFoldedCodePoints)
{
    QStringList names = {u"beta"_s, u"Alpha"_s, u"ALPHA2"_s, u"éa"_s, u"Zed"_s, u"ab"_s, u"a"_s};
    // Order is by code point after folding, not by alphabet: é lies above every ASCII letter, so
    // "éa" sorts after "Zed".
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return compare(a, b) < 0; });
    EXPECT_EQ(names, QStringList({u"a"_s, u"ab"_s, u"Alpha"_s, u"ALPHA2"_s, u"beta"_s, u"Zed"_s, u"éa"_s}));
    EXPECT_LT(compare(u"a"_s, u"b"_s), 0);
    EXPECT_GT(compare(u"b"_s, u"A"_s), 0);
    // "ßa" folds to "ssa", which "ss" is a prefix of, so "ss" comes first.
    EXPECT_LT(compare(u"ss"_s, u"ßa"_s), 0);
    EXPECT_NE(compare(u"ä"_s, u"a"_s), 0);
}

TEST(CaseFoldTest, InvalidUtf8IsReadAsReplacementCharacters)
{
    // 0xFF is never valid, and 0xC3 starts a two-byte sequence cut off by the end; each gives one
    // U+FFFD.
    const std::string broken("a\xff\xc3", 3);
    EXPECT_EQ(platform::caseFoldedCodePoints(broken), std::u32string(U"a\uFFFD\uFFFD"));
}

} // namespace
