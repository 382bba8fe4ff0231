#include "platform/core/TextFileDecoder.h"

#include "platform/core/TextCodec.h"
#include "platform/core/TextLines.h"
#include "platform/testing/QtPrinters.h"

#include <QStringEncoder>

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

QByteArray utf16(QStringConverter::Encoding order, const QString& text)
{
    QStringEncoder encoder(order, QStringEncoder::Flag::WriteBom);
    return encoder.encode(text);
}

// Files of every kind, each a few lines long, whose bytes may come cut anywhere.
std::vector<QByteArray> files()
{
    // Characters whose UTF-16 code units hold the bytes of CR and LF beside other bytes.
    const QString unitsLikeLineEnds = u"\u0A0D\u0D0A\u270A\u0A00"_s;
    return {
        "",
        "\xEF",
        "/a\n/b\n",
        "/a\r/b\r/c",
        "/a\r\n\r/b\n\r\n/c\r",
        "\xD0\x98\xD1\x8F/\xD0\xB0\n\xE6\x97\xA5/\xE6\x9B\xB2\r\xC3\x89" "dith\r\n\xC3\x89",
        "\xC3\x89" "d\xC3\xA9\n\xC9" "d\xE9\r\n\xD0\x98\n",              // one line made on Windows
        "a\n\xEF\xBB\xBF" "b\n\xFF\xFE" "c\r\xFE\xFF" "d\n\xEF\xBB",   // lines that start as marks do
        "\xEF\xBB\xBF\xD0\x98\r\n\xEF\xBB\xBFx\xE9\r",
        "\xEF\xBB\xBF\xEF\xBB\xBF" "a\n",
        "\xFF\xFE",
        // The last byte is short of a unit.
        utf16(QStringConverter::Utf16LE, u"\u0418/\u0430\r\n\uFEFFb\r"_s + unitsLikeLineEnds + u"\n\rc"_s) + "\x0A",
        // A byte short of a unit at the end, on a line of its own.
        "\xFF\xFE" "a\0\n\0X"_ba,
        "\xFE\xFF\0a\0\nX"_ba,
        "\xFF\xFEX",
        // A character after the mark, and a lone surrogate.
        utf16(QStringConverter::Utf16BE, u"\uFEFF\u65E5\n\r\n"_s + unitsLikeLineEnds + u"\r"_s + QChar(0xD800) + u"\n"_s),
    };
}

// The text the decoder gives, fed the bytes in these parts.
QString decodedIn(const std::vector<QByteArrayView>& parts)
{
    platform::TextFileDecoder decoder;
    QString text;
    for (const QByteArrayView part : parts)
        text += decoder.decode(part);
    return text + decoder.finish();
}

// The bytes of a file, cut anywhere, read as the whole file reads; each text the decoder gives
// ends a line, so that a reader may take the lines of each on its own.
TEST(TextFileDecoder, AFileCutAnywhereReadsAsTheWhole)
{
    for (const QByteArray& bytes : files()) {
        const std::string name = bytes.toHex(' ').toStdString();
        const QString whole = platform::decodeTextFile(bytes);
        for (qsizetype cut = 0; cut <= bytes.size(); ++cut)
            EXPECT_EQ(decodedIn({bytes.first(cut), bytes.sliced(cut)}), whole) << name << " cut at " << cut;

        platform::TextFileDecoder decoder;
        QStringList lines;
        for (qsizetype at = 0; at < bytes.size(); ++at)
            lines += platform::textLines(decoder.decode(bytes.sliced(at, 1)));
        lines += platform::textLines(decoder.finish());
        EXPECT_EQ(lines, platform::textLines(whole)) << name;
    }
}

// The decoder gives every line the bytes so far end, so that a reader stopped meanwhile has
// them: it keeps back only the last line, while a line end may yet come to it.
TEST(TextFileDecoder, EveryLineEndedIsGivenAtOnce)
{
    for (const QByteArray& bytes : files()) {
        const QString text = platform::decodeTextFile(bytes);
        const QStringList whole = platform::textLines(text);
        const bool lastEnded = text.endsWith(u'\n') || whole.isEmpty();
        platform::TextFileDecoder decoder;
        EXPECT_EQ(platform::textLines(decoder.decode(bytes)), lastEnded ? whole : whole.first(whole.size() - 1))
            << bytes.toHex(' ').toStdString();
    }
}

} // namespace
