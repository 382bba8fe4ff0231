/*
 * Parses a name format into token places and separator texts, then uses that state both to read
 * track, artist and album out of a file name and to build a new name from them. GetFormat must run
 * first, and each call replaces nTokenCount_, nTokenPos_ and cFormatSep_. SplitFileName is the
 * reading step under ReadFileName and FitsFileName; BuildFileName joins the values in the format's
 * order and passes the result to NameCleanup. Bad indexes and oversized formats raise Subscript
 * out of range through platform::raiseError.
 */
#include "app/tagging/NameFormat.h"

#include "app/tagging/NameCleanup.h"

#include "common/clsFile.h"
#include "common/clsString.h"
#include "platform/core/RuntimeError.h"

using namespace Qt::StringLiterals;

namespace {

const QString kSource = u"Jubilox"_s;

// Guards every index into the fixed arrays: anything outside 0 to count-1 raises the error.
void checkIndex(qsizetype n, qsizetype count)
{
    if (n < 0 || n >= count)
        platform::raiseError(platform::kErrSubscriptOutOfRange, kSource);
}

} // namespace

const QString& NameFormat::aToken(std::int16_t nToken)
{
    // The order follows the Token enum, so index 0 is the track number token and 3 the album.
    static const std::array<QString, kTokens> tokens{u"[01]"_s, u"[Track]"_s, u"[Artist]"_s, u"[Album]"_s};
    checkIndex(nToken, kTokens);
    return tokens[static_cast<std::size_t>(nToken)];
}

const QString& NameFormat::cEndMarker()
{
    static const QString marker = u".mp3"_s;
    return marker;
}

QString NameFormat::SetFormat(std::int16_t nToken, const QString& cFormat, const QString& cSep)
{
    const QString& token = aToken(nToken);
    QString format = cFormat;
    // The marker is matched in its letter case; for example SetFormat(kArtist, "[01].mp3", " - ")
    // gives "[01] - [Artist].mp3", while a format ending ".MP3" keeps it.
    if (format.endsWith(cEndMarker(), Qt::CaseSensitive))
        format.chop(cEndMarker().size());
    if (!format.isEmpty())
        format += cSep;
    return format + token + cEndMarker();
}

void NameFormat::GetFormat(const QString& cFormat)
{
    const clsString str;
    // "[01] - [Artist] - [Track].mp3" holds three "]", so count is 2; the check comes before any
    // member is written.
    const std::int16_t count = static_cast<std::int16_t>(str.TextCount(cFormat, u"]"_s) - 1);
    if (count > kSeparators)
        platform::raiseError(platform::kErrSubscriptOutOfRange, kSource);

    nTokenCount_ = count;
    // Reset before the early return, so a format without tokens leaves every place 0 and every
    // separator empty.
    nTokenPos_.fill(0);
    cFormatSep_.fill(QString());
    if (count < 0)
        return;
    for (std::int16_t i = 0; i < kTokens; ++i) {
        // Found in any letter case, as the token buttons see a typed token, and placed there too.
        const qsizetype at = cFormat.indexOf(aToken(i), 0, Qt::CaseInsensitive);
        // The place is one more than the "[" before the token: in "[01] - [Artist] - [Track]" two
        // precede "[Track]", so it sits at 3.
        if (at >= 0)
            nTokenPos_[static_cast<std::size_t>(i)] =
                static_cast<std::int16_t>(1 + str.TextCount(cFormat.left(at), u"["_s));
    }
    for (std::int16_t n = 1; n <= count; ++n) {
        const QString sep = str.TextItem(str.TextItem(cFormat, u"["_s, static_cast<std::int16_t>(n + 1)), u"]"_s, 2);
        // A separator of blanks alone comes back empty and is kept as one blank, so that reading
        // still has something to look for.
        cFormatSep_[static_cast<std::size_t>(n)] = sep.isEmpty() ? u" "_s : sep;
    }
}

std::int16_t NameFormat::nTokenPos(std::int16_t nToken) const
{
    checkIndex(nToken, kTokens);
    return nTokenPos_[static_cast<std::size_t>(nToken)];
}

QString NameFormat::cFormatSep(std::int16_t n) const
{
    checkIndex(n, kSeparators + 1);
    return cFormatSep_[static_cast<std::size_t>(n)];
}

