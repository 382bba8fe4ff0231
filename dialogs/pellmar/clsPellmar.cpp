#include "dialogs/pellmar/clsPellmar.h"

#include "common/clsMessage.h"
#include "common/clsString.h"
#include "dialogs/pellmar/PellmarSection.h"
#include "platform/Limits.h"

using namespace Qt::StringLiterals;

namespace {

const QString kNoFieldSeparator =
    u"You must supply the cOrigFieldSep parameter if you wish to return specific fields!"_s;

// Empties every field whose number is not listed, then closes up the gaps. The numbers
// match as texts: " 2" and "02" name no field.
QString keepFields(const QString& record, const QString& sep, const QString& fieldNumbers)
{
    const clsString strings;
    const QString wanted = u'|' + fieldNumbers + u'|';
    QString kept = record;
    const int fields = strings.TextCount(kept, sep) + 1;
    for (int field = 1; field <= fields; ++field) {
        if (!wanted.contains(u'|' + QString::number(field) + u'|'))
            kept = strings.TextItemSet(kept, sep, platform::checkedInt16(field), QString());
    }
    kept = strings.SingleSpace(kept, sep);
    // Only a one-character separator can equal a single character, so a longer one stays.
    if (kept.left(1) == sep)
        kept.remove(0, 1);
    if (kept.right(1) == sep)
        kept.chop(1);
    return kept;
}

} // namespace

QString clsPellmar::GetPellmar(QString& cFile, const QString& cINIGroup, const QString& cRecSep,
                               const QString& cOrigFieldSep, const QString& cFieldSep,
                               const QString& cReturnFieldNoList) const
{
    const std::int16_t records = PellmarSection::count(cFile, cINIGroup);
    QString result;
    for (int i = 1; i <= records; ++i) {
        QString record = PellmarSection::record(cFile, cINIGroup, static_cast<std::int16_t>(i));
        if (!cReturnFieldNoList.isEmpty()) {
            if (cOrigFieldSep.isEmpty())
                clsMessage().MsgError(kNoFieldSeparator);
            else
                record = keepFields(record, cOrigFieldSep, cReturnFieldNoList);
        }
        if (!cOrigFieldSep.isEmpty() && !cFieldSep.isEmpty())
            record = clsString().TextReplace(record, cOrigFieldSep, cFieldSep);
        result += record;
        if (i < records)
            result += cRecSep;
    }
    return result;
}
