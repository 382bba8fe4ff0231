#include "platform/core/TextLines.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(TextLines, EachLineEndEndsOneLineAndIsNotPartOfIt)
{
    const struct {
        QString text;
        QStringList lines;
    } cases[] = {
        {{}, {}},
        {u"a"_s, {u"a"_s}},
        {u"a\r\nb\r\n"_s, {u"a"_s, u"b"_s}},
        {u"a\nb\n"_s, {u"a"_s, u"b"_s}},
        {u"a\rb\r"_s, {u"a"_s, u"b"_s}},
        {u"a\r\nb\nc\rd"_s, {u"a"_s, u"b"_s, u"c"_s, u"d"_s}},
        // An LF before a CR is two line ends, never one.
        {u"a\n\rb"_s, {u"a"_s, {}, u"b"_s}},
        {u"\r\n"_s, {QString()}},
        {u"a\r\n\r\nb"_s, {u"a"_s, {}, u"b"_s}},
        {u"a\r\n\r\n"_s, {u"a"_s, {}}},
        {u"  blanks kept \t\r\n"_s, {u"  blanks kept \t"_s}},
        // Other separators are characters of the line.
        {u"a\u2028b\u0085c\fd"_s, {u"a\u2028b\u0085c\fd"_s}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::textLines(c.text), c.lines) << c.text.toStdString();
        // A number of lines at a time, the text reads as a whole.
        for (qsizetype most = 1; most <= 3; ++most) {
            QStringList lines;
            for (QStringView rest = c.text; !rest.isEmpty();) {
                const qsizetype end = platform::addTextLines(lines, rest, most);
                ASSERT_GT(end, 0) << c.text.toStdString();
                rest = rest.sliced(end);
            }
            EXPECT_EQ(lines, c.lines) << c.text.toStdString() << ", " << most << " at a time";
        }
    }
}

} // namespace
