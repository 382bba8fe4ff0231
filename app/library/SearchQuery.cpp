#include "app/library/SearchQuery.h"

#include "common/clsString.h"
#include "platform/db/JetLike.h"

using namespace Qt::StringLiterals;

namespace modMP3Search {

namespace {

// The field boxes and the columns they search, in the order their terms are built.
struct SearchField {
    QString MP3SearchInput::*box;
    QString column;
};
const SearchField kFields[] = {
    {&MP3SearchInput::cArtist, u"Artist"_s}, {&MP3SearchInput::cAlbum, u"Album"_s},
    {&MP3SearchInput::cTrack, u"Track"_s},   {&MP3SearchInput::cYear, u"Year"_s},
    {&MP3SearchInput::cGenre, u"Genre"_s},   {&MP3SearchInput::cComment, u"Comment"_s},
    {&MP3SearchInput::cFileName, u"FileName"_s},
};

QString trimmedBlanks(const QString& text) { return clsString().TextTrim(u" "_s, text); }

// The user's text as a pattern in which "*" and "?" stay wildcards and every other character
// matches only itself.
QString userPattern(const QString& text)
{
    QString out;
    QString literal;
    for (const QChar c : text) {
        if (c == u'*' || c == u'?') {
            out += platform::JetLikePattern::escaped(literal) + c;
            literal.clear();
        } else {
            literal += c;
        }
    }
    return out + platform::JetLikePattern::escaped(literal);
}

// The pattern literal of a user's text: the only way the text enters the query.
QString pattern(const MP3SearchInput& input, const QString& text)
{
    const QString wildcard = input.bMatchAnywhere ? u"*"_s : QString();
    return clsString().Quote(wildcard + userPattern(text) + wildcard);
}

// A term begins with its conjunction, its column name with a blank.
QString term(const MP3SearchInput& input, const QString& column, const QString& text)
{
    const QString conjunction = input.bAnd ? u" AND "_s : u" OR "_s;
    return conjunction + u' ' + column + u" LIKE "_s + pattern(input, text);
}

} // namespace

MP3SearchQuery BuildMP3SearchSQL(const MP3SearchInput& input, bool bQuick)
{
    QString criteria;
    QString description;
    if (bQuick) {
        const QString text = trimmedBlanks(input.cQuickSearch);
        if (!text.isEmpty()) {
            for (const SearchField& field : kFields)
                criteria += term(input, field.column, text);
            description = u"Any Like "_s + pattern(input, text);
        }
    } else {
        for (const SearchField& field : kFields) {
            const QString text = trimmedBlanks(input.*field.box);
            if (!text.isEmpty())
                criteria += term(input, field.column, text);
        }
    }
    if (criteria.isEmpty()) {
        criteria = u"False"_s;
    } else {
        // The first term's conjunction goes: " OR " whole, " AND " but for one blank.
        criteria = clsString().StripLeft(criteria, 4);
        if (!bQuick)
            description = criteria;
    }
    return {u"select * from MP3Files WHERE ( "_s + criteria
                + u" ) AND ( PlayList = FALSE )  ORDER BY Artist, Album, Track"_s,
            trimmedBlanks(description)};
}

} // namespace modMP3Search
