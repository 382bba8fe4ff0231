#include "platform/files/PlaylistLines.h"

#include "platform/core/TextCodec.h"
#include "platform/core/TextFileLines.h"
#include "platform/files/FileSystem.h"
#include "platform/files/PathJoin.h"

#include <QStringView>

#include <climits>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

constexpr QStringView kFileScheme = u"file:";

// No path is longer than PATH_MAX bytes, and a file URL may spell each byte as three characters.
constexpr qsizetype kLongestLine = qsizetype(sizeof("file://localhost") - 1) + 3 * PATH_MAX;

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Each "%" and two hex digits become their byte; any other "%" stays, as a name may hold one.
QByteArray unescaped(const QByteArray& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int high = text[i] == '%' && i + 2 < text.size() ? hexValue(text[i + 1]) : -1;
        const int low = high >= 0 ? hexValue(text[i + 2]) : -1;
        if (low < 0) {
            bytes.append(text[i]);
            continue;
        }
        bytes.append(static_cast<char>(high * 16 + low));
        i += 2;
    }
    return bytes;
}

// The local path of a file URL, or nothing when the URL names a file on another machine.
QString fileUrlPath(const QString& url)
{
    QStringView rest = QStringView(url).sliced(kFileScheme.size());
    if (rest.startsWith(u"//")) {
        const qsizetype pathStart = rest.indexOf(u'/', 2);
        if (pathStart < 0)
            return {};
        const QStringView host = rest.sliced(2, pathStart - 2);
        if (!host.isEmpty() && host.compare(u"localhost", Qt::CaseInsensitive) != 0)
            return {};
        rest = rest.sliced(pathStart);
    }
    const QString path = decodeTextLine(unescaped(rest.toUtf8()));
    if (path.contains(QChar(u'\0')))
        return {};
    return joinPath(u"/"_s, path);
}

QString pathInFolder(const QString& line, const QString& folder)
{
    return line.startsWith(u'/') ? line : joinPath(folder, line);
}

// The lines, each that cannot name a file blanked; the numbers of those too long go to tooLong.
// Lines are looked into for a NUL only where the file may hold one.
QStringList blankedWhereNoFile(QStringList lines, QList<qsizetype>* tooLong, bool mayHoldNul = true)
{
    for (qsizetype index = 0; index < lines.size(); ++index) {
        QString& line = lines[index];
        if (line.size() > kLongestLine) {
            if (tooLong)
                tooLong->append(index + 1);
            line.clear();
        } else if (mayHoldNul && line.contains(QChar(u'\0'))) {
            line.clear();
        }
    }
    return lines;
}

} // namespace

QStringList playlistLines(QIODevice& file, QList<qsizetype>* tooLong, const std::function<bool()>& stopped)
{
    return blankedWhereNoFile(textFileLines(file, stopped), tooLong);
}

QStringList playlistLines(const QByteArray& bytes, QList<qsizetype>* tooLong, const std::function<bool()>& stopped)
{
    // A NUL is made of NUL bytes alone in every encoding: the bytes of most lists hold none, and
    // their lines, read by then, need no second look.
    return blankedWhereNoFile(textFileLines(QByteArrayView(bytes), stopped), tooLong, bytes.contains('\0'));
}

bool isFileUrl(const QString& line)
{
    return line.startsWith(kFileScheme, Qt::CaseInsensitive) && line.size() > kFileScheme.size()
           && line[kFileScheme.size()] == u'/';
}

QString playlistLinePath(const QString& line, const QString& folder)
{
    if (isFileUrl(line))
        return fileUrlPath(line);
    // Playlists made on Windows separate folders with "\", which a name here may hold: a file
    // of the name as written wins, so that such a file is never taken for another one.
    const QString asWritten = pathInFolder(line, folder);
    if (!line.contains(u'\\') || FileSystem::exists(asWritten))
        return asWritten;
    return pathInFolder(QString(line).replace(u'\\', u'/'), folder);
}

} // namespace platform
