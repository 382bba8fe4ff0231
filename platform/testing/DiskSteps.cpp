#include "platform/testing/DiskSteps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <optional>

#include <sys/stat.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace platform::testing {

namespace {

// A busy machine may take its time; a run that takes longer has hung.
constexpr int kRunMs = 60'000;

// A folder made is told with a "/" at the end, and lies in the folder above it all the same.
QString folderOf(const QString& path) { return QFileInfo(QDir::cleanPath(path)).path(); }

bool isWithin(const QString& path, const QString& folder) { return path.startsWith(folder + u'/'); }

// Whether the step gives, takes or removes names, none of them in the folder.
bool changesOutside(const DiskStep& step, const QString& folder)
{
    return (step.kind == DiskStep::Name || step.kind == DiskStep::Removal)
           && std::none_of(step.paths.begin(), step.paths.end(),
                           [&](const QString& path) { return isWithin(path, folder); });
}

std::optional<DiskStep> stepOf(const QString& line)
{
    static const QRegularExpression call(u"^(\\w+)\\((.*)\\)\\s+= (\\d+)"_s);
    static const QRegularExpression quoted(u"\"([^\"]*)\""_s);
    static const QRegularExpression descriptor(u"^(\\d+)<([^>]*)>"_s);
    const QRegularExpressionMatch match = call.match(line);
    if (!match.hasMatch())
        return std::nullopt;
    const QString name = match.captured(1);
    const QString arguments = match.captured(2);
    if (name == u"write"_s || name == u"ftruncate"_s || name == u"fsync"_s || name == u"fdatasync"_s
        || name == u"syncfs"_s) {
        const QRegularExpressionMatch fd = descriptor.match(arguments);
        if (!fd.hasMatch())
            return std::nullopt;
        const bool sync = name == u"fsync"_s || name == u"fdatasync"_s || name == u"syncfs"_s;
        return DiskStep{sync ? DiskStep::Sync : DiskStep::Write, {fd.captured(2)}, line, name == u"syncfs"_s};
    }
    QStringList paths;
    for (const QRegularExpressionMatch& path : quoted.globalMatch(arguments))
        paths.append(path.captured(1));
    if (name == u"unlink"_s || name == u"unlinkat"_s || name == u"rmdir"_s)
        return DiskStep{DiskStep::Removal, paths, line};
    if (name == u"openat"_s && !arguments.contains(u"O_CREAT"_s))
        return std::nullopt;
    return DiskStep{DiskStep::Name, paths, line};
}

// The file system a path lies on, or would once made: its nearest entry that is there tells.
dev_t fileSystemOf(QString path)
{
    struct stat info {};
    while (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        const QString above = folderOf(path);
        if (above == path)
            return 0;
        path = above;
    }
    return info.st_dev;
}

// Whether the sync step puts the path on the disk: a sync of the path itself, or of its whole
// file system.
bool syncs(const DiskStep& step, const QString& path)
{
    return step.kind == DiskStep::Sync
           && (step.paths.first() == path
               || (step.wholeFileSystem && fileSystemOf(step.paths.first()) == fileSystemOf(path)));
}

// Whether the removal at `index` takes away the name that the step before linked the file from:
// the two make a rename, whose names the folder's next sync puts on the disk together.
bool endsRenameByLink(const QList<DiskStep>& steps, int index)
{
    if (index == 0)
        return false;
    const DiskStep& before = steps.at(index - 1);
    return before.kind == DiskStep::Name && before.line.startsWith(u"link"_s) && !before.paths.isEmpty()
           && steps.at(index).paths == QStringList{before.paths.first()};
}

// Whether the removal at `index` takes away a file that the run made under that name itself,
// which holds nothing but what the run wrote into it.
bool removesWhatItMade(const QList<DiskStep>& steps, int index)
{
    const QStringList removed = steps.at(index).paths;
    return std::any_of(steps.begin(), steps.begin() + index, [&](const DiskStep& before) {
        return before.kind == DiskStep::Name && before.line.startsWith(u"openat"_s) && before.paths == removed;
    });
}

// The last step before `index` that is of the kind and touches the path as `touches` tells.
int lastBefore(const QList<DiskStep>& steps, int index, const std::function<bool(const DiskStep&)>& touches)
{
    for (int at = index - 1; at >= 0; --at) {
        if (touches(steps.at(at)))
            return at;
    }
    return -1;
}

QStringList told(const QList<DiskStep>& steps, int changed, int index, const QString& what)
{
    if (changed < 0)
        return {};
    return {what + u" after\n  "_s + steps.at(changed).line + u"\nis not on the disk at\n  "_s + steps.at(index).line};
}

} // namespace

DiskSteps::DiskSteps(const QString& program, const QStringList& arguments)
{
    QTemporaryDir log;
    QProcess run;
    run.start(u"strace"_s, QStringList{u"-y"_s, u"-s"_s, u"4096"_s, u"-o"_s, log.filePath(u"log"_s), u"-e"_s,
                                       u"trace=openat,write,ftruncate,fsync,fdatasync,syncfs,mkdir,rename,renameat,renameat2,link,"
                                       u"linkat,symlink,unlink,unlinkat,rmdir"_s,
                                       program}
                               + arguments);
    EXPECT_TRUE(run.waitForFinished(kRunMs));
    exitCode_ = run.exitStatus() == QProcess::NormalExit ? run.exitCode() : -1;
    QFile file(log.filePath(u"log"_s));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (const std::optional<DiskStep> step = stepOf(QString::fromUtf8(line)))
            steps_.append(*step);
    }
}

