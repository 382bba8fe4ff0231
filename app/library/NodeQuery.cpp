#include "app/library/NodeQuery.h"

#include "common/clsProfile.h"
#include "common/clsString.h"
#include "ledra/clsLedraDesign.h"
#include "platform/db/Database.h"

using namespace Qt::StringLiterals;

namespace modMP3Browser {

namespace {

// The condition a node puts on the tracks; empty for none.
QString nodeCondition(const QString& key, const QString& text, const QString& parentText)
{
    const clsString str;
    const QString prefix = key.left(2);
    if (prefix == u"zz"_s)
        return {};
    // A fixed node's key is its prefix alone, and a member's key always holds more (the node
    // file writes no member with an empty name): so a branch, keyed like its members, is no
    // member named like its caption.
    if (key.size() == 2)
        return u"False"_s;
    if (prefix == u"az"_s)
        return u"ArtistAlphaGroup = "_s + str.Quote(text.left(1));
    if (prefix == u"ar"_s)
        return u"Artist = "_s + str.Quote(text);
    if (prefix == u"aa"_s)
        return u"Album = "_s + str.Quote(text) + u" AND Artist = "_s + str.Quote(parentText);
    if (prefix == u"al"_s) {
        // The text is the album, " :- " and its one artist or "Various Artists".
        QString condition = u"Album = "_s + str.Quote(str.TextItem(text, u":-"_s, 1));
        const QString artist = str.TextItem(text, u":-"_s, 2);
        if (artist != u"Various Artists"_s)
            condition += u" AND Artist = "_s + str.Quote(artist);
        return condition;
    }
    if (prefix == u"la"_s)
        return u"Album = "_s + str.Quote(str.TextItem(parentText, u":-"_s, 1)) + u" AND Artist = "_s + str.Quote(text);
    if (prefix == u"ge"_s)
        return u"Genre = "_s + str.Quote(text);
    if (prefix == u"ga"_s)
        return u"Artist = "_s + str.Quote(text) + u" AND Genre = "_s + str.Quote(parentText);
    if (prefix == u"co"_s)
        return u"Album = "_s + str.Quote(text);
    if (prefix == u"ca"_s)
        return u"Artist = "_s + str.Quote(text) + u" AND Album = "_s + str.Quote(parentText);
    // A kind the tree does not have lists nothing.
    return u"False"_s;
}

} // namespace

QString BuildMP3BrowserSQL(const QString& cKey, const QString& cText, const QString& cParentText,
                           platform::Database& dbCatalogue)
{
    QString sql = u"select * from MP3Files WHERE ( PlayList = FALSE ) "_s;
    const QString condition = nodeCondition(cKey, cText, cParentText);
    if (!condition.isEmpty())
        sql += u" AND ( "_s + condition + u" ) "_s;
    // The setting is the key of the track list's column last clicked; "No" and "Random" are
    // no fields and leave the rows unsorted.
    const QString sortOrder = clsProfile().GetINIString(QString(), u"MP3Browser"_s, u"SortOrder"_s);
    if (!sortOrder.isEmpty()
        && platform::isSet(clsLedraDesign().IsExistingField(dbCatalogue, u"MP3Files"_s, sortOrder)))
        sql += u" ORDER BY "_s + sortOrder;
    return sql;
}

} // namespace modMP3Browser
