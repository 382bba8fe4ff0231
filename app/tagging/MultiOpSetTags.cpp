#include "app/tagging/MultiTagBatch.h"
#include "app/tagging/MultiTagOps.h"
#include "app/tagging/NameFormat.h"
#include "app/tagging/TagValues.h"
#include "app/tagging/UnholdableTagText.h"

#include "app/library/TrackListExport.h"
#include "common/clsFile.h"
#include "common/clsMessage.h"
#include "common/clsString.h"
#include "mp3/TagWriteGroup.h"
#include "mp3/clsMP3Tag.h"
#include "platform/core/Flags.h"
#include "platform/core/ReportedFiles.h"
#include "platform/ui/ListViewControl.h"
#include "platform/ui/MessagePresenter.h"

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;

namespace {

const QString kCR = u"\r"_s;
const QString kTabs = u"\t\t"_s;

enum class Confirmed { kYes, kNo, kCancel };

QString capitalised(const QString& value, const MultiTagOptions& options)
{
    return options.tagAutoCap ? clsString().Proper(value, platform::toFlag(options.tagAutoCapUpper), u"("_s) : value;
}

bool takesFromName(const MultiTagOptions& options)
{
    return std::find(options.setTag.cbegin(), options.setTag.cend(), true) != options.setTag.cend();
}

// The title, artist and album a file gets: from its name where the page says so, else from
// the static boxes; empty keeps the file's own. Nothing for a file whose name does not fit the
// format while a field is taken from it: a field read from such a name runs on over what the
// next ones should have had, so the file keeps the tag it has.
std::optional<TokenValues> valuesFor(const NameFormat& format, const QString& path, const MultiTagOptions& options)
{
    TokenValues fields;
    if (format.nTokenCount() >= 0) {
        const QString name = clsFile().GetFileName(path, kFalse);
        fields = format.ReadFileName(name);
        if (takesFromName(options) && !format.FitsFileName(name))
            return std::nullopt;
        fields = {capitalised(fields.track, options), capitalised(fields.artist, options),
                  capitalised(fields.album, options)};
    }
    const clsString str;
    TokenValues values;
    values.track = options.setTag[0] ? fields.track : QString();
    values.artist = options.setTag[1] ? fields.artist : capitalised(str.TextTrim(u" "_s, options.artist), options);
    values.album = options.setTag[2] ? fields.album : capitalised(str.TextTrim(u" "_s, options.album), options);
    if (options.noThe && values.artist.left(4).toLower() == u"the "_s)
        values.artist.remove(0, 4);
    return values;
}

// Every field the file is written with, the static ones as typed.
TagValues writtenValues(const TokenValues& values, const MultiTagOptions& options)
{
    return {{values.artist, values.track, values.album, options.year, options.genre, options.comment}};
}

Confirmed confirm(const QString& path, const TokenValues& values, const MultiTagOptions& options)
{
    QString message = u"Apply specified tag properties to... "_s + kCR + kCR + path + kCR + kCR;
    const std::pair<QString, QString> lines[] = {{u"Track:"_s, values.track},  {u"Artist:"_s, values.artist},
                                                 {u"Album:"_s, values.album},  {u"Year:"_s, options.year},
                                                 {u"Genre:"_s, options.genre}};
    for (const auto& [label, value] : lines) {
        if (!value.isEmpty())
            message += label + kTabs + value + kCR;
    }
    if (!options.comment.isEmpty())
        message += u"Comment:"_s + kTabs + options.comment;
    switch (clsMessage().MsgYesNoCancel(message, platform::MessageResult::kYes, kTrue)) {
    case platform::MessageResult::kYes: return Confirmed::kYes;
    case platform::MessageResult::kNo: return Confirmed::kNo;
    default: return Confirmed::kCancel;
    }
}

// The files' tags by the format and the page, each confirmed first when the page says so.
void writeTags(MultiTagBatch& batch, const NameFormat& format, const MultiTagOptions& options,
               platform::ListViewControl& lvw)
{
    // A format without tokens reads nothing from the names, but the static values still go to
    // every file.
    TagWriteGroup group;
    while (const platform::ListItem* row = batch.NextFileRow(lvw)) {
        const QString path = row->Tag();
        const std::optional<TokenValues> values = valuesFor(format, path, options);
        if (!values)
            continue;
        if (options.tagConfirm) {
            const Confirmed answer = confirm(path, *values, options);
            if (answer == Confirmed::kCancel)
                break;
            if (answer == Confirmed::kNo)
                continue;
        }
        clsFile().SetFileAttr(path, 0);
        const bool written = platform::isSet(clsMP3Tag().SetMP3Tag(path, values->artist, values->track, values->album,
                                                                   options.year, options.genre, options.comment));
        if (!written && !batch.CarryOn(u"Error: Tag not set!"_s, batch.Row()))
            break;
    }
    group.Commit();
}

void reportUnfitting(const QStringList& paths, const QString& format)
{
    if (paths.isEmpty())
        return;
    clsMessage().MsgWarning(
        QString(u"These file names do not fit the format \"%1\"; their files were left as they were:\r"_s.arg(format)
                + platform::ReportedFiles(paths)));
}

} // namespace

void MultiTagOps::MultiOpSetTags(const MultiTagOptions& options) const
{
    QStringList unfitting;
    {
        MultiTagBatch batch(owner_, lvw_->ListItems().Count(), options.tagConfirm);
        try {
            NameFormat format;
            format.GetFormat(options.tagFormat);
            // The whole run is looked at before the first write, so that the user may stop it
            // while every file is as it was.
            UnholdableTagText unholdable;
            for (const platform::ListItem* row : batch.FileRows(*lvw_)) {
                const QString path = row->Tag();
                if (const std::optional<TokenValues> values = valuesFor(format, path, options))
                    unholdable.Add(path, writtenValues(*values, options));
                else
                    unfitting.append(path);
            }
            if (MayWriteTagText(unholdable))
                writeTags(batch, format, options, *lvw_);
            else
                unfitting.clear(); // the user stopped the run before it began
            batch.Finish();
        } catch (...) {
            batch.Fail(u"MultiOpSetTags"_s);
        }
    }
    // Also after a stop or an error: the files written so far reach the list and the catalogue.
    modMP3Browser::RefreshLVWFromFiles(lvw_, kTrue);
    reportUnfitting(unfitting, options.tagFormat);
}
