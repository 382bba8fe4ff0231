#include "app/tagging/FolderStructure.h"
#include "app/tagging/MultiTagBatch.h"
#include "app/tagging/MultiTagOps.h"
#include "app/tagging/NameCleanup.h"
#include "app/tagging/NameFormat.h"
#include "app/tagging/TagEditRules.h"
#include "app/tagging/TrackNoSeparator.h"

#include "app/library/CatalogueRenames.h"
#include "app/library/TrackListExport.h"
#include "app/library/modGeneral.h"
#include "app/shell/modMain.h"
#include "common/clsFile.h"
#include "common/clsMessage.h"
#include "common/clsString.h"
#include "platform/core/Flags.h"
#include "platform/core/ReportedFiles.h"
#include "platform/ui/ListViewControl.h"
#include "platform/ui/MessagePresenter.h"
#include "platform/ui/WindowUpdateLock.h"

#include <QStringList>

#include <optional>

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;

namespace {

const QString kCR = u"\r"_s;

struct Target {
    NewName name;
    QString folder;
};

// The new name and folder of the row's file by the operation.
Target targetOf(std::int16_t nOp, const QString& cFormat, const NameFormat& format, const platform::ListItem& item,
                const QString& separator, const MultiTagOptions& options, const NameCleanup& cleanup)
{
    const clsFile file;
    const QString path = item.Tag();
    const QString fileName = file.GetFileName(path, kTrue);
    const TokenValues values{item.Text(), item.SubItems(1), item.SubItems(2)};
    Target target{{}, file.GetFilePath(path, kTrue)};
    switch (nOp) {
    case MultiTagOps::kNameFromTags:
        target.name = format.BuildFileName(
            values, fileName,
            {options.fileAutoCap, options.fileAutoCapUpper, options.fileRetainTrackNo, options.fileFormatSepChar},
            cleanup);
        break;
    case MultiTagOps::kStripTrackNo:
        target.name = cleanup.CleanFileName(TagEditRules::StripTrackNo(fileName, separator));
        break;
    case MultiTagOps::kFolderFromTags:
        target.folder = FolderStructure::TargetFolder(cFormat, values, path, cleanup);
        target.name = cleanup.CleanFileName(fileName);
        break;
    default:
        target.name = cleanup.CleanFileName(clsString().TextReplace2(fileName, options.removeText, options.replaceText,
                                                                     platform::toFlag(options.removeTextIgnoreCase)));
        break;
    }
    return target;
}

enum class Confirmed { kYes, kNo, kCancel };

Confirmed confirm(const QString& oldPath, const QString& newPath)
{
    switch (clsMessage().MsgYesNoCancel(u"Rename file: "_s + oldPath + kCR + kCR + u"To: "_s + newPath,
                                        platform::MessageResult::kYes, kTrue)) {
    case platform::MessageResult::kYes: return Confirmed::kYes;
    case platform::MessageResult::kNo: return Confirmed::kNo;
    default: return Confirmed::kCancel;
    }
}

// One report for the run, not a box for every file.
void reportNameless(const QStringList& paths)
{
    if (paths.isEmpty())
        return;
    clsMessage().MsgError(
        QString(u"No file name could be made for these files, which keep their names:"_s + kCR
                + platform::ReportedFiles(paths)));
}

} // namespace

void MultiTagOps::MultiOpSetFiles(const QString& cFormat, std::int16_t nOp, const MultiTagOptions& options) const
{
    // Nothing to remove is nothing to do.
    if (nOp == kRemoveText && options.removeText.isEmpty())
        return;
    QStringList nameless;
    {
        MultiTagBatch batch(owner_, lvw_->ListItems().Count(), options.tagConfirm);
        // Each move is written down with its row, the rows committed a batch at a time: a run
        // cut short at any moment leaves what the catalogue's next opening needs to put the rows
        // of the files that moved in step.
        CatalogueRenames catalogue(modMain::dbCatalogue, CatalogueRenames::Note::kKept);
        platform::lockWindowUpdate(lvw_->hWnd());
        try {
            // Only names are built by a format; the folder structure is read off its end, so that
            // brackets in its root never count as its tokens.
            NameFormat format;
            if (nOp == kNameFromTags)
                format.GetFormat(cFormat);
            const NameCleanup cleanup(options.fileFormatRepChar);
            const clsFile file;
            while (const platform::ListItem* row = batch.NextFileRow(*lvw_)) {
                const platform::ListItem& item = *row;
                const QString path = item.Tag();
                QString separator;
                if (nOp == kStripTrackNo) {
                    // Asked for every file, as names number their tracks each in their own way;
                    // a cancel passes over this file only.
                    const std::optional<QString> answer = AskTrackNoSeparator();
                    if (!answer)
                        continue;
                    separator = *answer;
                }
                const Target target = targetOf(nOp, cFormat, format, item, separator, options, cleanup);
                if (!target.name.ok()) {
                    nameless.append(path);
                    continue;
                }
                const QString newPath = file.FullPath(target.folder, target.name.name);
                if (newPath == path)
                    continue;
                if (options.fileConfirm) {
                    const Confirmed answer = confirm(path, newPath);
                    if (answer == Confirmed::kCancel)
                        break;
                    if (answer == Confirmed::kNo)
                        continue;
                }
                file.SetFileAttr(path, 0);
                if (platform::isSet(file.RenameFile(path, newPath, kTrue))) {
                    modMP3Browser::UpdateLVWItemFilename(lvw_, item.Key(), newPath, target.name.name, path,
                                                         target.folder, &catalogue);
                } else if (!batch.CarryOn(u"Error: File not renamed!"_s + kCR + u"Please check the file is not in use!"_s,
                                          batch.Row())) {
                    break;
                }
            }
            catalogue.commit();
            platform::lockWindowUpdate(0);
            batch.Finish();
        } catch (...) {
            platform::lockWindowUpdate(0);
            // The files moved before the error keep their rows; should that fail too, the note
            // stays for the catalogue's next opening, and the report of the first error follows.
            try {
                catalogue.commit();
            } catch (...) {
            }
            batch.Fail(u"MultiOpSetFiles"_s);
        }
    }
    modGeneral::AutoSizeLVWColumns(lvw_);
    reportNameless(nameless);
}