QStringList DiskSteps::namesNotOnDisk(int index, const QString& folder, bool removals) const
{
    const int synced = lastBefore(steps_, index, [&](const DiskStep& step) { return syncs(step, folder); });
    const int changed = lastBefore(steps_, index, [&](const DiskStep& step) {
        return (step.kind == DiskStep::Name || (removals && step.kind == DiskStep::Removal))
               && std::any_of(step.paths.begin(), step.paths.end(),
                              [&](const QString& path) { return folderOf(path) == folder; });
    });
    return told(steps_, changed > synced ? changed : -1, index, u"The name in "_s + folder);
}

QStringList DiskSteps::bytesNotOnDisk(int index, const QString& file) const
{
    const int synced = lastBefore(steps_, index, [&](const DiskStep& step) { return syncs(step, file); });
    const int written = lastBefore(steps_, index, [&](const DiskStep& step) {
        return step.kind == DiskStep::Write && step.paths.first() == file;
    });
    return told(steps_, written > synced ? written : -1, index, u"The bytes of "_s + file);
}

QStringList notesBrokenByPowerCut(const DiskSteps& run, const QString& home, const QString& targets)
{
    const QString notes = home + u"/Unfinished"_s;
    const QList<DiskStep>& steps = run.steps();
    // Every folder of the targets whose names changed before the step.
    const auto targetsOnDisk = [&](int index, bool removals) {
        QSet<QString> folders;
        for (int at = 0; at < index; ++at) {
            for (const QString& path : steps.at(at).paths) {
                const QString folder = folderOf(path);
                if ((steps.at(at).kind == DiskStep::Name || steps.at(at).kind == DiskStep::Removal)
                    && (folder == targets || isWithin(folder, targets)))
                    folders.insert(folder);
            }
        }
        QStringList broken;
        for (const QString& folder : std::as_const(folders))
            broken += run.namesNotOnDisk(index, folder, removals);
        return broken;
    };
    QStringList broken;
    for (int index = 0; index < steps.size(); ++index) {
        const DiskStep& step = steps.at(index);
        const bool note = !step.paths.isEmpty() && folderOf(step.paths.first()) == notes;
        if (note && step.kind == DiskStep::Name) {
            int guarded = index + 1;
            while (guarded < steps.size() && !changesOutside(steps.at(guarded), home))
                ++guarded;
            if (guarded == steps.size())
                continue;
            broken += run.bytesNotOnDisk(guarded, step.paths.first());
            broken += run.namesNotOnDisk(guarded, notes);
            broken += run.namesNotOnDisk(guarded, home);
        }
        // A file's new name by a rename or a link holds what was written into it under the old.
        if (step.kind == DiskStep::Name && (step.line.startsWith(u"rename"_s) || step.line.startsWith(u"link"_s)))
            broken += run.bytesNotOnDisk(index, step.paths.first());
        if (step.kind == DiskStep::Removal && note)
            broken += targetsOnDisk(index, true);
        else if (step.kind == DiskStep::Removal && changesOutside(step, home) && !endsRenameByLink(steps, index)
                 && !removesWhatItMade(steps, index))
            broken += targetsOnDisk(index, false);
    }
    return broken;
}

QStringList startBrokenByPowerCut(const DiskSteps& run, const QString& home, const QString& targets)
{
    QStringList broken = notesBrokenByPowerCut(run, home, targets);
    const QList<DiskStep>& steps = run.steps();
    for (int index = 0; index < steps.size(); ++index) {
        const DiskStep& step = steps.at(index);
        if (!changesOutside(step, home))
            continue;
        const int synced = lastBefore(steps, index, [&](const DiskStep& before) { return syncs(before, targets); });
        if (synced < 0)
            broken.append(u"What the killed run left in "_s + targets + u" is not on the disk at\n  "_s + step.line);
        break;
    }
    return broken;
}

QStringList editBrokenByPowerCut(const DiskSteps& run, const QString& home, const QStringList& files)
{
    const QString notes = home + u"/Unfinished"_s;
    const QList<DiskStep>& steps = run.steps();
    QStringList broken;
    QString noteMade;
    // The files changed since the note was made; what they held before is none of its work.
    QSet<QString> guarded;
    int guardedFrom = 0;
    for (int index = 0; index < steps.size(); ++index) {
        const DiskStep& step = steps.at(index);
        const bool note = !step.paths.isEmpty() && folderOf(step.paths.first()) == notes;
        if (note && step.kind == DiskStep::Name) {
            noteMade = step.paths.first();
            guardedFrom = index;
            guarded.clear();
        }
        const QString& path = step.paths.value(0);
        if (step.kind == DiskStep::Write && files.contains(path)) {
            if (!noteMade.isEmpty() && !guarded.contains(path)) {
                broken += run.bytesNotOnDisk(index, noteMade);
                broken += run.namesNotOnDisk(index, notes);
                broken += run.namesNotOnDisk(index, home);
                guarded.insert(path);
            }
            if (const QStringList before = run.bytesNotOnDisk(index, path);
                !before.isEmpty() && lastBefore(steps, index, [&](const DiskStep& earlier) {
                    return earlier.kind == DiskStep::Write && earlier.paths.first() == path;
                }) >= guardedFrom)
                broken += before;
        }
        if (note && step.kind == DiskStep::Removal) {
            for (const QString& file : files)
                broken += run.bytesNotOnDisk(index, file);
        }
    }
    return broken;
}

} // namespace platform::testing
