#include "app/tagging/FolderStructure.h"

#include "app/tagging/NameCleanup.h"
#include "app/tagging/NameFormat.h"

#include "common/clsFile.h"
#include "common/clsString.h"

using namespace Qt::StringLiterals;

namespace {

// Takes "/" and the token off the end of the text; false when the text does not end with them.
bool takeLevel(QString& cText, NameFormat::Token token)
{
    const QString level = u'/' + NameFormat::aToken(token);
    if (!cText.endsWith(level, Qt::CaseInsensitive))
        return false;
    cText.chop(level.size());
    return true;
}

} // namespace

const QString& FolderStructure::cCurrentFolder()
{
    static const QString word = u"CurrentFolder"_s;
    return word;
}

const QString& FolderStructure::cFileTail()
{
    static const QString tail = u"/Filename.mp3"_s;
    return tail;
}

QString FolderStructure::TargetFolder(const QString& cStructure, const TokenValues& values, const QString& cFilePath,
                                      const NameCleanup& cleanup)
{
    const clsString str;
    QString root = str.TextTrim(u" "_s, cStructure);
    if (root.endsWith(cFileTail()))
        root.chop(cFileTail().size());

    // The levels are taken off the end, where the buttons put them, so that brackets in the
    // root's own folder names stay the root's.
    QString subPath;
    bool artistTaken = false;
    bool albumTaken = false;
    for (;;) {
        if (!artistTaken && takeLevel(root, NameFormat::kArtist)) {
            artistTaken = true;
            subPath.prepend(u'/' + cleanup.CleanFolderName(values.artist));
        } else if (!albumTaken && takeLevel(root, NameFormat::kAlbum)) {
            albumTaken = true;
            subPath.prepend(u'/' + cleanup.CleanFolderName(values.album));
        } else {
            break;
        }
    }

    root = str.TextTrim(u" "_s, root);
    if (root.startsWith(cCurrentFolder(), Qt::CaseInsensitive))
        root = clsFile().GetFilePath(cFilePath, platform::kTrue);

    // Doubled "/" go, so that an empty value drops its level and a root "/" does no harm.
    QString folder = str.SingleSpace(root + u'/' + subPath, u"/"_s);
    if (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}
