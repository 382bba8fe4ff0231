#include "app/tagging/FolderStructure.h"

#include "app/tagging/NameCleanup.h"
#include "app/tagging/NameFormat.h"

#include "common/clsFile.h"
#include "common/clsString.h"

using namespace Qt::StringLiterals;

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
    const clsFile file;
    NameFormat format;
    format.GetFormat(cStructure);

    const QString artist = cleanup.CleanFolderName(values.artist);
    const QString album = cleanup.CleanFolderName(values.album);
    QString subPath;
    for (std::int16_t k = 1; k <= 2; ++k) {
        if (format.nTokenPos(NameFormat::kArtist) == k)
            subPath += u'/' + artist;
        if (format.nTokenPos(NameFormat::kAlbum) == k)
            subPath += u'/' + album;
    }

    QString root = str.TextTrim(u" "_s, cStructure.left(cStructure.indexOf(u'[')));
    const qsizetype tail = root.indexOf(cFileTail());
    if (tail >= 0)
        root.truncate(tail);
    if (root.startsWith(cCurrentFolder(), Qt::CaseInsensitive))
        root = file.GetFilePath(cFilePath, platform::kTrue);

    QString folder = str.SingleSpace(root + u'/' + subPath, u"/"_s);
    if (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}
