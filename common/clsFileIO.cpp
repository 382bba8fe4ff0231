/*
 * Line-based operations load the whole file, decode it and hand each line in turn to a callback
 * through forEachLine, serving the event loop between lines. Rewrites gather the kept or edited
 * lines into one UTF-8 buffer, which replaceFileContent then swaps in for the old file. Binary
 * access seeks to a 1-based position minus one and maps bytes through Windows-1252. Each public
 * method catches every exception itself: reportError records it and shows a system error, while
 * quieter methods only return an empty or zero result. The slower ones switch the hourglass cursor
 * on before working and off once done.
 */
#include "common/clsFileIO.h"

#include "common/clsApp.h"
#include "common/clsFile.h"
#include "common/clsMessage.h"
#include "common/clsMouse.h"
#include "common/clsString.h"
#include "common/modEncrypt.h"
#include "platform/core/CurrentError.h"
#include "platform/core/EventLoop.h"
#include "platform/files/FileSystem.h"
#include "platform/files/SaveFile.h"
#include "platform/core/Limits.h"
#include "platform/core/RuntimeError.h"
#include "platform/core/TextLines.h"
#include "platform/core/TextCodec.h"

#include <QByteArray>
#include <QFile>
#include <QMetaObject>
#include <QObject>
#include <QStringList>
#include <QStringView>

#include <cerrno>
#include <exception>
#include <optional>

using namespace Qt::StringLiterals;
using platform::FileResult;
using platform::kFalse;
using platform::kTrue;
namespace FileSystem = platform::FileSystem;

