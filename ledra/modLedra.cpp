#include "ledra/modLedra.h"

#include "common/modError.h"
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

} // namespace modLedra
