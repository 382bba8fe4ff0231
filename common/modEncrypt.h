#pragma once

#include <QString>

// The library's text scrambling: keyless and its own inverse. It hides text from a casual
// look at a file and protects nothing.
namespace modEncrypt {

// The 8-bit value every character's single-byte code is combined with. With the high bit
// set, printable ASCII scrambles into the upper half of the code page, so a scrambled
// record of plain text never holds a line break, a Tab, a "|", a quote or a space that
// would break the list, line or settings file it is kept in; only symbols of the upper half
// scramble into such characters.
inline constexpr unsigned char kScrambleMask = 0x8B;

// Each Windows-1252 character becomes the character of its byte combined with the mask by
// exclusive-or. A character outside the code page has no byte and is kept as it is, so that
// applying the transform twice gives back any text. Longer than 32767 characters: Overflow.
QString EncryptString(const QString& cText);

} // namespace modEncrypt
