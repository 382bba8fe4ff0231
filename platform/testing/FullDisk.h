#pragma once

#include <QString>
#include <QTemporaryDir>

namespace platform::testing {

// A small file system of a test's own (a tmpfs), which the test fills to its last byte to see
// what the program does on a full disk, or makes read-only to see what it does on a disk
// mounted so. Mounting needs the right to mount, which CI's root has and an ordinary user has
// not: a test asks mounted() and skips without it. The file system goes with the object, also
// when a test fails.
class FullDisk {
public:
    FullDisk();
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool mounted() const { return mounted_; }
    QString path(const QString& name = {}) const;

    // Takes every free byte but `leaving` (whole pages of 4 KiB), so that a write that needs
    // more room fails with ENOSPC: a nearly full disk, or with nothing left, a full one.
    void fill(qint64 leaving = 0) const;
    // Gives the room fill() took back.
    void makeRoom() const;
    // Mounts it again read-only, with what it holds now: no one, root neither, may change it.
    bool makeReadOnly() const;

private:
    QTemporaryDir mountPoint_;
    bool mounted_ = false;
};

} // namespace platform::testing
