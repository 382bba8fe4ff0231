#include "app/library/WholeFileWriter.h"

#include "platform/core/RuntimeError.h"
#include "platform/files/FileSystem.h"

#include <cerrno>

using namespace Qt::StringLiterals;

namespace {

const QString kSource = u"Jubilox"_s;
constexpr qsizetype kChunk = 64 * 1024;

} // namespace

WholeFileWriter::WholeFileWriter(const QString& cFile) : file_(cFile)
{
    // Unbuffered, with a buffer of our own: a write that failed while Qt flushed its buffer at
    // commit would go unnoticed.
    platform::FileSystem::openFile(file_, QIODevice::WriteOnly | QIODevice::Unbuffered).raiseIfFailed(kSource);
}

void WholeFileWriter::append(QByteArrayView bytes)
{
    pending_ += bytes;
    if (pending_.size() >= kChunk)
        writePending();
}

void WholeFileWriter::finish()
{
    writePending();
    errno = 0;
    if (!file_.commit())
        platform::FileSystem::raiseWriteFailure(errno, platform::kErrPathFileAccess, kSource);
}

void WholeFileWriter::writePending()
{
    errno = 0;
    if (file_.write(pending_) != pending_.size())
        platform::FileSystem::raiseWriteFailure(errno, platform::kErrPathFileAccess, kSource);
    pending_.clear();
}
