#include "app/tagging/NameCleanup.h"

#include "common/clsFile.h"
#include "common/clsString.h"

using namespace Qt::StringLiterals;

NameCleanup::NameCleanup(const QString& cRepBox)
{
    if (clsString().TextTrim(u" "_s, cRepBox).compare(u"space"_s, Qt::CaseInsensitive) == 0)
        cRepText_ = u" "_s;
}

NewName NameCleanup::CleanFileName(const QString& cName) const
{
    const QString cleaned =
        clsString().SingleSpace(clsFile().FileRemoveBadChars(cName, platform::kFalse, cRepText_), u" "_s);
    if (cleaned.isEmpty())
        return {{}, NameFault::Empty};
    return {cleaned, NameFault::None};
}
