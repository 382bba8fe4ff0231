#include "app/shell/PlayerTitle.h"

#include "common/clsString.h"

using namespace Qt::StringLiterals;

namespace PlayerTitle {

namespace {
const QString kPlayerName = u"Zephlo"_s;
}

QString CurrentSong(const QString& cTitle)
{
    const clsString text;
    // The player scrolls a long caption; turning it until it starts with the player's name
    // undoes that.
    QString song = text.TextRotate(cTitle, kPlayerName);
    song = text.TextReplace(song, u"*"_s, QString());
    song = text.TextItem(song, kPlayerName, 2);
    // The rotation brings the player's state word, such as its paused mark, to the front.
    if (song.startsWith(u'['))
        song = text.TextItem(song, u"]"_s, 2);
    song = text.SingleSpace(song, u" "_s);
    // The separator " -" stood between the song and the player's name.
    return text.StripRight(song, 2);
}

QString StatusText(const QString& cTitle, const QString& cState)
{
    if (cTitle.isEmpty())
        return u"Zephlo not running!"_s;
    return CurrentSong(cTitle) + u" ["_s + cState + u"]"_s;
}

} // namespace PlayerTitle
