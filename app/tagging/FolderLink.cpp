#include "app/tagging/FolderLink.h"

#include "app/library/modMP3Refresh.h"
#include "common/clsMessage.h"
#include "movrane/ShellResult.h"
#include "movrane/clsMovrane.h"
#include "platform/files/FileTree.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;

namespace {

// The folder a path leads to, links resolved; empty where it leads to none.
QString folderReached(const QString& path)
{
    const QFileInfo info(path);
    return info.isDir() ? info.canonicalFilePath() : QString();
}

QString NoLongerLeadsText(const QString& cLink, const QString& cMoved, const QString& cLedTo, const QString& cLeadsTo)
{
    const QString now = cLeadsTo.isEmpty() ? u"nowhere"_s : u"to the folder: "_s + cLeadsTo;
    return u"Moved...\r"_s + cLink + u"\rto\r"_s + cMoved + u"\r\rThe link no longer leads to the folder: "_s + cLedTo
           + u"\rFrom there its text \""_s + platform::FileTree::linkText(cMoved) + u"\" leads "_s + now + u'!';
}

} // namespace

QString MoveFolderLink(std::int32_t nOwner, const QString& cLink, const QString& cInto, const QString& cMoved)
{
    const QString ledTo = folderReached(cLink);
    const bool moved = clsMovrane().MovraneMove(nOwner, cLink, cInto, kTrue, kTrue, kTrue, kFalse, kTrue)
                       == ShellResult::kSuccess;
    // The link's rows go with it, and it brings the rows of what it leads to from its new place.
    modMP3Refresh::UpdateFolder(cLink, kTrue, QString());
    modMP3Refresh::UpdateFolder(cMoved, kTrue, QString());
    if (!moved)
        return cLink;
    const QString leadsTo = folderReached(cMoved);
    if (leadsTo != ledTo)
        clsMessage().MsgWarning(NoLongerLeadsText(cLink, cMoved, ledTo, leadsTo));
    // A link that leads to no folder has no place in the folder tree; the folder it lies in has.
    return leadsTo.isEmpty() ? cInto : cMoved;
}
