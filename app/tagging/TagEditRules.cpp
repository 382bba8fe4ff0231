/*
 * Derives the properties dialog's values from file names and folders and finds the fields the user
 * changed. StripTrackNo underlies TrackFromFileName and SplitFileName, while NewValues feeds
 * AnyChange, which tells whether anything is to be written.
 */
#include "app/tagging/TagEditRules.h"

#include "common/clsFile.h"
#include "common/clsString.h"
#include "platform/core/Flags.h"
#include "platform/core/Limits.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// Only the blank U+0020 is trimmed; tabs and other white space stay.
QString trimBlanks(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start) == u' ')
        ++start;
    while (end > start && text.at(end - 1) == u' ')
        --end;
    return text.sliced(start, end - start);
}

// Digits with an optional sign, thousands separators, decimal point and exponent.
bool isNumber(const QString& text)
{
    // Matches "07", "+1.5e3" and "1,000", but not "7a".
    static const QRegularExpression number(u"^[+-]?(\\d[\\d,]*(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?$"_s);
    return number.match(text).hasMatch();
}

} // namespace

QString TagEditRules::StripTrackNo(const QString& cText, const QString& cSep)
{
    // Any exception, such as a position too large for a 16-bit count in checkedInt16, leaves the
    // text unchanged.
    try {
        if (cSep.isEmpty())
            return cText;
        const qsizetype found = cText.indexOf(cSep, 0, Qt::CaseInsensitive);
        // What precedes the separator is trimmed first, so "07 - Song" still counts as starting
        // with a number.
        if (found < 0 || !isNumber(trimBlanks(cText.left(found))))
            return cText;
        return trimBlanks(clsString().StripLeft(cText, platform::checkedInt16(found + 1)));
    } catch (...) {
        return cText;
    }
}

TagValues TagEditRules::NewValues(const TagValues& shown, const TagValues& now)
{
    TagValues changed;
    for (std::size_t field = 0; field < kTagFieldCount; ++field) {
        // The compare is exact and case-sensitive; a box the user emptied also yields an empty
        // value, which reads as no change.
        if (now.values.at(field) != shown.values.at(field))
            changed.values.at(field) = now.values.at(field);
    }
    return changed;
}

bool TagEditRules::AnyChange(const TagValues& newValues)
{
    // True as soon as one field holds text; all empty means nothing to write.
    for (const QString& value : newValues.values) {
        if (!value.isEmpty())
            return true;
    }
    return false;
}

QString TagEditRules::FolderName(const QString& cPath)
{
    const clsFile file;
    return file.GetFileName(file.GetFilePath(cPath, platform::kFalse), platform::kFalse);
}

QString TagEditRules::TrackFromFileName(const QString& cPath, bool bStrip, const QString& cSep)
{
    QString track = clsFile().GetFileName(cPath, platform::kFalse);
    if (bStrip)
        track = StripTrackNo(StripTrackNo(track, cSep), u" "_s);
    return track;
}

TagEditRules::ArtistTrack TagEditRules::SplitFileName(const QString& cPath, bool bStrip, const QString& cSep,
                                                      bool bTrackFirst)
{
    QString name = clsFile().GetFileName(cPath, platform::kFalse);
    if (bStrip)
        name = StripTrackNo(name, cSep);
    const clsString text;
    const QString first = text.TextItem(name, cSep, 1);
    const QString second = text.TextItem(name, cSep, 2);
    // Only the first two items are read; with bTrackFirst the first item becomes the track.
    return bTrackFirst ? ArtistTrack{second, first} : ArtistTrack{first, second};
}