namespace {

// Source name attached to every error raised or recorded in this file.
const QString kSource = u"Common"_s;
const QString kCrLf = u"\r\n"_s;
// Largest file, in bytes, that FillTxtFromFile will put into a text box; anything bigger is
// refused with a message.
constexpr qint64 kViewLimit = 30000;
// Bytes read per step by SearchBinary.
constexpr qint64 kSearchWindow = 1024;

// Only meaningful inside a catch handler, where std::current_exception holds the exception being
// handled. The procedure name, or a file name, becomes part of the message.
void reportError(const QString& procedure)
{
    platform::CurrentError::setFromException(std::current_exception(), kSource);
    clsMessage().MsgSysError(procedure);
}

// The whole text of a file; a file that cannot be read is a run-time error.
QString readTextFile(const QString& path)
{
    QFile file(path);
    FileSystem::openFile(file, QIODevice::ReadOnly).raiseIfFailed(kSource);
    const QByteArray bytes = file.readAll();
    // readAll hands back whatever it managed to read without signalling failure, so the device's
    // error state is checked afterwards.
    if (file.error() != QFileDevice::NoError)
        platform::raiseError(platform::kErrPathFileAccess, kSource);
    return platform::decodeTextFile(bytes);
}

// Calls visit(line, row) for every line of the file, rows counted from 1, serving the
// message loop before each; stops early when visit returns false.
template <typename Visit>
void forEachLine(const QString& path, Visit visit)
{
    // The whole file is read and split before the first visit. Stopping early saves only the
    // visits, not the reading, and memory use grows with the file size.
    const QStringList lines = platform::textLines(readTextFile(path));
    qint64 row = 0;
    for (const QString& line : lines) {
        // Yielding before each line keeps the interface responsive on long files, but it also
        // means other events may run while a file is being walked.
        platform::yieldToEventLoop();
        // The row is pre-incremented, so the first line is row 1.
        if (!visit(QStringView(line), ++row))
            return;
    }
}

// The file's lines after edit, which gives each line's replacement or nothing to drop it,
// as UTF-8 with CRLF line ends.
template <typename Edit>
QByteArray editedLines(const QString& path, Edit edit)
{
    QByteArray content;
    // A break follows every kept line, the last one included, so the result always ends in CRLF
    // even when the file did not. A dropped line leaves no break behind. Example: lines "a", "b",
    // "c" with row 2 dropped give "a\r\nc\r\n".
    forEachLine(path, [&](QStringView line, qint64 row) {
        if (const std::optional<QString> kept = edit(line, row)) {
            content += kept->toUtf8();
            content += "\r\n";
        }
        return true;
    });
    return content;
}

// Writes the content to a uniquely named file beside the target and renames it over the
// target only once it is whole; on any failure the target is left as it was and the
// unfinished file is removed. Unbuffered, so that no write can fail unseen at commit.
FileResult replaceFileContent(const QString& path, const QByteArray& content)
{
    platform::SaveFile file(path);
    const FileResult opened = FileSystem::openFile(file, QIODevice::WriteOnly | QIODevice::Unbuffered);
    if (!opened.ok())
        return opened;
    // Fallback error, used when errno does not tell what went wrong.
    const FileResult refused = FileResult::failure(platform::kErrPathFileAccess);
    // errno is cleared so that any value found after the write comes from the write itself.
    errno = 0;
    if (file.write(content) != content.size()) {
        // errno is captured before cancelWriting, which may itself change it.
        const int err = errno;
        file.cancelWriting();
        return FileSystem::writeFailure(err, refused);
    }
    if (!file.commit())
        return FileSystem::writeFailure(errno, refused);
    return FileResult::success();
}

// Qt's text widgets break lines at "\n".
QString withNewlines(QString text)
{
    // CRLF pairs are replaced first so that each pair becomes a single "\n". Replacing lone CRs
    // first would turn "a\r\nb" into "a\n\nb".
    text.replace(kCrLf, u"\n"_s);
    text.replace(u'\r', u'\n');
    return text;
}

// The default property of a text box: the plain text of a text edit, else its text.
void setDefaultText(QObject* txt, const QString& text)
{
    if (txt == nullptr)
        platform::raiseError(platform::kErrObjectNotSet, kSource);
    const QMetaObject* meta = txt->metaObject();
    // A text edit is recognised by its "plainText" property. A widget with neither property, or
    // one that refuses the value, raises a no-such-member error.
    const char* name = meta->indexOfProperty("plainText") >= 0 ? "plainText" : "text";
    if (meta->indexOfProperty(name) < 0 || !txt->setProperty(name, text))
        platform::raiseError(platform::kErrNoSuchMember, kSource);
}

bool lineIsSkipped(QStringView line, const QString& cSkipLineText)
{
    // An empty skip text skips nothing; without this test, startsWith with an empty prefix would
    // be true for every line.
    return !cSkipLineText.isEmpty() && line.startsWith(cSkipLineText);
}

} // namespace

// Only lines not skipped advance the count, and the walk stops at the match. Example: lines "#x",
// "a", "b" with skip text "#" and nLine 2 give "b". An nLine below 1 never matches and gives an
// empty string, as does a read error, without any message.
QString clsFileIO::GetFileLine(const QString& cFile, std::int32_t nLine, const QString& cSkipLineText) const
{
    try {
        QString found;
        qint64 counted = 0;
        forEachLine(cFile, [&](QStringView line, qint64) {
            if (lineIsSkipped(line, cSkipLineText) || ++counted != nLine)
                return true;
            found = line.toString();
            return false;
        });
        return found;
    } catch (...) {
        return {};
    }
}

QString clsFileIO::GetBinary(const QString& cFile, std::int32_t nBitAddr, std::int16_t nLen) const
{
    clsMouse().HourGlassOn(kTrue);
    try {
        // Position 1 is the first byte, so anything below 1 is a bad record number.
        if (nBitAddr < 1)
            platform::raiseError(platform::kErrBadRecordNumber, kSource);
        QFile file(cFile);
        FileSystem::openFile(file, QIODevice::ReadOnly).raiseIfFailed(kSource);
        QByteArray bytes;
        // An nLen of zero or less reads nothing and returns an empty string. The file is opened
        // first, so a missing file still raises.
        if (nLen > 0 && file.seek(nBitAddr - 1))
            bytes = file.read(nLen);
        if (file.error() != QFileDevice::NoError)
            platform::raiseError(platform::kErrPathFileAccess, kSource);
        clsMouse().HourGlassOff();
        // One byte becomes one character, so the returned text has exactly as many characters as
        // bytes were read.
        return platform::fromWindows1252(bytes);
    } catch (...) {
        reportError(cFile);
        return {};
    }
}

