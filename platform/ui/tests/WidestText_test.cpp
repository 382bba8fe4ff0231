/*
 * Checks that platform::WidestText, fed texts one at a time together with a bold flag, reports
 * exactly the width that QFontMetrics gives the widest of them. The cases mix kerning pairs, bold
 * against plain text, combining marks, repeats and empty texts. A large input checks that a single
 * long text is still found among many short ones.
 */
#include "platform/ui/WidestText.h"

#include <QApplication>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The ranking only spares measurements: the answer is the exact width of the widest text.
TEST(WidestText, GivesTheExactWidthOfTheWidestText)
{
    // The reference width of each text is measured with the same font, made bold where the flag
    // says so, and the largest width is kept.
    QFont font = QApplication::font();
    QFont boldFont = font;
    boldFont.setBold(true);
    const struct {
        const char* name;
        QList<std::pair<QString, bool>> texts;
    } cases[] = {
        {"kerning pairs against wide letters",
         {{u"AVAVAVAVTo"_s, false}, {u"WWWWWWWW"_s, false}, {u"iiiiiiiiiiii"_s, false}}},
        {"a bold text beats a longer plain one", {{u"Morning Light"_s, false}, {u"Morning Ligh"_s, true}}},
        {"accents and combining marks",
         {{u"Café Noir"_s, false}, {u"Cafe\u0301 Noir"_s, false}, {u"Étoile"_s, true}}},
        {"repeats and empty texts", {{u"1998"_s, false}, {u"1998"_s, false}, {QString(), false}, {u"2003"_s, false}}},
        {"nothing", {}},
    };
    for (const auto& c : cases) {
        // A new measurer for each case, so no width carries over from one case to the next.
        platform::WidestText widest(font);
        int exact = 0;
        for (const auto& [text, bold] : c.texts) {
            widest.add(text, bold);
            exact = std::max(exact, QFontMetrics(bold ? boldFont : font).horizontalAdvance(text));
        }
        // With no texts, the expected width stays 0, the starting value of exact.
        EXPECT_EQ(widest.width(), exact) << c.name;
    }
}

TEST(WidestText, FindsTheOneLongTextAmongAHundredThousand)
{
    const QFont font = QApplication::font();
    QStringList texts;
    // The hundred thousand short titles are all close in width, and the one long title is added
    // last.
    for (int n = 0; n < 100000; ++n)
        texts.append(u"Title "_s + QString::number(n));
    texts.append(u"A much longer title than all the others"_s);
    platform::WidestText widest(font);
    for (const QString& text : texts)
        widest.add(text, false);
    EXPECT_EQ(widest.width(), QFontMetrics(font).horizontalAdvance(texts.last()));
}

} // namespace
