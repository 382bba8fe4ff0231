#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>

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
// each line (ended by CR or LF, which stay) judged on its own as decodeTextLine does.
QString decodeTextFile(const QByteArray& bytes);

// The text of one line, judged on its own: valid UTF-8, else Windows-1252.
QString decodeTextLine(QByteArrayView bytes);

// The bytes after a leading UTF-8 byte-order mark, or all of them when there is none.
QByteArrayView withoutUtf8Bom(QByteArrayView bytes);

} // namespace platform