void clsFileIO::FillTxtFromFile(const QString& cFileName, QObject* txt, std::int16_t lEncrypted) const
{
    clsMouse().HourGlassOn(kTrue);
    try {
        QFile file(cFileName);
        FileSystem::openFile(file, QIODevice::ReadOnly).raiseIfFailed(kSource);
        // The size is checked before reading. A file that is too large leaves txt untouched and
        // shows a message instead of raising.
        if (file.size() > kViewLimit) {
            file.close();
            clsMouse().HourGlassOff();
            clsMessage().MsgError(u"File too large to View!"_s);
            return;
        }
        const QByteArray bytes = file.read(kViewLimit);
        if (file.error() != QFileDevice::NoError)
            platform::raiseError(platform::kErrPathFileAccess, kSource);
        file.close();
        QString text = platform::decodeTextFile(bytes);
        if (lEncrypted != 0) {
            // Only the lines are scrambled, their breaks are plain: unscrambling the whole
            // text scrambles the breaks, which are then put back.
            const clsString strings;
            text = modEncrypt::EncryptString(text);
            text = strings.TextReplace(text, modEncrypt::EncryptString(kCrLf), kCrLf);
            text = strings.TextReplace(text, modEncrypt::EncryptString(u"\n"_s), u"\n"_s);
        }
        // Breaks are normalised to "\n" after any unscrambling, so the replacement steps above
        // still find CRLF in the text.
        setDefaultText(txt, withNewlines(text));
        clsMouse().HourGlassOff();
    } catch (...) {
        reportError(u"FillTxtFromFile"_s);
    }
}

// Every line goes through TextReplace and is kept, so the file is rewritten, as UTF-8 with CRLF,
// even when nothing matched. A failed write shows its own message and returns false; read errors
// go through reportError instead.
clsFileIO::Flag clsFileIO::ReplaceAsciiText(const QString& cFile, const QString& cOut, const QString& cIn) const
{
    clsMouse().HourGlassOn(kTrue);
    try {
        const clsString strings;
        const QByteArray content = editedLines(cFile, [&](QStringView line, qint64) {
            return std::optional<QString>(strings.TextReplace(line.toString(), cOut, cIn));
        });
        if (!replaceFileContent(cFile, content).ok()) {
            clsMessage().MsgError(QString(clsApp().appString(20) + u" could not create new file: "_s + cFile + u"\r\r"_s
                                          + u"The original file has been left unchanged."_s));
            clsMouse().HourGlassOff();
            return kFalse;
        }
        clsMouse().HourGlassOff();
        return kTrue;
    } catch (...) {
        reportError(u"ReplaceAsciiText"_s);
        return kFalse;
    }
}

clsFileIO::Flag clsFileIO::ReplaceAsciiLine(const QString& cFile, std::int32_t nTargetRow, const QString& cText,
                                            std::int16_t lAllowBlank) const
{
    try {
        // A target row outside the file changes no line, yet the file is still rewritten and true
        // is returned. Example: nTargetRow 3, an empty cText and lAllowBlank 0 drop row 3
        // altogether.
        const QByteArray content = editedLines(cFile, [&](QStringView line, qint64 row) -> std::optional<QString> {
            if (row != nTargetRow)
                return line.toString();
            if (lAllowBlank == 0 && cText.isEmpty())
                return std::nullopt;
            return cText;
        });
        replaceFileContent(cFile, content).raiseIfFailed(kSource);
        return kTrue;
    } catch (...) {
        reportError(u"ReplaceAsciiLine"_s);
        return kFalse;
    }
}

