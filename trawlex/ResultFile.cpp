/*
 * Opens the result file for writing, unbuffered: as a plain QFile when appending, or as a SaveFile
 * when writing anew. UTF-8 lines gather in pending_ and are written each time 64 KiB have built
 * up. finish writes the rest and then commits or closes, reporting any failure together with its
 * errno.
 */
#include "trawlex/ResultFile.h"

#include "platform/files/FileSystem.h"
#include "platform/files/SaveFile.h"
#include "platform/core/RuntimeError.h"

#include <QFile>

#include <cerrno>

using namespace Qt::StringLiterals;

namespace {

const QString kSource = u"Trawlex"_s;
constexpr qsizetype kChunk = 64 * 1024;

} // namespace

ResultFile::ResultFile(const QString& path, bool append)
{
    // With no path file_ stays null, so isOpen is false and writeLine and finish do nothing.
    if (path.isEmpty())
        return;
    // Unbuffered, with our own buffer: a write that failed while Qt flushed its buffer at
    // commit would go unnoticed.
    std::unique_ptr<QFileDevice> file;
    if (append)
        file = std::make_unique<QFile>(path);
    else
        file = std::make_unique<platform::SaveFile>(path);
    const QIODevice::OpenMode mode = append ? QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered
                                            : QIODevice::WriteOnly | QIODevice::Unbuffered;
    platform::FileSystem::openFile(*file, mode).raiseIfFailed(kSource);
    // file_ is set only after the open succeeded.
    file_ = std::move(file);
}

// A save file that was not committed takes its unfinished copy with it.
ResultFile::~ResultFile() = default;

void ResultFile::writeLine(const QString& line)
{
    if (!file_)
        return;
    pending_ += line.toUtf8();
    pending_ += "\r\n";
    if (pending_.size() >= kChunk)
        writePending();
}

void ResultFile::finish()
{
    if (!file_)
        return;
    writePending();
    bool written = true;
    errno = 0;
    if (auto* saveFile = dynamic_cast<platform::SaveFile*>(file_.get())) {
        written = saveFile->commit();
    } else {
        file_->close();
        written = file_->error() == QFileDevice::NoError;
    }
    // errno is read before file_.reset(), whose destructor may set it again; file_ is reset before
    // the failure is raised, so a second finish does nothing.
    const int err = errno;
    file_.reset();
    if (!written)
        platform::FileSystem::raiseWriteFailure(err, platform::kErrPathFileAccess, kSource);
}

void ResultFile::writePending()
{
    if (pending_.isEmpty())
        return;
    errno = 0;
    // A short write counts as a failure; pending_ is cleared only after the whole buffer went out.
    if (file_->write(pending_) != pending_.size())
        platform::FileSystem::raiseWriteFailure(errno, platform::kErrPathFileAccess, kSource);
    pending_.clear();
}
