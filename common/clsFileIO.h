#pragma once

#include "platform/core/Flags.h"

#include <QString>

#include <cstdint>

class QObject;

// Reads, searches and rewrites the contents of files. Text files are read as UTF-8, or as
// Windows-1252 when they are not valid UTF-8, with CRLF, LF or a lone CR ending a line;
// lines are written as UTF-8 ending in CRLF. Binary access maps one byte to one character
// through Windows-1252, so every byte value survives. Byte positions count from 1.
// A rewrite builds the new content in a uniquely named file beside the old one and puts it
// in place only once it is complete, so a failed rewrite leaves the old file as it was.
class clsFileIO {
public:
    using Flag = platform::Flag;

    // Line nLine (from 1), not counting lines that begin with cSkipLineText; empty when the
    // file has fewer lines or cannot be read.
    QString GetFileLine(const QString& cFile, std::int32_t nLine, const QString& cSkipLineText = {}) const;
    // Up to nLen bytes from position nBitAddr; fewer at the end of the file.
    QString GetBinary(const QString& cFile, std::int32_t nBitAddr, std::int16_t nLen) const;
    // Shows a text file of at most 30000 bytes in txt: "plainText" of a text edit, else
    // "text" (a line edit or a label). Line breaks arrive as "\n".
    void FillTxtFromFile(const QString& cFileName, QObject* txt, std::int16_t lEncrypted) const;
    Flag ReplaceAsciiText(const QString& cFile, const QString& cOut, const QString& cIn) const;
    // With lAllowBlank 0 an empty cText removes the row instead of leaving a blank line.
    Flag ReplaceAsciiLine(const QString& cFile, std::int32_t nTargetRow, const QString& cText,
                          std::int16_t lAllowBlank) const;
    Flag StripAsciiLines(const QString& cFile, const QString& cTarget, Flag bPartialMatch) const;
    std::int32_t GetFileLineCount(const QString& cFile, const QString& cSkipLineText = {}) const;
    // nBitAddr 0 writes behind the last byte.
    Flag SetBinary(const QString& cFile, std::int32_t nBitAddr, const QString& cText) const;
    // Items between " AND " must all occur; within an item, " or " separates alternatives
    // of which one is enough. Letter case is ignored.
    Flag SearchFileForText(const QString& cFileName, const QString& cSearchText) const;
    // The "|"-separated positions of cText, the first of each 1024-byte window.
    QString SearchBinary(const QString& cFile, std::int32_t nStart, const QString& cText, std::int16_t lFirstOnly,
                         Flag lMsg) const;
    std::int32_t SearchAscii(const QString& cFile, const QString& cText, Flag lMsg) const;
    void FileOutput(const QString& cFileName, const QString& cText, std::int16_t lAppend) const;
    // Keeps the first nBit bytes (a file shorter than that is extended with zero bytes).
    // False, without a message, when the file is missing or cannot be opened or cut.
    Flag FileCutOff(QString cFileName, std::int32_t nBit) const;
};
