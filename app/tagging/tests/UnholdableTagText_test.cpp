/*
 * Tests `UnholdableTagText`, which collects tag values whose letters the Windows-1252 code page of
 * a tag cannot store and builds an OK/Cancel question naming them. Also tests `MayWriteTagText`,
 * which asks that question through the message presenter only when something was collected.
 * `ScriptedPresenter` records each message box and answers it with the result queued by `answer`.
 */
#include "app/tagging/UnholdableTagText.h"

#include "platform/testing/QtPrinters.h"
#include "platform/testing/ScriptedPresenter.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::testing::ScriptedPresenter;
namespace MessageResult = platform::MessageResult;

namespace {

// Builds the six-field `TagValues`, with the trailing fields empty by default, so a test names
// only the fields it needs.
TagValues values(const QString& artist, const QString& track = {}, const QString& album = {},
                 const QString& year = {}, const QString& genre = {}, const QString& comment = {})
{
    return {{artist, track, album, year, genre, comment}};
}

TEST(UnholdableTagText, ATagHoldsTheLettersOfWindows1252Only)
{
    const struct {
        QString text;
        bool holds;
    } cases[] = {
        {{}, true},
        {u"Queen"_s, true},
        {u"Caf\u00e9 \u20ac \u0178 \u0160\u0153"_s, true}, // é € Ÿ Š œ, the code page's own
        {u"a\u0081b"_s, true},                              // the bytes it leaves undefined survive too
        {u"\u0401\u043b\u043a\u0430"_s, false},             // Ёлка
        {u"Ab\u0105"_s, false},                             // ą
        {u"\u00b5 \u039c"_s, false},                        // µ holds, its capital does not
        {u"smile \U0001F600"_s, false},                     // beyond 16 bits
    };
    for (const auto& c : cases)
        EXPECT_EQ(UnholdableTagText::Holds(c.text), c.holds) << c.text.toStdString();
}

TEST(UnholdableTagText, TheQuestionNamesEachFileWithTheFieldsItCannotHold)
{
    UnholdableTagText text;
    EXPECT_FALSE(text.Any());
    text.Add(u"/music/ok.mp3"_s, values(u"Queen"_s, u"Caf\u00e9"_s));
    // The path has letters outside the code page, yet only the values are checked, so this file
    // adds nothing.
    text.Add(u"/music/\u041a\u0438\u043d\u043e.mp3"_s, values({}, {}, {}, {}, u"\u0420\u043e\u043a"_s));
    EXPECT_FALSE(text.Any()) << "neither a holdable value nor a genre, which goes as its number";
    text.Add(u"/music/a.mp3"_s, values(u"\u041a\u0438\u043d\u043e"_s, u"Song"_s, u"\u00c5r"_s, u"19\u0663"_s, {},
                                       u"\u2605"_s));
    ASSERT_TRUE(text.Any());
    // Each listed file is named once, followed by one tab-indented line per failing field in field
    // order, with "\r" as the line break. Holdable fields of the same file, such as the title and
    // album here, are left out.
    EXPECT_EQ(text.Question(),
              u"MP3 tags cannot hold some letters of these values; each of them would be written as \"?\":\r"
              "\r/music/a.mp3\r\tArtist:\t\u041a\u0438\u043d\u043e\r\tYear:\t19\u0663\r\tComment:\t\u2605"
              "\r\rPress OK to write the tags all the same, or Cancel to write none of them."_s);
}

TEST(UnholdableTagText, AQuestionAboutManyFilesNamesTheFirstTenAndCountsTheRest)
{
    // With thirteen files, the first ten are listed and the other 3 are reduced to one count line.
    UnholdableTagText text;
    for (int file = 1; file <= 13; ++file)
        text.Add(u"/m/%1.mp3"_s.arg(file), values(u"\u0416"_s));
    const QString question = text.Question();
    EXPECT_TRUE(question.contains(u"\r/m/10.mp3\r\tArtist:\t\u0416\r... and 3 more.\r\r"_s)) << question.toStdString();
    EXPECT_FALSE(question.contains(u"/m/11.mp3"_s));
}

TEST(UnholdableTagText, OnlyOkLetsTheRunWrite)
{
    ScriptedPresenter boxes;
    // An empty collection returns true without showing any box.
    EXPECT_TRUE(MayWriteTagText(UnholdableTagText()));
    EXPECT_TRUE(boxes.boxes.isEmpty()) << "nothing to ask about";

    UnholdableTagText text;
    text.Add(u"/m/a.mp3"_s, values(u"\u0416"_s));
    // Each queued answer is used by the next box shown, so the two calls see OK and then Cancel.
    boxes.answer(MessageResult::kOk);
    EXPECT_TRUE(MayWriteTagText(text));
    boxes.answer(MessageResult::kCancel);
    EXPECT_FALSE(MayWriteTagText(text));
    ASSERT_EQ(boxes.boxes.size(), 2);
    EXPECT_EQ(boxes.boxes.first().text, text.Question());
    EXPECT_EQ(boxes.boxes.first().buttonResults(), (QList<int>{MessageResult::kOk, MessageResult::kCancel}));
    EXPECT_EQ(boxes.boxes.first().defaultResult(), MessageResult::kCancel) << "Enter writes nothing";
}

} // namespace
