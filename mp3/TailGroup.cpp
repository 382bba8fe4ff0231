#include "mp3/TailGroup.h"

#include "mp3/TailReplacement.h"
#include "platform/files/FileSystem.h"
#include "platform/files/UnfinishedWork.h"

#include <QFile>

#include <algorithm>
#include <map>
#include <utility>

#include <sys/resource.h>
#include <sys/stat.h>

using namespace platform;
using namespace Qt::StringLiterals;

namespace {

// Each file of a group is held open until the group commits: a quarter of what the process may
// open at most (256 under the common limit of 1,024), and no more than 1,024, whose note is a
// few megabytes. The fewer groups a batch takes, the fewer syncs it pays.
std::size_t maxFiles()
{
    static const std::size_t files = [] {
        constexpr rlim_t kMost = 1024;
        struct rlimit limit {};
        if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
            return std::size_t{64};
        return std::size_t(std::clamp<rlim_t>(limit.rlim_cur / 4, 16, kMost));
    }();
    return files;
}

constexpr qint64 kMaxBytes = 32 * 1024 * 1024;

thread_local TailGroup* current = nullptr;

} // namespace

struct TailGroup::Queued {
    std::unique_ptr<TailReplacement> shrink;
    dev_t device = 0; // within this run only: a note never names a device
    ino_t inode = 0;
    FileResult failure;
};

TailGroup::TailGroup() : outer_(current) { current = this; }

TailGroup::~TailGroup()
{
    commit();
    current = outer_;
}

TailGroup* TailGroup::open() { return current; }

void TailGroup::add(std::unique_ptr<TailReplacement> shrink)
{
    auto queued = std::make_unique<Queued>();
    struct stat info {};
    if (::fstat(shrink->file().handle(), &info) == 0) {
        queued->device = info.st_dev;
        queued->inode = info.st_ino;
    }
    bytes_ += shrink->bytes();
    queued->shrink = std::move(shrink);
    queued_.push_back(std::move(queued));
}

bool TailGroup::full() const { return queued_.size() >= maxFiles() || bytes_ >= kMaxBytes; }

bool TailGroup::holds(const QString& path) const
{
    struct stat info {};
    if (queued_.empty() || ::stat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    return std::any_of(queued_.begin(), queued_.end(), [&info](const std::unique_ptr<Queued>& queued) {
        return queued->device == info.st_dev && queued->inode == info.st_ino;
    });
}

QList<TailGroup::Unwritten> TailGroup::commit()
{
    std::vector<std::unique_ptr<Queued>> queued = std::exchange(queued_, {});
    bytes_ = 0;
    QList<Unwritten> unwritten;
    std::vector<Queued*> live;
    for (const std::unique_ptr<Queued>& one : queued) {
        if (one->shrink->unchanged())
            live.push_back(one.get());
        else
            unwritten.append({one->shrink->path(),
                              FileResult{kErrPathFileAccess, u"it was changed by another program meanwhile"_s}});
    }
    if (live.size() == 1) {
        if (const FileResult result = live.front()->shrink->runAlone(); !result.ok())
            unwritten.append({live.front()->shrink->path(), result});
        return unwritten;
    }
    if (live.empty())
        return unwritten;

    QList<QByteArray> fields;
    for (const Queued* one : live)
        fields += one->shrink->noteFields();
    UnfinishedWork::Note note(TailReplacement::kNoteKind, fields);
    bool noteNeeded = false;
    // The file systems written since their last sync, each with a file on it to name it by.
    std::map<dev_t, QString> written;
    // A file system that cannot be synced may have kept any step of its files or none: their
    // shrinks stop there, and the note stays for the next start. Before the last step they are put
    // back, as a shrink alone is; after it each file is whole in its new state, as a shrink alone
    // leaves it then too.
    const auto syncWritten = [&](bool putBack) {
        for (auto at = written.begin(); at != written.end();) {
            const int err = FileSystem::syncFileSystemOf(QFile::encodeName(at->second));
            if (err == 0) {
                at = written.erase(at);
                continue;
            }
            noteNeeded = true;
            for (Queued* one : live) {
                if (one->device == at->first && one->failure.ok()) {
                    one->failure = FileSystem::failedWithReason(err, QFile::encodeName(one->shrink->path()),
                                                                u" cannot be written to its disk"_s);
                    if (putBack)
                        one->shrink->putBack();
                }
            }
            ++at;
        }
    };
    const auto steps = {&TailReplacement::copy, &TailReplacement::place, &TailReplacement::cut};
    for (FileResult (TailReplacement::*step)() : steps) {
        for (Queued* one : live) {
            if (!one->failure.ok())
                continue;
            written.emplace(one->device, one->shrink->path());
            if (FileResult result = (one->shrink.get()->*step)(); !result.ok()) {
                one->failure = std::move(result);
                one->shrink->putBack();
            }
        }
        syncWritten(step != &TailReplacement::cut);
    }
    // What was put back after a sync that failed.
    syncWritten(false);
    if (noteNeeded)
        note.keep();
    for (const Queued* one : live) {
        if (!one->failure.ok())
            unwritten.append({one->shrink->path(), one->failure});
    }
    return unwritten;
}
