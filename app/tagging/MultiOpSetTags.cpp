#include "app/tagging/MultiTagBatch.h"
#include "app/tagging/MultiTagOps.h"
#include "app/tagging/NameFormat.h"

#include "app/library/TrackListExport.h"
#include "common/clsFile.h"
#include "common/clsMessage.h"
#include "common/clsString.h"
#include "mp3/clsMP3Tag.h"
#include "platform/core/Flags.h"
#include "platform/ui/ListViewControl.h"
#include "platform/ui/MessagePresenter.h"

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

// The title, artist and album a file gets: from its name where the page says so, else from
// the static boxes; empty keeps the file's own.
TokenValues valuesFor(const NameFormat& format, const QString& path, const MultiTagOptions& options)
{
    TokenValues fields;
    if (format.nTokenCount() >= 0) {
        fields = format.ReadFileName(clsFile().GetFileName(path, kFalse));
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

} // namespace

void MultiTagOps::MultiOpSetTags(const MultiTagOptions& options) const
{
    MultiTagBatch batch(owner_, lvw_->ListItems().Count(), options.tagConfirm);
    try {
        NameFormat format;
        format.GetFormat(options.tagFormat);
        // A format without tokens reads nothing from the names, but the static values still
        // go to every file.
        while (const platform::ListItem* row = batch.NextFileRow(*lvw_)) {
            const QString path = row->Tag();
            const TokenValues values = valuesFor(format, path, options);
            if (options.tagConfirm) {
                const Confirmed answer = confirm(path, values, options);
                if (answer == Confirmed::kCancel)
                    break;
                if (answer == Confirmed::kNo)
                    continue;
            }
            clsFile().SetFileAttr(path, 0);
            const bool written = platform::isSet(clsMP3Tag().SetMP3Tag(path, values.artist, values.track, values.album,
                                                                       options.year, options.genre, options.comment));
            if (!written && !batch.CarryOn(u"Error: Tag not set!"_s, batch.Row()))
                break;
        }
        batch.Finish();
    } catch (...) {
        batch.Fail(u"MultiOpSetTags"_s);
    }
    // Also after a stop or an error: the files written so far reach the list and the catalogue.
    modMP3Browser::RefreshLVWFromFiles(lvw_, kTrue);
}
