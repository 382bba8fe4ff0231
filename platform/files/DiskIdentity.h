#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// What a note of file work keeps of the file system a folder lies on, to know it again at a
// later start. A device number is no such thing: btrfs gives one at each mount, and a disk
// attached after another may get another; the file system's own identity stays.
namespace platform::DiskIdentity {

// The identity of the file system that holds the folder, as a note keeps it: the one the system
// gives it (statfs's f_fsid), which ext4 and btrfs, among others, make from the file system's
// UUID, so that it stays across mounts. Where the system gives none, or makes it of the device
// number (FAT, exFAT and XFS among them), the device number alone, as notes of the version before
// hold for every file system. Empty when the folder cannot be looked at.
QByteArray of(const QByteArray& folder);

// A folder found at a later start, against the identity a note keeps of its file system.
enum class Match {
    Same,          // the file system noted
    Another,       // another file system: its identity, kept across mounts, is not the one noted
    AnotherDevice, // noted by its device number alone, which is another now: another disk, or the
                   // one noted, attached again since
};
Match match(const QByteArray& folder, const QByteArray& noted);

// What a folder that is not on the file system noted is told as, a note of the work named (a
// "move") having kept that file system when the work began.
QString mismatchWords(Match found, QStringView work);

} // namespace platform::DiskIdentity
