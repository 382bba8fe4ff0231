#include "app/tagging/MultiTagBatch.h"
#include "app/tagging/MultiTagOps.h"
#include "app/tagging/NameFormat.h"
#include "app/tagging/TagEditRules.h"
#include "app/tagging/TrackNoSeparator.h"
#include "app/tagging/UnholdableTagText.h"

#include "app/library/TrackListExport.h"
#include "common/clsFile.h"
#include "common/clsString.h"
#include "mp3/TagWriteGroup.h"
#include "mp3/clsMP3Tag.h"
#include "mp3/clsMP3TagData.h"
#include "platform/core/Flags.h"
#include "platform/ui/ListViewControl.h"

#include <optional>

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;

namespace {

// The file's title, artist and album as they are and as they should be.
struct Change {
    TokenValues was;
    TokenValues now;

    bool any() const { return now.track != was.track || now.artist != was.artist || now.album != was.album; }
};

// Nothing when the file's tag cannot be read (the tag library says why when lMsg is set).
std::optional<Change> changeOf(std::int16_t nOp, const platform::ListItem& item, const QString& separator,
                               const MultiTagOptions& options, platform::Flag lMsg)
{
    // The title as the list shows it: the artist and album stay as they are.
    if (nOp == MultiTagOps::kStripTitleTrackNo)
        return Change{{item.Text(), {}, {}}, {TagEditRules::StripTrackNo(item.Text(), separator), {}, {}}};

    // A fresh record for every file: a file without a tag reads as empty values, never as
    // the values of the file before it.
    clsMP3TagData tag;
    if (clsMP3Tag().GetMP3Tag(item.Tag(), tag, lMsg, kTrue) > 0)
        return std::nullopt;
    const TokenValues was{tag.Track(), tag.Artist(), tag.Album()};
    if (nOp == MultiTagOps::kCapitalise) {
        const clsString str;
        const auto proper = [&](const QString& value) { return str.Proper(value, kFalse, u"("_s); };
        return Change{was, {proper(was.track), proper(was.artist), proper(was.album)}};
    }
    const QString folder = TagEditRules::FolderName(item.Tag());
    return Change{was, {was.track, options.setArtistToFolder ? folder : was.artist,
                        options.setAlbumToFolder ? folder : was.album}};
}

// The values a tag cannot hold among the changes of the run. A file whose tag cannot be read
// is left to the run itself, which reports it.
UnholdableTagText unholdableIn(const QList<const platform::ListItem*>& rows, std::int16_t nOp, const QString& separator,
                               const MultiTagOptions& options)
{
    UnholdableTagText unholdable;
    for (const platform::ListItem* row : rows) {
        const std::optional<Change> change = changeOf(nOp, *row, separator, options, kFalse);
        if (change && change->any())
            unholdable.Add(row->Tag(), {{change->now.artist, change->now.track, change->now.album, {}, {}, {}}});
    }
    return unholdable;
}

// Each file whose values change, until a tag cannot be read or the user stops.
void writeChanges(MultiTagBatch& batch, platform::ListViewControl& lvw, std::int16_t nOp, const QString& separator,
                  const MultiTagOptions& options)
{
    const clsFile file;
    TagWriteGroup group;
    while (const platform::ListItem* row = batch.NextFileRow(lvw)) {
        const platform::ListItem& item = *row;
        const QString path = item.Tag();
        const std::optional<Change> change = changeOf(nOp, item, separator, options, kTrue);
        if (!change)
            break;
        if (change->any()) {
            file.SetFileAttr(path, 0);
            const TokenValues& now = change->now;
            const bool written = platform::isSet(
                clsMP3Tag().SetMP3Tag(path, now.artist, now.track, now.album, QString(), QString(), QString()));
            if (!written && !batch.CarryOn(u"Error: Tag not set!"_s, batch.Row()))
                break;
        }
    }
    group.Commit();
}

} // namespace

void MultiTagOps::MultiOpSetTagOther(std::int16_t nOp, const MultiTagOptions& options) const
{
    QString separator;
    if (nOp == kStripTitleTrackNo) {
        const std::optional<QString> answer = AskTrackNoSeparator();
        if (!answer)
            return;
        separator = *answer;
    }
    {
        MultiTagBatch batch(owner_, lvw_->ListItems().Count(), options.tagConfirm);
        try {
            // Asked while every file is as it was.
            if (MayWriteTagText(unholdableIn(batch.FileRows(*lvw_), nOp, separator, options)))
                writeChanges(batch, *lvw_, nOp, separator, options);
            batch.Finish();
        } catch (...) {
            batch.Fail(u"TagOtherOp"_s);
        }
    }
    // Also after a stop or an error: the files written so far reach the list and the catalogue.
    modMP3Browser::RefreshLVWFromFiles(lvw_, kTrue);
}
