/*
 * Decides which track-list columns show and builds row keys and zero-padded running numbers. The
 * one-argument IsShown reads a column's flag from the settings and hands it to the two-argument
 * rule.
 */
#include "app/shell/TrackListColumns.h"

#include "app/shell/modOptions.h"

using namespace Qt::StringLiterals;

namespace TrackListColumns {

bool IsShown(int nColumn, std::int16_t nFlag)
{
    if (nColumn == kTrack || nColumn == kNo)
        return true;
    if (nColumn == kMP3ID || nColumn == kRandom)
        return false;
    // Any other number, 1 among them, hides the column: the one rule for showing and sizing it.
    return nFlag == -1;
}

bool IsShown(int nColumn)
{
    // Only columns 2 to 10 have a setting. The others get 0, which their fixed cases ignore.
    // Column 5, for example, reads key "col5" of section "frmMP3Browser|tvwMP3Browser".
    const bool flagged = nColumn > kTrack && nColumn < kNo;
    return IsShown(nColumn, flagged ? modOptions::GetOptionInt16(u"frmMP3Browser|tvwMP3Browser"_s,
                                                                  u"col"_s + QString::number(nColumn))
                                    : std::int16_t{0});
}

QString CatalogueRowKey(std::int32_t nRow) { return u"Track"_s + QString::number(nRow); }

QString PathListRowKey(std::int32_t nPosition) { return u"p"_s + QString::number(nPosition); }

QString RunningNumber(std::int32_t nRow, std::int32_t nRowCount)
{
    // Row 7 of 120 rows pads to the three digits of "120", giving "007"; a row number longer than
    // the count's width is left as it is.
    return QString::number(nRow).rightJustified(QString::number(nRowCount).size(), u'0');
}

} // namespace TrackListColumns
