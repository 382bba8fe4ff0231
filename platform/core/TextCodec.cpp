#include "platform/core/TextCodec.h"

#include <QStringDecoder>

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

namespace platform {

namespace {

// The characters of bytes 0x80 to 0x9F; the rest of the code page matches Latin-1.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr char kUnmappable = '?';

// The byte of a character, or -1 when the code page has none.
int byteOf(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == c)
            return static_cast<int>(0x80 + i);
    }
    return -1;
}

// The text of bytes that are valid UTF-8 throughout, or nothing. A byte-order mark is kept
// as its character: dropping one is the caller's decision.
std::optional<QString> strictUtf8(QByteArrayView bytes)
{
    // Stateless, so that a sequence cut off at the end counts as an error rather than
    // waiting for more input.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return std::nullopt;
    return text;
}

// Most texts are: eight bytes at a time, without a branch.
bool isAscii(QByteArrayView bytes)
{
    const char* at = bytes.data();
    qsizetype left = bytes.size();
    std::uint64_t all = 0;
    for (; left >= 8; at += 8, left -= 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, at, sizeof word);
        all |= word;
    }
    for (; left > 0; ++at, --left)
        all |= static_cast<unsigned char>(*at);
    return (all & 0x8080808080808080ULL) == 0;
}

} // namespace

bool isWindows1252Char(QChar c) { return byteOf(c.unicode()) >= 0; }

QByteArray toWindows1252(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        const int byte = byteOf(c.unicode());
        bytes.append(byte >= 0 ? static_cast<char>(byte) : kUnmappable);
    }
    return bytes;
}

QString fromWindows1252(QByteArrayView bytes)
{
    // Latin-1 first, which Qt converts many bytes at a time; then the few bytes where the
    // code pages differ.
    QString text = QString::fromLatin1(bytes);
    if (isAscii(bytes))
        return text;
    QChar* out = text.data();
    for (const char b : bytes) {
        const auto byte = static_cast<unsigned char>(b);
        if (byte >= 0x80 && byte < 0xA0)
            *out = QChar(kHighControls[byte - 0x80]);
        ++out;
    }
    return text;
}

QString decodeTextFile(const QByteArray& bytes)
{
    const TextFileEncoding encoding = textFileEncoding(bytes);
    return decodeTextFileBytes(QByteArrayView(bytes).sliced(encoding.markBytes), encoding);
}

TextFileEncoding textFileEncoding(QByteArrayView start)
{
    // No UTF-8 text, and hardly a Windows-1252 one, starts with these bytes.
    for (const auto& [mark, encoding] : {std::pair{QByteArrayView("\xFF\xFE"), QStringConverter::Utf16LE},
                                         std::pair{QByteArrayView("\xFE\xFF"), QStringConverter::Utf16BE}}) {
        if (start.startsWith(mark))
            return {encoding, mark.size()};
    }
    return {std::nullopt, start.size() - withoutUtf8Bom(start).size()};
}

QString decodeTextFileBytes(QByteArrayView bytes, const TextFileEncoding& encoding)
{
    // The mark is gone: one more, at the start of the bytes or of a part of them, is a character,
    // as anywhere else in the text.
    if (encoding.utf16) {
        // A byte short of a unit at the end is a character that cannot be read. Qt's decoder says
        // so after other units, and gives nothing for the byte alone, which a file read a part at
        // a time may hand over as its last line.
        const qsizetype units = bytes.size() / 2 * 2;
        const auto flags = QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom;
        QString text = QStringDecoder(*encoding.utf16, flags).decode(bytes.first(units));
        if (units < bytes.size())
            text += QChar(QChar::ReplacementCharacter);
        return text;
    }
    if (std::optional<QString> whole = strictUtf8(bytes))
        return *std::move(whole);
    // Lists put together from several places hold lines of both kinds: each line is judged on
    // its own, so that one line made on Windows leaves the others as UTF-8.
    QString decoded;
    decoded.reserve(bytes.size());
    qsizetype start = 0;
    for (qsizetype i = 0; i <= bytes.size(); ++i) {
        if (i < bytes.size() && bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        decoded += decodeTextLine(bytes.sliced(start, i - start));
        if (i < bytes.size())
            decoded += QLatin1Char(bytes[i]);
        start = i + 1;
    }
    return decoded;
}

QString decodeTextLine(QByteArrayView bytes)
{
    if (std::optional<QString> text = strictUtf8(bytes))
        return *std::move(text);
    return fromWindows1252(bytes);
}

QByteArrayView withoutUtf8Bom(QByteArrayView bytes)
{
    static constexpr QByteArrayView kUtf8Bom("\xEF\xBB\xBF");
    return bytes.startsWith(kUtf8Bom) ? bytes.sliced(kUtf8Bom.size()) : bytes;
}

} // namespace platform