clsFileIO::Flag clsFileIO::StripAsciiLines(const QString& cFile, const QString& cTarget, Flag bPartialMatch) const
{
    try {
        // A missing file returns false quietly, before any read could raise and report an error.
        if (clsFile().IsExistingFile(cFile, kFalse) == kFalse)
            return kFalse;
        const QByteArray content = editedLines(cFile, [&](QStringView line, qint64) -> std::optional<QString> {
            // A partial match is a case-insensitive prefix, while a whole match is exact and
            // case-sensitive. Example: with target "Key", partial matching drops "key=1", whereas
            // whole matching drops only a line that is exactly "Key".
            const bool matches = bPartialMatch != 0 ? line.startsWith(cTarget, Qt::CaseInsensitive) : line == cTarget;
            if (matches)
                return std::nullopt;
            return line.toString();
        });
        replaceFileContent(cFile, content).raiseIfFailed(kSource);
        return kTrue;
    } catch (...) {
        reportError(u"StripAsciiLines"_s);
        return kFalse;
    }
}

std::int32_t clsFileIO::GetFileLineCount(const QString& cFile, const QString& cSkipLineText) const
{
    try {
        qint64 counted = 0;
        forEachLine(cFile, [&](QStringView line, qint64) {
            if (!lineIsSkipped(line, cSkipLineText))
                ++counted;
            return true;
        });
        // A count beyond the 32-bit range raises; that error, like an unreadable file, is caught
        // and gives 0.
        return platform::checkedInt32(counted, kSource);
    } catch (...) {
        return 0;
    }
}

clsFileIO::Flag clsFileIO::SetBinary(const QString& cFile, std::int32_t nBitAddr, const QString& cText) const
{
    clsMouse().HourGlassOn(kTrue);
    try {
        if (nBitAddr < 0)
            platform::raiseError(platform::kErrBadRecordNumber, kSource);
        QFile file(cFile);
        FileSystem::openFile(file, QIODevice::ReadWrite | QIODevice::Unbuffered).raiseIfFailed(kSource);
        const QByteArray bytes = platform::toWindows1252(cText);
        // nBitAddr 0 appends at the current end of the file; a positive value overwrites from that
        // 1-based position, so 5 writes starting at offset 4.
        const qint64 position = nBitAddr == 0 ? file.size() : qint64{nBitAddr} - 1;
        errno = 0;
        // The file is unbuffered, so a short write shows here rather than being lost at close.
        if (!file.seek(position) || file.write(bytes) != bytes.size())
            FileSystem::raiseWriteFailure(errno, platform::kErrPathFileAccess, kSource);
        file.close();
        clsMouse().HourGlassOff();
        return kTrue;
    } catch (...) {
        reportError(u"SetBinary"_s);
        return kFalse;
    }
}

// Separators are matched case-sensitively, so only " AND " and " or " split the text. Example:
// "cat or dog AND fish" needs either "cat" or "dog", and also "fish". Each alternative is searched
// with SearchBinary, first match only and with messages off, so a file that cannot be read counts
// as not containing the text. The loop stops at the first item with no match.
clsFileIO::Flag clsFileIO::SearchFileForText(const QString& cFileName, const QString& cSearchText) const
{
    const clsString strings;
    const QStringList items = cSearchText.split(u" AND "_s);
    for (const QString& item : items) {
        bool found = false;
        for (const QString& alternative : item.split(u" or "_s)) {
            const QString word = strings.TextTrim(u" "_s, alternative);
            if (!SearchBinary(cFileName, 1, word, kTrue, kFalse).isEmpty()) {
                found = true;
                break;
            }
        }
        if (!found)
            return kFalse;
    }
    return kTrue;
}

