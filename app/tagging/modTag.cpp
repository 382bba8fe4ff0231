/*
 * Edits the tags of a track list's selected files in one frmTag dialog. EditTags gathers the
 * selected paths and reads each file into a TagComparison. showCommon fills only the fields on
 * which all files agree. After the dialog closes, TagEditRules::NewValues compares the boxes with
 * what was first shown, and writeTags writes any change to every file before the list is refreshed
 * from disk. The hourglass busy level is held from the start of the command until the dialog opens
 * or the command ends, and any exception is reported under kSource.
 */
#include "app/tagging/modTag.h"

#include "app/shell/ShellHooks.h"
#include "app/shell/frmMDIMain.h"
#include "app/shell/modMain.h"
#include "app/tagging/TagComparison.h"
#include "app/tagging/TagEditRules.h"
#include "app/tagging/UnholdableTagText.h"
#include "app/tagging/frmTag.h"
#include "common/clsFile.h"
#include "common/clsListBox.h"
#include "common/clsMessage.h"
#include "common/clsMouse.h"
#include "common/clsObject.h"
#include "dialogs/progress/clsProgress.h"
#include "mp3/TagWriteGroup.h"
#include "mp3/clsMP3Tag.h"
#include "mp3/clsMP3TagData.h"
#include "platform/core/CurrentError.h"
#include "platform/core/EventLoop.h"
#include "platform/core/Flags.h"
#include "platform/ui/ListViewControl.h"
#include "platform/ui/MessagePresenter.h"
#include "platform/ui/WindowHandle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;

namespace {

const QString kSource = u"modTag"_s;
// More files than this are written behind the progress window.
constexpr qsizetype kProgressAbove = 10;

QStringList selectedPaths(platform::ListViewControl& lvw)
{
    // Collected in row order, 1 to Count; the event loop gets a turn for each row, so a long list
    // keeps the window responsive.
    QStringList paths;
    for (std::int32_t row = 1; row <= lvw.ListItems().Count(); ++row) {
        platform::yieldToEventLoop();
        const platform::ListItem* item = lvw.ListItems().Item(row);
        if (item->Selected())
            paths.append(item->Tag());
    }
    return paths;
}

// No comparison when a file cannot be read; the tag library has said why.
std::unique_ptr<TagComparison> readTags(const QStringList& paths)
{
    auto common = std::make_unique<TagComparison>();
    for (const QString& path : paths) {
        // A fresh record for every file, so that a file without a tag counts as empty fields
        // rather than as the values of the file before it.
        clsMP3TagData tag;
        // A result above 0 aborts all reading. EditTags then shows no dialog, but it still returns
        // focus to the list and ends the busy level.
        if (clsMP3Tag().GetMP3Tag(path, tag, kTrue, kTrue) > 0)
            return nullptr;
        common->Add(TagValues::Of(tag));
    }
    return common;
}

void showCommon(frmTag& form, const TagComparison& common)
{
    // opening is the second box that keeps a field's value as it opened; only Artist, Track and
    // Album have one.
    struct Shown {
        TagField field;
        QLabel* label;
        QLineEdit* box;
        QLineEdit* opening;
    };
    const Shown texts[] = {
        {TagField::kArtist, form.lblArtist, form.txtArtist, form.txtArtistOld},
        {TagField::kTrack, form.lblTrack, form.txtTrack, form.txtTrackOld},
        {TagField::kAlbum, form.lblAlbum, form.txtAlbum, form.txtAlbumOld},
        {TagField::kYear, form.lblYear, form.txtYear, nullptr},
        {TagField::kComment, form.lblComment, form.txtComment, nullptr},
    };
    for (const Shown& shown : texts) {
        // When every file agrees, the value is shown, and Last() stands for all of them. When they
        // differ, the box keeps what Form_Load gave it, and the disabled label marks the field as
        // mixed.
        const bool same = !common.Differs(shown.field);
        if (same) {
            shown.box->setText(common.Last()[shown.field]);
            if (shown.opening != nullptr)
                shown.opening->setText(common.Last()[shown.field]);
        }
        shown.label->setEnabled(same);
    }
    const bool sameGenre = !common.Differs(TagField::kGenre);
    if (sameGenre)
        clsListBox().SetListItem(form.cboGenre, common.Last()[TagField::kGenre], kTrue, -1, kTrue, kTrue);
    form.lblGenre->setEnabled(sameGenre);
}

TagValues boxValues(const frmTag& form)
{
    // The values are listed in the order SetMP3Tag takes them in writeTags: artist, track, album,
    // year, genre, comment.
    return {{form.txtArtist->text(), form.txtTrack->text(), form.txtAlbum->text(), form.txtYear->text(),
             form.cboGenre->currentText(), form.txtComment->text()}};
}

// Writes the new values to every file; the user may stop on the progress window or after a
// failed write.
void writeTags(const QStringList& paths, const TagValues& newValues, bool bClearAttributes)
{
    const qsizetype count = paths.size();
    clsProgress progress;
    const bool withProgress = count > kProgressAbove;
    if (withProgress) {
        const std::int32_t owner = platform::windowHandle(modMain::frmMDIMain);
        progress.ShowProgressBar(owner, u"Saving Properties!"_s, u"Please Wait: Saving properties!"_s, kTrue);
    }
    // A single file keeps the few syncs of a write alone.
    std::optional<TagWriteGroup> group;
    // The group exists only for two or more files. It is committed after the loop, and also after
    // a stop, so the files written so far are included.
    if (count > 1)
        group.emplace();
    try {
        for (qsizetype at = 0; at < count; ++at) {
            if (withProgress) {
                std::int32_t every = 1;
                progress.StepProgressbar(static_cast<std::int32_t>(count), every);
                // Cancel is checked before each file, so a stop leaves that file and all later
                // ones unwritten.
                if (progress.GetProgressCancel() != kFalse)
                    break;
            }
            const QString& path = paths.at(at);
            // With chkSetAttrNormal ticked, each file's attributes are set to 0 just before its
            // own write.
            if (bClearAttributes)
                clsFile().SetFileAttr(path, 0);
            const bool written = platform::isSet(
                clsMP3Tag().SetMP3Tag(path, newValues[TagField::kArtist], newValues[TagField::kTrack],
                                      newValues[TagField::kAlbum], newValues[TagField::kYear],
                                      newValues[TagField::kGenre], newValues[TagField::kComment]));
            // The question is asked only when files remain, so a failed last file ends the loop
            // without it. No, Cancel or any answer other than Yes stops the writing.
            if (!written && at < count - 1
                && clsMessage().MsgYesNoCancel(u"Do you wish to continue with the remaining items?"_s,
                                               platform::MessageResult::kNo, kFalse)
                       != platform::MessageResult::kYes)
                break;
        }
        if (group)
            group->Commit();
    } catch (...) {
        // The progress window is closed before the exception goes on to EditTags' report.
        if (withProgress)
            progress.KillProgressBar();
        throw;
    }
    if (withProgress)
        progress.KillProgressBar();
}

// The new values are added for every path, and MayWriteTagText decides from the result whether the
// write may go on.
UnholdableTagText unholdableIn(const QStringList& paths, const TagValues& newValues)
{
    UnholdableTagText unholdable;
    for (const QString& path : paths)
        unholdable.Add(path, newValues);
    return unholdable;
}

} // namespace

