/*
 * Three small stateless helpers: a test of a batch size against the progress threshold, a filter
 * of "|"-separated masks by their parallel type list, and a parse of "minutes:seconds" play
 * lengths into seconds.
 */
#include "app/library/LibraryRules.h"

#include <QStringList>

namespace LibraryRules {

namespace {

constexpr std::int16_t kDefaultThreshold = 200;

} // namespace

bool ReachesProgressThreshold(std::int32_t nCount, std::int16_t nThreshold)
{
    // A threshold of 0 falls back to 200, while a negative one lies below any count of 0 or more,
    // so nCount 0 with nThreshold -1 gives true.
    return nCount >= (nThreshold == 0 ? kDefaultThreshold : nThreshold);
}

QString MasksOfType(const QString& cMasks, const QString& cTypes, const QString& cFileType)
{
    const QStringList masks = cMasks.split(u'|');
    const QStringList types = cTypes.split(u'|');
    QStringList chosen;
    // A mask with no type at its index is dropped: masks "*.mp3|*.ogg", types "Music|Other" and
    // file type "music" give "*.mp3".
    for (qsizetype i = 0; i < masks.size(); ++i) {
        if (i < types.size() && types.at(i).trimmed().compare(cFileType, Qt::CaseInsensitive) == 0)
            chosen.append(masks.at(i).trimmed());
    }
    return chosen.join(u'|');
}

std::int64_t PlayLengthSeconds(const QString& cPlayLength)
{
    const QStringList parts = cPlayLength.split(u':');
    bool minutesRead = false;
    bool secondsRead = false;
    // Anything but exactly two parts, such as "3:05:10" or "", leaves both flags false and so
    // gives 0; "3:05" gives 3 * 60 + 5 = 185.
    const std::int64_t minutes = parts.size() == 2 ? parts.at(0).trimmed().toLongLong(&minutesRead) : 0;
    const std::int64_t seconds = parts.size() == 2 ? parts.at(1).trimmed().toLongLong(&secondsRead) : 0;
    // A row with no play length adds nothing, rather than leaving a list without a total.
    return minutesRead && secondsRead ? minutes * 60 + seconds : 0;
}

} // namespace LibraryRules