QString clsFileIO::SearchBinary(const QString& cFile, std::int32_t nStart, const QString& cText,
                                std::int16_t lFirstOnly, Flag lMsg) const
{
    try {
        if (nStart < 1)
            platform::raiseError(platform::kErrBadRecordNumber, kSource);
        QFile file(cFile);
        FileSystem::openFile(file, QIODevice::ReadOnly).raiseIfFailed(kSource);
        const qint64 length = file.size();
        // Windows overlap by the text's length so that a match across two is still whole in
        // the second; a text of a whole window or more could not move on, and is never found.
        const qint64 step = kSearchWindow - cText.size();
        if (step <= 0)
            return {};
        QStringList positions;
        // A start past the end of the file never enters the loop and returns an empty string.
        for (qint64 p = nStart; p <= length; p += step) {
            platform::yieldToEventLoop();
            if (!file.seek(p - 1))
                platform::raiseError(platform::kErrPathFileAccess, kSource);
            const QByteArray window = file.read(kSearchWindow);
            if (file.error() != QFileDevice::NoError)
                platform::raiseError(platform::kErrPathFileAccess, kSource);
            // Because one byte decodes to one character, k is also a byte offset within the
            // window. p + k is then the 1-based file position: a window starting at 1001 with k =
            // 5 reports 1006.
            const qsizetype k = platform::fromWindows1252(window).indexOf(cText, 0, Qt::CaseInsensitive);
            if (k >= 0) {
                positions.append(QString::number(p + k));
                if (lFirstOnly != 0)
                    break;
            }
            // Stops once this window reached the end of the file, so no empty window is read.
            if (p - 1 + kSearchWindow >= length)
                break;
        }
        return positions.join(u'|');
    } catch (...) {
        // On error the result is empty, just as it is when nothing matches; lMsg only decides
        // whether a message is shown.
        if (lMsg != 0)
            reportError(cFile);
        return {};
    }
}

// Returns the 1-based row of the first line that contains cText, ignoring case, or 0 when no line
// does or the file cannot be read.
std::int32_t clsFileIO::SearchAscii(const QString& cFile, const QString& cText, Flag lMsg) const
{
    try {
        qint64 found = 0;
        forEachLine(cFile, [&](QStringView line, qint64 row) {
            if (!line.contains(cText, Qt::CaseInsensitive))
                return true;
            found = row;
            return false;
        });
        return platform::checkedInt32(found, kSource);
    } catch (...) {
        if (lMsg != 0)
            reportError(cFile);
        return 0;
    }
}

void clsFileIO::FileOutput(const QString& cFileName, const QString& cText, std::int16_t lAppend) const
{
    try {
        // Each call writes cText followed by CRLF, encoded as UTF-8.
        const QByteArray line = QString(cText + kCrLf).toUtf8();
        if (lAppend == 0) {
            // Without append, the file's whole content becomes this single line, swapped in
            // through replaceFileContent.
            replaceFileContent(cFileName, line).raiseIfFailed(kSource);
            return;
        }
        QFile file(cFileName);
        // Appending is unbuffered, so a write that falls short is caught by the size check below.
        FileSystem::openFile(file, QIODevice::Append | QIODevice::Unbuffered).raiseIfFailed(kSource);
        errno = 0;
        if (file.write(line) != line.size())
            FileSystem::raiseWriteFailure(errno, platform::kErrPathFileAccess, kSource);
        file.close();
    } catch (...) {
        reportError(u"FileOutput"_s);
    }
}

clsFileIO::Flag clsFileIO::FileCutOff(QString cFileName, std::int32_t nBit) const
{
    try {
        // A negative length is refused before the file is touched.
        if (nBit < 0)
            return kFalse;
        // Opening first: a file that cannot be opened for writing is not to be cut, and
        // ExistingOnly keeps a missing file from being made.
        QFile file(cFileName);
        if (!FileSystem::openFile(file, QIODevice::ReadWrite | QIODevice::ExistingOnly).ok())
            return kFalse;
        // The flag reports only whether the resize succeeded; closing happens either way.
        const bool cut = FileSystem::resize(file, nBit).ok();
        file.close();
        return platform::toFlag(cut);
    } catch (...) {
        reportError(u"FileCutOff"_s);
        return kFalse;
    }
}
