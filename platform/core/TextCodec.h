#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringConverter>

#include <optional>

// Windows-1252, the single-byte character set of tags and of text files made on Windows.
// The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the
// control characters of the same value, so that every byte survives a round trip.
namespace platform {

// Whether the 256-character set holds the character.
bool isWindows1252Char(QChar c);

// Each character becomes its byte; one that the set cannot hold becomes "?" (a character
// outside the 16-bit range, a surrogate pair, becomes one "?").
QByteArray toWindows1252(const QString& text);

QString fromWindows1252(QByteArrayView bytes);

// The text of a file. One that starts with a UTF-16 byte-order mark is UTF-16 in that byte
// order. Else a leading UTF-8 byte-order mark is dropped first: valid UTF-8 throughout, else
// each line (ended by CR or LF, which stay) judged on its own as decodeTextLine does. Only the
// first mark is dropped: a second one is a character of the text.
QString decodeTextFile(const QByteArray& bytes);

// How decodeTextFile reads a file, which the file's first bytes tell.
struct TextFileEncoding {
    // UTF-16 in this byte order; else each line as decodeTextLine reads it.
    std::optional<QStringConverter::Encoding> utf16;
    // The byte-order mark, which is no part of the text.
    qsizetype markBytes = 0;
};

// The encoding of a file that starts with these bytes: three or more, or all of a shorter file.
TextFileEncoding textFileEncoding(QByteArrayView start);

// The text of a file's bytes after its mark, as decodeTextFile reads them; or of a part of them
// that starts at a line's start and ends at a line end or the file's end, which makes the same
// text as within the whole, so that a long file may be decoded a part at a time.
QString decodeTextFileBytes(QByteArrayView bytes, const TextFileEncoding& encoding);

// The text of one line, judged on its own: valid UTF-8, else Windows-1252.
QString decodeTextLine(QByteArrayView bytes);

// The bytes after a leading UTF-8 byte-order mark, or all of them when there is none.
QByteArrayView withoutUtf8Bom(QByteArrayView bytes);

} // namespace platform
