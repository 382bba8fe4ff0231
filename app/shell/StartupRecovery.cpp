#include "app/shell/StartupRecovery.h"

#include "app/library/CatalogueRenames.h"
#include "app/library/modWorkFiles.h"
#include "app/shell/modMain.h"
#include "common/clsApp.h"
#include "common/clsError.h"
#include "common/clsMessage.h"
#include "common/clsProfile.h"
#include "movrane/ReplacedFile.h"
#include "mp3/MP3FileTail.h"
#include "platform/core/CurrentError.h"
#include "platform/core/ReportedFiles.h"
#include "platform/files/FileSystem.h"
#include "platform/files/ScratchFiles.h"
#include "trawlex/modTrawlex.h"
#include "zephlo/ZephloProtocol.h"

#include <exception>

using namespace Qt::StringLiterals;

namespace StartupRecovery {

namespace {

const QString kSource = u"Jubilox"_s;
const QString kProcedure = u"StartupRecovery"_s;
const QString kOptions = u"Options"_s;

void logKept(const QList<platform::FileResult>& kept)
{
    for (const platform::FileResult& failure : kept)
        clsError().LogError(failure.error, failure.description, kProcedure);
}

} // namespace

void Run(platform::Database catalogue)
{
    platform::ScratchFiles::removeLeftovers({modMain::cDBFile, modMain::cINIFile, modWorkFiles::cTreeViewFile,
                                             modWorkFiles::cTempListFile, modWorkFiles::cTempM3UFile,
                                             modWorkFiles::cClipFile,
                                             clsApp().GetAppPath() + u'/' + QStringView(modTrawlex::kSearchLog),
                                             ZephloProtocol::playlistFilePath()});
    // The folders the program keeps playlists in hold what killed writes of any of them left.
    for (const QString& key : {u"PlayListFolder"_s, u"FavouriteFolder"_s}) {
        if (const QString folder = clsProfile().GetINIString(QString(), kOptions, key); !folder.isEmpty())
            platform::ScratchFiles::removeSaveLeftoversIn(folder);
    }
    logKept(platform::FileSystem::finishInterruptedMoves());
    // After the moves: the move of a replace's new file is whole or undone by then. What the
    // user agreed to replace, has back, or has waiting on a disk not attached, is told.
    const ReplacedFile::Finished replaces = ReplacedFile::finishInterrupted();
    logKept(replaces.kept);
    if (!replaces.told.isEmpty())
        clsMessage().MsgWarning(QString(u"Files were being replaced when "_s + modMain::ProgramTitle()
                                        + u" last ended.\r\r"_s + replaces.told.join(u"\r\r"_s)));
    // Tags a killed run left half written are finished, and the user is told which; finishing
    // gives them a new time, by which the next refresh of the catalogue reads them again.
    const MP3FileTail::Finished tags = MP3FileTail::finishInterrupted();
    logKept(tags.kept);
    if (!tags.finished.isEmpty())
        clsMessage().MsgWarning(QString(u"Tags were being written when "_s + modMain::ProgramTitle()
                                        + u" last ended. The new tags of these files are finished now:"_s
                                        + platform::ReportedFiles(tags.finished)));
    // Renames that a run cut short left written down get their rows before anything reads
    // them; should that fail, the note stays for the next start and the program goes on.
    try {
        CatalogueRenames::settle(catalogue);
    } catch (...) {
        platform::CurrentError::setFromException(std::current_exception(), kSource);
        clsMessage().MsgSysError(kProcedure);
    }
}

} // namespace StartupRecovery
