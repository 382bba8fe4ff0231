#include "app/library/PathListFile.h"

#include "platform/core/RuntimeError.h"
#include "platform/core/TextCodec.h"
#include "platform/core/TextLines.h"
#include "platform/files/FileSystem.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace {

const QString kSource = u"Jubilox"_s;
constexpr qsizetype kChunk = 64 * 1024;

} // namespace

PathListWriter::PathListWriter(const QString& cFile) : file_(cFile)
{
    // Unbuffered, with a buffer of our own: a write that failed while Qt flushed its buffer at
    // commit would go unnoticed.
    platform::FileSystem::openFile(file_, QIODevice::WriteOnly | QIODevice::Unbuffered).raiseIfFailed(kSource);
}

bool PathListWriter::add(const QString& cPath)
{
    if (cPath.contains(u'\r') || cPath.contains(u'\n')) {
        ++leftOut_;
        return false;
    }
    pending_ += cPath.toUtf8();
    pending_ += "\r\n";
    if (pending_.size() >= kChunk)
        writePending();
    return true;
}

void PathListWriter::finish()
{
    writePending();
    if (!file_.commit())
        platform::raiseError(platform::kErrPathFileAccess, kSource);
}

void PathListWriter::writePending()
{
    if (file_.write(pending_) != pending_.size())
        platform::raiseError(platform::kErrPathFileAccess, kSource);
    pending_.clear();
}

QStringList readPathList(const QString& cFile)
{
    QFile file(cFile);
    platform::FileSystem::openFile(file, QIODevice::ReadOnly).raiseIfFailed(kSource);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        platform::raiseError(platform::kErrPathFileAccess, kSource);
    return platform::textLines(platform::decodeTextFile(bytes));
}
