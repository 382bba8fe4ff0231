#include "ledra/modLedra.h"

#include "common/modError.h"
#include "platform/db/DbTypes.h"
#include "platform/db/Recordset.h"
#include "platform/ui/clsFileDialog.h"

using namespace Qt::StringLiterals;

namespace modLedra {

clsFileDialog& fileDialog()
{
    static clsFileDialog dialog;
    return dialog;
}

bool runWithLockRule(const QString& lockName, const std::function<void()>& step)
{
    return modError::runWithLockRule(lockName, u"Ledra"_s, step);
}

QString trimmedBlanks(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == u' ')
        ++first;
    while (last > first && text[last - 1] == u' ')
        --last;
    return text.mid(first, last - first);
}

QString bracketed(const QString& name) { return u'[' + QString(name).replace(u"]"_s, u"]]"_s) + u']'; }

std::int32_t tableRowCount(platform::Database& db, const QString& table)
{
    platform::Recordset rs = db.OpenRecordset(bracketed(table), platform::DbOpen::kTable);
    const std::int32_t count = rs.RecordCount();
    rs.Close();
    return count;
}

} // namespace modLedra
