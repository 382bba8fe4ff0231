#include "platform/ui/ListRowTexts.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::ListRowTexts;

namespace {

QStringList allOf(const ListRowTexts& texts)
{
    QStringList all;
    for (int n = 0; n < texts.count(); ++n)
        all.append(texts.at(n));
    return all;
}

// Every text comes back exactly as given, whatever its characters and length, and wherever
// in the row it is set or set again.
TEST(ListRowTexts, TextsComeBackExactlyAsSet)
{
    const QString longText = u"/music/"_s + QString(40, u'x');     // a two-byte length
    const QString veryLong = QString(5000, u'é');                  // a three-byte length
    const QString loneSurrogate = u"a"_s + QChar(0xd800) + u"b"_s; // no valid UTF-8 for it
    const struct {
        const char* name;
        QString text;
    } cases[] = {
        {"plain", u"Artist 12"_s},
        {"Latin-1 letters", u"Café Noir"_s},
        {"non-Latin letters", u"Кино Группа крови"_s},
        {"beyond the basic plane", u"𝄞 clef"_s},
        {"a lone surrogate", loneSurrogate},
        {"a length of two bytes", longText},
        {"a length of three bytes", veryLong},
        {"one character", u"0"_s},
    };
    for (const auto& c : cases) {
        ListRowTexts texts;
        texts.set(0, u"tag"_s);
        texts.set(2, c.text);
        texts.set(3, u"after"_s);
        EXPECT_EQ(allOf(texts), (QStringList{u"tag"_s, QString(), c.text, u"after"_s})) << c.name;
        EXPECT_TRUE(texts.equals(2, c.text)) << c.name;
        EXPECT_FALSE(texts.equals(2, QString(c.text + u"!"_s))) << c.name;
        EXPECT_EQ(texts.hashAt(2), ListRowTexts::hashOf(c.text)) << c.name;
        // Set again, longer and shorter, between texts that stay.
        const QString twice = c.text + c.text;
        texts.set(2, twice);
        EXPECT_EQ(allOf(texts), (QStringList{u"tag"_s, QString(), twice, u"after"_s})) << c.name;
        texts.set(2, u"x"_s);
        EXPECT_EQ(allOf(texts), (QStringList{u"tag"_s, QString(), u"x"_s, u"after"_s})) << c.name;
    }
}

TEST(ListRowTexts, TextsBeyondThoseSetAreEmpty)
{
    ListRowTexts texts;
    EXPECT_EQ(texts.count(), 0);
    EXPECT_EQ(texts.at(0), QString());
    EXPECT_TRUE(texts.equals(5, QString()));
    texts.set(4, u"fifth"_s);
    EXPECT_EQ(texts.count(), 5);
    EXPECT_EQ(allOf(texts), (QStringList{QString(), QString(), QString(), QString(), u"fifth"_s}));
    EXPECT_EQ(texts.at(5), QString());
}

// A text equal to the first is held as a reference to it; the first changing leaves it as it was.
TEST(ListRowTexts, ATextEqualToTheFirstKeepsItsValueWhenTheFirstChanges)
{
    const QString path = u"/music/Artist 1/Album 3/Title 12 of 40.mp3"_s;
    ListRowTexts texts;
    texts.set(0, path);
    texts.set(1, u"Track1"_s);
    texts.set(3, path);
    texts.set(5, path);
    EXPECT_EQ(allOf(texts), (QStringList{path, u"Track1"_s, QString(), path, QString(), path}));
    EXPECT_EQ(texts.hashAt(3), ListRowTexts::hashOf(path));

    texts.set(0, u"/music/moved.mp3"_s);
    EXPECT_EQ(allOf(texts), (QStringList{u"/music/moved.mp3"_s, u"Track1"_s, QString(), path, QString(), path}));
    texts.set(3, u"/music/moved.mp3"_s);
    texts.set(0, QString());
    EXPECT_EQ(allOf(texts), (QStringList{QString(), u"Track1"_s, QString(), u"/music/moved.mp3"_s, QString(), path}));
}

// A text kept as its column's number stays that number, whatever is set around it.
TEST(ListRowTexts, ANumberKeptForASharedTextStaysItsNumber)
{
    const struct {
        const char* name;
        int number;
    } cases[] = {{"one byte", 5}, {"two bytes", 4000}, {"three bytes", 70000}};
    for (const auto& c : cases) {
        ListRowTexts texts;
        texts.set(0, u"/music/a.mp3"_s);
        texts.setShared(3, c.number);
        texts.set(2, u"Title"_s);
        texts.set(4, u"/music/a.mp3"_s);
        texts.set(0, u"/music/b.mp3"_s);
        EXPECT_EQ(texts.sharedAt(3), c.number) << c.name;
        EXPECT_EQ(texts.sharedAt(2), -1) << c.name;
        EXPECT_EQ(texts.sharedAt(4), -1) << c.name;
        EXPECT_EQ(texts.sharedAt(9), -1) << c.name;
        EXPECT_EQ(allOf(texts), (QStringList{u"/music/b.mp3"_s, QString(), u"Title"_s, QString(), u"/music/a.mp3"_s}))
            << c.name;
        texts.set(3, u"Artist"_s);
        EXPECT_EQ(texts.sharedAt(3), -1) << c.name;
        EXPECT_EQ(texts.at(3), u"Artist"_s) << c.name;
    }
}

} // namespace
