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
    // Makes the folder when it is not there yet, then takes the lock without waiting.
    explicit FolderLock(const QString& folder);
    ~FolderLock();
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&&) = delete;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // False when another process holds the folder, or its lock file cannot be made.
    bool held() const { return fd_ >= 0; }

    static QString lockFile(const QString& folder);

private:
    int fd_ = -1;
};

} // namespace platform
