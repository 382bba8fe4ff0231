#include "platform/core/TextCodec.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::decodeTextFile;
using platform::fromWindows1252;
using platform::isWindows1252Char;
using platform::toWindows1252;

namespace {

TEST(TextCodec, EveryByteRoundTrips)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = fromWindows1252(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(toWindows1252(text), all);
    for (const QChar c : text)
        EXPECT_TRUE(isWindows1252Char(c)) << int(c.unicode());
}

// Texts are taken as ASCII eight bytes at a time: one byte where the code page differs from
// Latin-1 is found at any place, in a whole group of eight or in the bytes after the last.
TEST(TextCodec, AByteOutsideAsciiIsFoundWhereverItStands)
{
    for (qsizetype at = 0; at < 19; ++at) {
        QByteArray bytes(19, 'a');
        bytes[at] = '\x80';
        QString expected(19, u'a');
        expected[at] = QChar(0x20AC);
        EXPECT_EQ(fromWindows1252(bytes), expected) << at;
    }
}

TEST(TextCodec, BytesMapToTheCodePageCharacters)
{
    const struct {
        unsigned char byte;
        char16_t character;
    } cases[] = {
        {0x41, u'A'},   {0x80, 0x20AC}, {0x81, 0x0081}, {0x8A, 0x0160}, {0x8D, 0x008D}, {0x8F, 0x008F},
        {0x90, 0x0090}, {0x92, 0x2019}, {0x99, 0x2122}, {0x9D, 0x009D}, {0x9F, 0x0178}, {0xA0, 0x00A0},
        {0xE9, 0x00E9}, {0xFF, 0x00FF},
    };
    for (const auto& c : cases) {
        const QByteArray byte(1, static_cast<char>(c.byte));
        EXPECT_EQ(fromWindows1252(byte), QString(QChar(c.character))) << int(c.byte);
        EXPECT_EQ(toWindows1252(QString(QChar(c.character))), byte) << int(c.byte);
    }
}

TEST(TextCodec, CharactersOutsideTheSetBecomeOneQuestionMark)
{
    const struct {
        QString text;
        QByteArray bytes;
    } cases[] = {
        {QString(QChar(0x0080)), "?"},      // a C1 control that the code page gives to the euro sign
        {QString(QChar(0x0082)), "?"},
        {QString(QChar(0x0100)), "?"},
        {u"a\u4E2Db"_s, "a?b"},
        {u"x\U0001F3B5y"_s, "x?y"},          // a surrogate pair is one character
        {QString(QChar(0xD800)) + u"z"_s, "?z"}, // a lone surrogate
        {u"caf\u00E9 \u20AC5"_s, "caf\xE9 \x80" "5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(toWindows1252(c.text), c.bytes) << c.text.toStdString();

    for (const char16_t outside : {0x0080, 0x0082, 0x009E, 0x0100, 0x2028, 0xFFFD})
        EXPECT_FALSE(isWindows1252Char(QChar(outside))) << int(outside);
}

TEST(TextCodec, FilesDecodeAsUtf8ElseWindows1252)
{
    const struct {
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"", u""_s},
        {"plain", u"plain"_s},
        {"caf\xC3\xA9", u"caf\u00E9"_s},
        {"\xEF\xBB\xBF[Options]", u"[Options]"_s},             // byte-order mark dropped
        {"caf\xE9", u"caf\u00E9"_s},                           // made on Windows
        {"\x93quoted\x94", u"\u201Cquoted\u201D"_s},
        {"ok \xC3", u"ok \u00C3"_s},                           // cut-off sequence
        {"\xC0\xAF", u"\u00C0\u00AF"_s},                       // overlong form of "/"
        {"\xED\xA0\x80", u"\u00ED\u00A0\u20AC"_s},             // an encoded surrogate
        // The mark goes before the text is judged, also when the text is not UTF-8.
        {"\xEF\xBB\xBF/m/caf\xE9.mp3", u"/m/caf\u00E9.mp3"_s},
        {"\xEF\xBB\xBF\xEF\xBB\xBFx\xE9", u"\u00EF\u00BB\u00BFx\u00E9"_s}, // only the first mark
        // Lines made on either system, each read as it was made, with its line ends.
        {"caf\xC3\xA9\r\ncaf\xE9\n\x93q\x94\rna\xC3\xAFve",
         u"caf\u00E9\r\ncaf\u00E9\n\u201Cq\u201D\rna\u00EFve"_s},
        {"ok \xC3\r\n\r\nnext \xC3\xA9\n", u"ok \u00C3\r\n\r\nnext \u00E9\n"_s}, // cut off at a line end
        // UTF-16 as its byte-order mark says.
        {"\xFF\xFE/\0\xE9\0\r\0\n\0\x3A\x6C"_ba, u"/\u00E9\r\n\u6C3A"_s},
        {"\xFE\xFF\0/\0\xE9\0\n"_ba, u"/\u00E9\n"_s},
        {"\xFF\xFE"_ba, u""_s},
        {"\xFF\xFE" "a\0\n\0X"_ba, u"a\n\uFFFD"_s}, // a byte short of a unit
        {"\xFF\xFEX"_ba, u"\uFFFD"_s},
        {"\xFF\xFE\xFF\xFE/\0"_ba, u"\uFEFF/"_s}, // only the first mark
    };
    for (const auto& c : cases)
        EXPECT_EQ(decodeTextFile(c.bytes), c.text) << c.bytes.toHex().toStdString();
}

} // namespace