std::int16_t NameFormat::SplitFileName(const QString& cName, std::array<QString, kFields + 1>& fields) const
{
    const std::int16_t fieldCount = static_cast<std::int16_t>(nTokenCount_ + 1);
    // Four separators make five fields, one more than the array holds; with no token the count is
    // 0 and the loop never runs.
    if (fieldCount > kFields)
        platform::raiseError(platform::kErrSubscriptOutOfRange, kSource);

    const clsString str;
    std::int16_t found = 0;
    QString rest = cName;
    for (std::int16_t k = 1; k <= fieldCount; ++k) {
        // The last field has no separator after it: it is the rest of the name, whatever it holds.
        const qsizetype at = k < fieldCount ? rest.indexOf(cFormatSep_[static_cast<std::size_t>(k)]) : -1;
        // With format "[Artist] - [Track]" and name "Abba - SOS", the separator "-" is found at 5,
        // giving "Abba", and the rest " SOS" gives "SOS"; found is 1.
        fields[static_cast<std::size_t>(k)] = str.TextTrim(u" "_s, at < 0 ? rest : rest.left(at));
        if (at >= 0) {
            // A separator not found leaves rest whole, so the following fields are read from the
            // same text and found does not grow.
            rest = rest.mid(at + cFormatSep_[static_cast<std::size_t>(k)].size());
            ++found;
        }
    }
    return found;
}

TokenValues NameFormat::ReadFileName(const QString& cName) const
{
    std::array<QString, kFields + 1> fields;
    const std::int16_t fieldCount = static_cast<std::int16_t>(nTokenCount_ + 1);
    // The count of separators found is not used here: a name that does not fit is still read.
    SplitFileName(cName, fields);
    // A place past the fields read (an absent token's 0 among them) reads as nothing.
    const auto field = [&](Token token) {
        const std::int16_t pos = nTokenPos(token);
        return pos >= 1 && pos <= fieldCount ? fields[static_cast<std::size_t>(pos)] : QString();
    };
    return {field(kTrack), field(kArtist), field(kAlbum)};
}

bool NameFormat::FitsFileName(const QString& cName) const
{
    std::array<QString, kFields + 1> fields;
    // A format without tokens has a count of -1, so every name fits it.
    return SplitFileName(cName, fields) >= nTokenCount_;
}

NewName NameFormat::BuildFileName(const TokenValues& values, const QString& cFileName, const BuildOptions& options,
                                  const NameCleanup& cleanup) const
{
    QString name;
    // Place k takes the value of the token standing there; the track number's place has none, so
    // it is skipped together with its separator.
    for (std::int16_t k = 1; k <= nTokenCount_ + 1; ++k) {
        const QString& value = nTokenPos(kTrack) == k    ? values.track
                               : nTokenPos(kArtist) == k ? values.artist
                               : nTokenPos(kAlbum) == k  ? values.album
                                                         : QString();
        if (value.isEmpty())
            continue;
        name += value;
        if (k <= nTokenCount_)
            name += u' ' + cFormatSep_[static_cast<std::size_t>(k)] + u' ';
    }
    if (name.isEmpty())
        return {{}, NameFault::Empty};

    // Capitalised before the extension and any kept number are added, so neither is touched.
    if (options.autoCap)
        name = clsString().Proper(name, platform::toFlag(options.autoCapUpper), u"("_s);
    name += u'.' + clsFile().GetFileExtension(cFileName);
    if (options.retainTrackNo) {
        const QString digits = GetLeadingDigits(cFileName);
        if (!digits.isEmpty())
            name = digits + u' ' + options.sepText + u' ' + name;
    }
    // The clean-up runs last so that bad characters from the values, the separator box and the
    // extension are all replaced; it may still report Empty or OnlyExtension.
    return cleanup.CleanFileName(name);
}

QString NameFormat::GetLeadingDigits(const QString& cText)
{
    qsizetype n = 0;
    // Only the ASCII digits 0 to 9 count; any other character ends the run.
    while (n < cText.size() && cText.at(n) >= u'0' && cText.at(n) <= u'9')
        ++n;
    return cText.left(n);
}
