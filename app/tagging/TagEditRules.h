#pragma once

#include "app/tagging/TagValues.h"

#include <QString>

// The properties dialog's rules, apart from its widgets: which fields the user changed, and
// the artist, track and album it derives from a file's name and folder.
class TagEditRules {
public:
    // The text without a leading number and the first occurrence of cSep after it (found
    // without regard to letter case), trimmed of blanks; the text as it was when what precedes
    // the separator is no number or the separator is empty.
    static QString StripTrackNo(const QString& cText, const QString& cSep);

    // Per field: the text now in its box when it is not exactly the text the dialog showed,
    // else empty, which the tag library takes as "keep the file's value".
    static TagValues NewValues(const TagValues& shown, const TagValues& now);
    static bool AnyChange(const TagValues& newValues);

    // The name of the file's folder, cut at its last "." as a file name is.
    static QString FolderName(const QString& cPath);
    // The file name without extension; with bStrip a leading number goes, first before cSep,
    // then before a blank.
    static QString TrackFromFileName(const QString& cPath, bool bStrip, const QString& cSep);

    struct ArtistTrack {
        QString artist;
        QString track;
    };
    // Artist and track as the first two items of the file name, separated by cSep; with bStrip
    // a leading number before cSep goes first. bTrackFirst reads the items the other way round.
    static ArtistTrack SplitFileName(const QString& cPath, bool bStrip, const QString& cSep, bool bTrackFirst);
};
