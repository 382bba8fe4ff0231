#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A run of a program of the tests under strace, read back as the steps it took on the disk, to
// tell what a power cut at any of them would have left: a name given, taken or removed, or bytes
// written, reach the disk for sure only once their folder or file is synced.
namespace platform::testing {

struct DiskStep {
    enum Kind { Name, Removal, Write, Sync };

    Kind kind;
    QStringList paths; // the names the step gives, takes or removes; the file written, cut or synced
    QString line;      // as strace shows it
    // A sync of the whole file system that holds the path: of every file and folder on it.
    bool wholeFileSystem = false;
};

class DiskSteps {
public:
    // The steps of a run of the program that succeeded, in their order, and how the run ended.
    DiskSteps(const QString& program, const QStringList& arguments);

    int exitCode() const { return exitCode_; }
    const QList<DiskStep>& steps() const { return steps_; }

    // What was not on the disk yet when the step at `index` was taken, each told with the step:
    // the names in the folder given, taken or removed since the folder was last synced. An empty
    // list when all were. Without `removals`, names removed count as on the disk.
    QStringList namesNotOnDisk(int index, const QString& folder, bool removals = true) const;
    // The same for the bytes of one file, written since it was last synced.
    QStringList bytesNotOnDisk(int index, const QString& file) const;

private:
    int exitCode_ = -1;
    QList<DiskStep> steps_;
};

// The notes of unfinished work in the data folder `home` as a run of the program kept them:
// each note whole on the disk, the notes folder too, before the run's next step outside `home`,
// and every name under `targets` on the disk before a note goes and before anything outside
// `home` is removed, but for the old name of a rename made by a link and a removal, a file the
// run made itself, and other removals, which hide nothing that one lost would need; and the bytes
// the run wrote into a file on the disk before the file is given another name, which must never
// hold part of it. Returns what broke those rules, each told with the steps; an empty list when
// the run kept them.
QStringList notesBrokenByPowerCut(const DiskSteps& run, const QString& home, const QString& targets);

// The same for a start that finishes the work a killed run left, where the names that run gave
// may be in memory only: the targets folder is synced before the start changes or removes
// anything outside `home` on their strength.
QStringList startBrokenByPowerCut(const DiskSteps& run, const QString& home, const QString& targets);

// Files changed in place under a note, as a run of the program changed them: the note whole on
// the disk, the notes folder too, before each file's first change after the note is made; each
// change of a file (a write or a cut) on the disk before its next one, and the last of every file
// before a note goes, as a start that finishes the change must leave them too. Returns what broke
// those rules, each told with the steps; an empty list when the run kept them.
QStringList editBrokenByPowerCut(const DiskSteps& run, const QString& home, const QStringList& files);

} // namespace platform::testing
