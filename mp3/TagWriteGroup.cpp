/*
 * Turns a tail group's commit into the command's answer: Commit, CommitIfFull and CommitIfHolds
 * each commit a group and pass what went unwritten to told, which shows one box naming every such
 * file with its reason and gives false, or gives true when nothing failed.
 */
#include "mp3/TagWriteGroup.h"

#include "common/clsMessage.h"
#include "platform/core/ReportedFiles.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

bool told(const QList<TailGroup::Unwritten>& unwritten)
{
    if (unwritten.isEmpty())
        return true;
    QStringList files;
    for (const TailGroup::Unwritten& one : unwritten)
        files.append(one.path + u": "_s + one.failure.description);
    clsMessage().MsgError(QString(u"Error: Cannot save tag in...\r"_s + platform::ReportedFiles(files)
                                  + u"\r\rThese files keep the tags they had."_s));
    return false;
}

} // namespace

TagWriteGroup::~TagWriteGroup()
{
    try {
        Commit();
    } catch (...) {
        // The box could not be shown; the files are whole either way.
    }
}

bool TagWriteGroup::Commit() { return told(group_.commit()); }

bool TagWriteGroup::CommitIfFull()
{
    TailGroup* group = TailGroup::open();
    // No open group, or one not yet full, has nothing to write now and counts as success; only a
    // commit that left files unwritten gives false.
    return group == nullptr || !group->full() || told(group->commit());
}

bool TagWriteGroup::CommitIfHolds(const QString& cFileName)
{
    TailGroup* group = TailGroup::open();
    return group == nullptr || !group->holds(cFileName) || told(group->commit());
}
