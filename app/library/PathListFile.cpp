/*
 * Writes path lists through WholeFileWriter, leaving out paths that hold a line break, and reads
 * lists and playlists by loading the whole file and then splitting it with the platform's line
 * readers.
 */
#include "app/library/PathListFile.h"

#include "platform/core/RuntimeError.h"
#include "platform/core/TextCodec.h"
#include "platform/core/TextLines.h"
#include "platform/files/FileSystem.h"
#include "platform/files/PlaylistLines.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace {

const QString kSource = u"Jubilox"_s;

QByteArray wholeFile(const QString& cFile)
{
    QFile file(cFile);
    // A file that is no regular file fails here, before any bytes are read.
    platform::FileSystem::openRegularFile(file).raiseIfFailed(kSource);
    QByteArray bytes = file.readAll();
    // A read error raises rather than handing back a partial list.
    if (file.error() != QFileDevice::NoError)
        platform::raiseError(platform::kErrPathFileAccess, kSource);
    return bytes;
}

} // namespace

PathListWriter::PathListWriter(const QString& cFile) : file_(cFile) {}

bool PathListWriter::add(const QString& cPath)
{
    // CR and LF are both checked because the reader also ends a line at a lone CR, so either one
    // would split the path in two.
    if (cPath.contains(u'\r') || cPath.contains(u'\n')) {
        ++leftOut_;
        return false;
    }
    file_.append(QByteArray(cPath.toUtf8() + "\r\n"));
    return true;
}

void PathListWriter::finish() { file_.finish(); }

QStringList readPathList(const QString& cFile)
{
    return platform::textLines(platform::decodeTextFile(wholeFile(cFile)));
}

QStringList readPlaylist(const QString& cFile) { return platform::playlistLines(wholeFile(cFile)); }
