#pragma once

#include <QString>

namespace platform {

// One process's hold on a folder for as long as the object lives: an exclusive flock on the
// hidden file ".jubilox.lock" in it. The lock is on the file itself, so every way to the folder
// (a link, another spelling, another login's environment) meets the same lock; the system
// lets it go when the process ends, however it ends. The file stays: removing it could let two
// processes each lock a file of their own.
class FolderLock {
public:
    // Why the folder is not held.
    enum class Failure {
        kNone,
        // Another process holds the lock.
        kHeldElsewhere,
        // The lock file cannot be made, opened or locked: reason() says why. Nobody holds
        // the folder, and nobody can until the file is put right.
        kUnusable,
    };

    // Makes the folder when it is not there yet, then takes the lock without waiting.
    explicit FolderLock(const QString& folder);
    ~FolderLock();
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&&) = delete;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool held() const { return fd_ >= 0; }
    Failure failure() const { return failure_; }
    // For an unusable lock file: the system's reason, or that what is there is no regular file.
    const QString& reason() const { return reason_; }
    // For an unusable lock file: what stands at its name, by which the user knows what to do.
    enum class Found {
        // Nothing: the folder does not let the file be made.
        kNothing,
        // A regular file of this user's (made read-only, say): it is made usable again, or removed.
        kOwnFile,
        // A link, FIFO or folder, whoever's it is: it is removed, since given back it would
        // still be no file to lock.
        kNotAFile,
        // A regular file of another user's, who alone may give it back.
        kAnotherUsers,
    };
    Found found() const { return found_; }

    static QString lockFile(const QString& folder);

private:
    void refuse(int error, const QByteArray& file);

    int fd_ = -1;
    Failure failure_ = Failure::kNone;
    QString reason_;
    Found found_ = Found::kNothing;
};

} // namespace platform
