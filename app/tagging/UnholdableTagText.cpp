/*
 * Collects, per file, the new text fields that a tag cannot store letter for letter, then builds
 * one question from them. MayWriteTagText asks it only when something was collected and lets the
 * writing go ahead only on OK.
 */
#include "app/tagging/UnholdableTagText.h"

#include "common/clsMessage.h"
#include "platform/core/ReportedFiles.h"
#include "platform/core/TextCodec.h"
#include "platform/ui/MessagePresenter.h"

#include <algorithm>

using namespace Qt::StringLiterals;

void UnholdableTagText::Add(const QString& cPath, const TagValues& values)
{
    // The genre is left out, so its value is never checked.
    static const std::pair<TagField, QString> fields[] = {{TagField::kArtist, u"Artist:"_s},
                                                          {TagField::kTrack, u"Track:"_s},
                                                          {TagField::kAlbum, u"Album:"_s},
                                                          {TagField::kYear, u"Year:"_s},
                                                          {TagField::kComment, u"Comment:"_s}};
    QString entry;
    for (const auto& [field, label] : fields) {
        // An empty value passes the check, since all_of over no letters is true, so fields left
        // unchanged are never noted.
        if (!Holds(values[field]))
            entry += u"\r\t"_s + label + u'\t' + values[field];
    }
    if (!entry.isEmpty())
        entries_.append(cPath + entry);
}

QString UnholdableTagText::Question() const
{
    return u"MP3 tags cannot hold some letters of these values; each of them would be written as \"?\":\r"_s
           + platform::ReportedFiles(entries_)
           + u"\r\rPress OK to write the tags all the same, or Cancel to write none of them."_s;
}

bool UnholdableTagText::Holds(const QString& cText)
{
    // Every letter must pass isWindows1252Char; one outside it, such as a CJK letter, fails the
    // whole text.
    return std::all_of(cText.cbegin(), cText.cend(), platform::isWindows1252Char);
}

bool MayWriteTagText(const UnholdableTagText& text)
{
    // Nothing noted means no question; otherwise any answer but OK, the default Cancel included,
    // refuses.
    return !text.Any()
           || clsMessage().MsgOkCancel(text.Question(), platform::MessageResult::kCancel)
                  == platform::MessageResult::kOk;
}