namespace modTag {

void EditTags(platform::ListViewControl* lvw)
{
    if (lvw == nullptr)
        return;
    const clsMouse mouse;
    mouse.HourGlassOn(kTrue);
    // The command holds one busy level until it ends; a reported error takes it back itself.
    bool busy = true;
    // Only the first call ends the hourglass; any later call just keeps busy false.
    const auto notBusy = [&] {
        if (busy)
            mouse.HourGlassOff();
        busy = false;
    };
    try {
        const QStringList paths = selectedPaths(*lvw);
        if (paths.isEmpty()) {
            notBusy();
            return;
        }
        if (const std::unique_ptr<TagComparison> common = readTags(paths)) {
            // The busy level is ended before the modal dialog opens.
            notBusy();
            auto form = std::make_unique<frmTag>(modMain::frmMDIMain);
            form->Form_Load();
            clsMP3Tag().FillMP3GenreCombo(form->cboGenre);
            // With one file, the derive frame and the set-field buttons work; with several files
            // they are disabled.
            const bool single = paths.size() == 1;
            form->txtFileName->setText(single ? paths.first() : u"Multiple Files..."_s);
            form->fraDerive->setEnabled(single);
            for (QWidget* button : form->cmdSetFields)
                button->setEnabled(single);
            showCommon(*form, *common);
            // These are the values as first displayed, and NewValues compares the later boxes
            // against them.
            const TagValues shown = boxValues(*form);
            // Asked while the dialog is up, so that Cancel leaves the user in it with every edit.
            form->setOkCheck([&paths, &shown, &form] {
                const TagValues newValues = TagEditRules::NewValues(shown, boxValues(*form));
                return !TagEditRules::AnyChange(newValues) || MayWriteTagText(unholdableIn(paths, newValues));
            });

            form->exec();
            platform::yieldToEventLoop();
            const TagValues newValues = TagEditRules::NewValues(shown, boxValues(*form));
            // An empty lblCancelFlag counts as cancelled.
            const bool cancelled = form->lblCancelFlag->text().isEmpty();
            const bool clearAttributes = form->chkSetAttrNormal->isChecked();
            // Everything needed from the dialog is read above, because the dialog is destroyed at
            // this point.
            form.reset();

            // Files are written only when the dialog was not cancelled and at least one field
            // changed.
            if (!cancelled && TagEditRules::AnyChange(newValues)) {
                writeTags(paths, newValues, clearAttributes);
                // Also after the user stopped: files written so far must reach the catalogue.
                shellHooks().RefreshLVWFromFiles(lvw, kFalse);
            }
        }
        // Every path that throws nothing, a read failure included, ends here with focus back on
        // the list.
        clsObject().SetObjFocus(lvw);
        notBusy();
    } catch (...) {
        platform::CurrentError::setFromException(std::current_exception(), kSource);
        // The report takes back one level: the one this command holds, or one raised for it.
        if (!busy)
            mouse.HourGlassOn(kFalse);
        clsMessage().MsgSysError(u"EditTags"_s);
    }
}

// Only forwards to TagEditRules::StripTrackNo.
QString StripTrackNo(const QString& cText, const QString& cSep) { return TagEditRules::StripTrackNo(cText, cSep); }

} // namespace modTag
