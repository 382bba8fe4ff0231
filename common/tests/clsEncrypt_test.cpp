/*
 * Checks the character scrambling of EncryptString and the password cipher pair EnCypher and
 * DeCypher. EncryptString applied twice must give back its input. It must stay within the
 * Windows-1252 code page and keep printable ASCII away from separator and line-break characters.
 * It must reject texts over 32767 characters. DeCypher must undo EnCypher only when given the same
 * password.
 */
#include "common/clsEncrypt.h"
#include "platform/core/RuntimeError.h"
#include "platform/core/TextCodec.h"

#include <QByteArray>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Every character of the code page, in byte order.
QString allSingleByteCharacters()
{
    // All 256 byte values decoded as Windows-1252 give the string used by the first two cases.
    QByteArray bytes(256, Qt::Uninitialized);
    for (int code = 0; code < 256; ++code)
        bytes[code] = static_cast<char>(code);
    return platform::fromWindows1252(bytes);
}

TEST(EncryptString, TwiceGivesTheTextBackForEverySingleByteCharacter)
{
    const QString all = allSingleByteCharacters();
    const QString scrambled = clsEncrypt().EncryptString(all);
    EXPECT_NE(scrambled, all);
    EXPECT_EQ(clsEncrypt().EncryptString(scrambled), all);
}

TEST(EncryptString, StaysInsideTheCodePageAndChangesEveryCharacter)
{
    const QString all = allSingleByteCharacters();
    const QString scrambled = clsEncrypt().EncryptString(all);
    ASSERT_EQ(scrambled.size(), all.size());
    for (qsizetype i = 0; i < all.size(); ++i) {
        // The checks are made per position, so the index is streamed to name the failing
        // character.
        EXPECT_TRUE(platform::isWindows1252Char(scrambled.at(i))) << i;
        EXPECT_NE(scrambled.at(i), all.at(i)) << i;
    }
}

TEST(EncryptString, PlainAsciiNeverScramblesIntoSeparatorsOrLineBreaks)
{
    QString printable;
    for (char16_t c = 0x20; c < 0x7F; ++c)
        printable.append(QChar(c));
    const QString scrambled = clsEncrypt().EncryptString(printable);
    for (const QChar c : u"\r\n\t|\" ="_s)
        EXPECT_FALSE(scrambled.contains(c)) << int(c.unicode());
}

TEST(EncryptString, CharactersOutsideTheCodePageSurviveTwoPasses)
{
    // Includes letters beyond the code page, CJK characters, a surrogate pair and the euro sign.
    const QString text = u"Bj\u00F6rk \u0141\u00F3d\u017A \u65E5\u672C \U0001F3B5 \u20AC"_s;
    EXPECT_EQ(clsEncrypt().EncryptString(clsEncrypt().EncryptString(text)), text);
}

TEST(EncryptString, EmptyTextAndLengthLimit)
{
    EXPECT_EQ(clsEncrypt().EncryptString({}), QString());
    // 32767 characters is the longest accepted text; one more must throw RuntimeError with
    // kErrOverflow.
    EXPECT_EQ(clsEncrypt().EncryptString(QString(32767, u'a')).size(), 32767);
    try {
        clsEncrypt().EncryptString(QString(32768, u'a'));
        FAIL() << "no overflow";
    } catch (const platform::RuntimeError& error) {
        EXPECT_EQ(error.number(), platform::kErrOverflow);
    }
}

TEST(Cypher, DeCypherUndoesEnCypherWithTheSamePassword)
{
    struct Case {
        QString text;
        QString password;
    };
    // The cases cover 0xFFFF and 0x0000 values near wrap-around, an empty password and an empty
    // text; only a non-empty text with a non-empty password must come out changed.
    const Case cases[] = {
        {u"Jubilox rocks"_s, u"secret"_s},
        {u"\uFFFF\u0000\u00E9 wrap around"_s, u"\uFFFFk"_s},
        {u"no password"_s, QString()},
        {QString(), u"pw"_s},
    };
    const clsEncrypt encrypt;
    for (const Case& c : cases) {
        const QString hidden = encrypt.EnCypher(c.text, c.password);
        EXPECT_EQ(encrypt.DeCypher(hidden, c.password), c.text) << c.text.toStdString();
        if (!c.text.isEmpty() && !c.password.isEmpty()) {
            EXPECT_NE(hidden, c.text);
        }
    }
    // A different password must not recover the text.
    EXPECT_NE(encrypt.DeCypher(encrypt.EnCypher(u"text"_s, u"one"_s), u"two"_s), u"text"_s);
}

} // namespace
